// SPDX-License-Identifier: GPL-3.0-or-later
// The page on a phone: Chromium's emulation of a touch screen of 390 x 844.
// The first screens are played, a player's name included, by tapping the
// row of keys alone; the terminal fills the width and the page is never
// wider than the screen, upright or turned; the row's switch is remembered.
//
//   node tests/web/touch_test.mjs SITE_DIR [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { runPageTest, screen, waitFor } from './lib.mjs';

await runPageTest('touch_test', async ({ args, server, browser, steps }) => {
  const [shotDir] = args;
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(`${server.origin}/`);
  const wait = (pattern) => waitFor(page, pattern, 10000, steps.name);
  const tap = async (...names) => {
    for (const name of names) await page.locator(`#key-row button[aria-label="${name}"]`).tap();
  };
  // How the terminal sits in the page: its drawn width, its font, and
  // whether anything reaches past the screen's edge.
  const layout = () => page.evaluate(() => ({
    screenWidth: document.documentElement.clientWidth,
    pageWidth: document.documentElement.scrollWidth,
    terminalWidth: document.getElementById('terminal').getBoundingClientRect().width,
    fontSize: window.korvaneTerminal.options.fontSize,
  }));
  const shot = async (name) => {
    if (!shotDir) return;
    fs.mkdirSync(shotDir, { recursive: true });
    await page.screenshot({ path: path.join(shotDir, name) });
  };

  steps.begin('upright: the key row is shown, the terminal fills the width and no more');
  await wait(' Bitte Taste W drücken.');
  assert.equal(await page.isVisible('#key-row'), true);
  assert.equal(await page.textContent('#toggle-keys'), 'Tastenreihe ausblenden');
  await page.waitForTimeout(300);
  const upright = await layout();
  console.log(`upright: ${JSON.stringify(upright)}`);
  assert.ok(upright.pageWidth <= upright.screenWidth, 'the page is wider than the screen');
  assert.ok(upright.terminalWidth <= upright.screenWidth && upright.terminalWidth >= upright.screenWidth - 20,
    `the terminal is ${upright.terminalWidth} px wide on a screen of ${upright.screenWidth}`);
  assert.ok(upright.fontSize >= 12, 'the terminal is drawn with a font too small to keep its glyphs apart');
  const keys = await page.$$eval('#key-row button', (buttons) => buttons.map((button) => {
    const box = button.getBoundingClientRect();
    return { name: button.getAttribute('aria-label'), width: box.width, height: box.height };
  }));
  for (const key of keys) assert.ok(key.width >= 30 && key.height >= 44, `the key ${key.name} is too small to hit`);
  await shot('phone-title.png');

  steps.begin('the first screens played by tapping the key row alone, a name with a mistake mended');
  await tap('W');
  await wait('(L/N)?');
  await tap('N');
  await wait(' Geben Sie die Anzahl der Spieler ein (1 bis 9):');
  await tap('1');
  await wait(' Geben Sie die Anzahl der Planetensysteme ein (1 bis 9):');
  await tap('1');
  await wait(' Geben Sie die Anfangsbedingungen ein (1 oder 2):');
  await tap('1');
  await wait(' Geben Sie den Namen von Spieler Nr.1 ein :');
  await tap('K', 'L', 'A', 'U', 'S', 'Z', 'Rückschritt', 'P', 'Pfeil links');
  await wait(/^ KLAUS$/m);
  await tap('Eingabe');
  await wait(' So, nun drücken Sie erst einmal die W-Taste.');
  await tap('W');
  await wait('Mi');
  await tap('J');
  await wait(' Wieviel Sternenkarten sollen ausgedruckt werden (0-9):');
  await tap('0');
  await wait(' Spielereingabe :');
  await tap('Leertaste');
  await wait(' B     : Eingabe beenden');
  await tap('Escape');
  await wait(/^ 1 KLAUS +\d+ +\d+/m);
  await shot('phone-scoreboard.png');
  // The keys take no focus: a keyboard the device has not opened stays closed.
  await page.evaluate(() => document.activeElement.blur());
  await tap('Leertaste');
  await wait(' B     : Eingabe beenden');
  assert.equal(await page.evaluate(() => document.activeElement.tagName), 'BODY');

  steps.begin('the keyboard key gives the terminal the focus, which opens the device keyboard');
  await tap('Tastatur des Geräts öffnen');
  await page.keyboard.press('Escape');
  await wait(/^ 1 KLAUS +\d+ +\d+/m);
  assert.equal(await page.evaluate(() => document.activeElement === window.korvaneTerminal.textarea), true);

  steps.begin('turned in the middle of the game: larger, and still no wider than the screen');
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(300);
  const turned = await layout();
  console.log(`turned: ${JSON.stringify(turned)}`);
  assert.ok(turned.pageWidth <= turned.screenWidth, 'the turned page is wider than the screen');
  assert.ok(turned.terminalWidth > upright.terminalWidth * 1.8, 'the terminal did not grow when the phone was turned');
  assert.match(await screen(page), /^ 1 KLAUS +\d+ +\d+/m);
  await shot('phone-turned.png');
  await page.setViewportSize({ width: 390, height: 844 });

  steps.begin('the key row switched off stays off after a reload');
  await page.tap('#toggle-keys');
  assert.equal(await page.isVisible('#key-row'), false);
  assert.equal(await page.textContent('#toggle-keys'), 'Tastenreihe einblenden');
  await page.reload();
  await wait(' Bitte Taste W drücken.');
  assert.equal(await page.isVisible('#key-row'), false);
  await page.tap('#toggle-keys');
  assert.equal(await page.isVisible('#key-row'), true);
  assert.deepEqual(errors, [], 'the page reported errors');
  await context.close();

  steps.begin('a desktop browser shows neither the row nor its switch');
  const desktop = await browser.newContext({ viewport: { width: 1000, height: 640 } });
  const desktopPage = await desktop.newPage();
  await desktopPage.goto(`${server.origin}/`);
  await waitFor(desktopPage, ' Bitte Taste W drücken.', 10000, steps.name);
  assert.equal(await desktopPage.isVisible('#key-row'), false);
  assert.equal(await desktopPage.isVisible('#toggle-keys'), false);
  await desktop.close();
}, { usage: 'SITE_DIR [SCREENSHOT_DIR]' });

// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game in headless Chromium: the frame and the line
// that tell whether the game has the keyboard, the way to the buttons and
// back by keyboard, the printer file emptied after a question, and the
// page without JavaScript.
//
//   node tests/web/page_controls_test.mjs SITE_DIR
import assert from 'node:assert/strict';
import { runPageTest, screen, waitFor } from './lib.mjs';

await runPageTest('page_controls_test', async ({ server, browser, steps }) => {
  const context = await browser.newContext({ viewport: { width: 1000, height: 640 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(`${server.origin}/`);
  await waitFor(page, ' Bitte Taste W drücken.');

  const focused = () => page.evaluate(() => {
    const active = document.activeElement;
    if (active === window.korvaneTerminal.textarea) return 'game';
    return active ? active.id || active.tagName : '';
  });
  const frame = () => page.evaluate(() => ({
    keyboard: document.getElementById('terminal').classList.contains('has-keyboard'),
    hint: document.getElementById('focus-hint').hidden ? '' : document.getElementById('focus-hint').textContent,
  }));

  steps.begin('the game has the keyboard at the start, and the frame says so');
  assert.equal(await focused(), 'game');
  assert.deepEqual(await frame(), { keyboard: true, hint: '' });

  steps.begin('Shift+Tab leads to the buttons, Tab through them and from the last back to the game');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(), 'download-save');
  assert.deepEqual(await frame(), { keyboard: false, hint: 'Zum Weiterspielen in das Spielfeld klicken' });
  const order = [];
  for (let i = 0; i < 4; i += 1) {
    await page.keyboard.press('Tab');
    order.push(await focused());
  }
  assert.deepEqual(order, ['download-printout', 'upload-button', 'empty-printout', 'toggle-reading']);
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'game');
  assert.deepEqual(await frame(), { keyboard: true, hint: '' });
  // The title still answers its key.
  await page.keyboard.type('W');
  await waitFor(page, '(L/N)?', 10000, steps.name);

  steps.begin('Esc on a button leads back to the game without reaching it');
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Escape');
  assert.equal(await focused(), 'game');
  await page.keyboard.type('n');
  await waitFor(page, ' Geben Sie die Anzahl der Spieler ein (1 bis 9):', 10000, steps.name);

  steps.begin('a click on a button takes the keyboard, a click on the background gives it back');
  await page.click('#download-printout');
  assert.equal(await page.textContent('#status'), 'KORVANE.PRN gibt es noch nicht.');
  assert.notEqual(await focused(), 'game');
  const before = await screen(page);
  await page.keyboard.type('1');
  await page.waitForTimeout(200);
  assert.equal(await screen(page), before, 'a key reached the game while a button had the keyboard');
  await page.mouse.click(5, 630);
  assert.equal(await focused(), 'game');
  await page.keyboard.type('1');
  await waitFor(page, ' Geben Sie die Anzahl der Planetensysteme ein (1 bis 9):', 10000, steps.name);

  steps.begin('the printer file emptied only after the question is answered yes');
  const printout = 'Jahr 1\n\r';
  await page.evaluate(async (text) => {
    Module.FS.writeFile('/korvane/KORVANE.PRN', text);
    await Module.korvanePage.persist();
  }, printout);
  const stored = () => page.evaluate(() => {
    try {
      return new TextDecoder().decode(Module.FS.readFile('/korvane/KORVANE.PRN'));
    } catch (error) {
      return null;
    }
  });
  const questions = [];
  page.once('dialog', (dialog) => {
    questions.push(dialog.message());
    dialog.dismiss();
  });
  await page.click('#empty-printout');
  assert.match(questions[0], /^Die Druckdatei KORVANE\.PRN leeren\?/);
  assert.equal(await stored(), printout);
  page.once('dialog', (dialog) => dialog.accept());
  await page.click('#empty-printout');
  await page.waitForFunction(() => document.getElementById('status').textContent !== '');
  assert.equal(await page.textContent('#status'), 'KORVANE.PRN ist jetzt leer.');
  assert.equal(await stored(), null);
  await page.reload();
  await waitFor(page, ' Bitte Taste W drücken.', 10000, steps.name);
  assert.equal(await stored(), null, 'the emptied printer file came back after a reload');
  assert.deepEqual(errors, [], 'the page reported errors');
  await context.close();

  steps.begin('the page fits windows from small to large, the terminal as large as there is room');
  let widest = 0;
  for (const [width, height] of [[640, 400], [800, 600], [1000, 640], [1280, 720], [1920, 1080]]) {
    const sized = await browser.newPage({ viewport: { width, height } });
    await sized.goto(`${server.origin}/`);
    await waitFor(sized, ' Bitte Taste W drücken.', 10000, steps.name);
    await sized.waitForTimeout(300);
    const fit = await sized.evaluate(() => ({
      width: document.documentElement.scrollWidth, height: document.documentElement.scrollHeight,
      terminal: document.getElementById('terminal').getBoundingClientRect().width,
    }));
    assert.ok(fit.width <= width && fit.height <= height, `at ${width} x ${height} the page is ${fit.width} x ${fit.height}`);
    assert.ok(fit.terminal > widest, `at ${width} x ${height} the terminal is no larger than in a smaller window`);
    widest = fit.terminal;
    await sized.close();
  }

  steps.begin('without JavaScript the page says what it needs');
  const plain = await browser.newContext({ javaScriptEnabled: false });
  const plainPage = await plain.newPage();
  await plainPage.goto(`${server.origin}/`);
  assert.match(await plainPage.innerText('body'), /Korvane läuft im Browser nur mit JavaScript/);
  await plain.close();
});

// SPDX-License-Identifier: GPL-3.0-or-later
// The page's reading mode as a screen reader has it, read from Chromium's
// accessibility tree (CDP Accessibility.getFullAXTree): off, the page is
// as without it and every control has a German name; switched on by
// keyboard, a live region of the page's own holds the title's lines, then
// after W the next screen's, with the prompt last, and the characters typed
// after their prompt; the switch is kept over a reload, and off again the
// region is gone.
//
//   node tests/web/reading_test.mjs SITE_DIR
import assert from 'node:assert/strict';
import { runPageTest, waitFor, waitForKeyWait } from './lib.mjs';

// The accessibility tree of `page`: its nodes by id, and the root's.
async function accessibilityTree(client) {
  const { nodes } = await client.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  return { byId, root: nodes[0] };
}
const roleOf = (node) => (node.role ? node.role.value : '');
const nameOf = (node) => (node.name ? String(node.name.value) : '');

// Every node below `node`, in document order.
function* descendants(tree, node) {
  for (const id of node.childIds || []) {
    const child = tree.byId.get(id);
    if (!child) continue;
    yield child;
    yield* descendants(tree, child);
  }
}

// The lines of the live region as the tree holds them (its paragraphs'
// text), or null when there is no log in the tree.
async function logLines(client) {
  const tree = await accessibilityTree(client);
  const log = [...descendants(tree, tree.root)].find((node) => roleOf(node) === 'log' && !node.ignored);
  if (!log) return null;
  const lines = [];
  for (const node of descendants(tree, log)) {
    if (roleOf(node) === 'paragraph') lines.push([...descendants(tree, node)]
      .filter((text) => roleOf(text) === 'StaticText').map(nameOf).join(''));
  }
  return { name: nameOf(log), lines };
}

await runPageTest('reading_test', async ({ server, browser, steps }) => {
  const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  const client = await context.newCDPSession(page);
  await client.send('Accessibility.enable');
  await page.goto(`${server.origin}/`);
  await waitFor(page, ' Bitte Taste W drücken.');
  await waitForKeyWait(page);

  steps.begin('off: no log, German page, every control named, the terminal\'s input in German');
  assert.equal(await logLines(client), null);
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
  const tree = await accessibilityTree(client);
  const controls = [...descendants(tree, tree.root)]
    .filter((node) => !node.ignored && ['button', 'textbox', 'checkbox'].includes(roleOf(node)));
  assert.ok(controls.length >= 5, `only ${controls.length} controls in the tree`);
  for (const control of controls) assert.notEqual(nameOf(control).trim(), '', `a ${roleOf(control)} without a name`);
  const names = controls.map(nameOf);
  assert.ok(names.includes('Tasten für das Spiel'), `the terminal's input is named ${JSON.stringify(names)}`);
  assert.ok(names.includes('Vorlesemodus'), 'the switch is not in the tree');
  assert.ok(!names.some((name) => /Terminal input/.test(name)), 'an English name is left');
  assert.equal(await page.evaluate(() => window.korvaneTerminal.options.screenReaderMode), false);

  steps.begin('switched on by keyboard: the title\'s lines, its prompt last');
  await page.keyboard.press('Shift+Tab');
  let tabs = 0;
  while (await page.evaluate(() => document.activeElement.id) !== 'toggle-reading') {
    await page.keyboard.press('Tab');
    tabs += 1;
    assert.ok(tabs < 10, 'the switch cannot be reached with Tab');
  }
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.getElementById('toggle-reading').getAttribute('aria-pressed')), 'true');
  // The keyboard is the game's again.
  assert.equal(await page.evaluate(() => document.activeElement === window.korvaneTerminal.textarea), true);
  const lines = async (pattern) => {
    const deadline = Date.now() + 10000;
    for (;;) {
      const found = await logLines(client);
      if (found && found.lines.some((line) => pattern.test(line))) return found;
      assert.ok(Date.now() < deadline, `${pattern} did not reach the log: ${JSON.stringify(found)}`);
      await page.waitForTimeout(50);
    }
  };
  let found = await lines(/^ Bitte Taste W drücken\.$/);
  assert.equal(found.name, 'Vorgelesener Spieltext');
  assert.ok(found.lines.some((line) => line.includes('Eine Strategiespiel-Simulation')), JSON.stringify(found.lines));
  assert.equal(found.lines[found.lines.length - 1], ' Bitte Taste W drücken.');
  assert.ok(found.lines.every((line) => !line.includes('\x1b')), 'a control sequence in the log');

  steps.begin('after W the next screen, once, after the title; a wrong key adds nothing');
  await page.keyboard.type('x');
  await waitForKeyWait(page);
  await page.waitForTimeout(200);
  const beforeW = (await logLines(client)).lines.length;
  assert.equal(beforeW, found.lines.length, 'a key the title does not take was read aloud');
  await page.keyboard.type('W');
  found = await lines(/\(L\/N\)\?$/);
  const title = found.lines.findIndex((line) => line.includes('Strategiespiel'));
  const question = found.lines.findIndex((line) => line.includes('(L/N)?'));
  assert.ok(title >= 0 && question > title, JSON.stringify(found.lines));
  assert.equal(found.lines.filter((line) => line.includes('Strategiespiel')).length, 1, 'the title was read twice');
  assert.equal(found.lines[found.lines.length - 1], ' Wollen Sie ein altes Spiel laden, oder ein neues Spiel beginnen (L/N)?');

  steps.begin('a typed digit follows its prompt');
  await page.keyboard.type('N');
  await lines(/Spieler ein \(1 bis 9\): $/);
  await page.keyboard.type('2');
  found = await lines(/^ Geben Sie die Anzahl der Spieler ein \(1 bis 9\): 2$/);
  assert.match(found.lines[found.lines.length - 1], /Planetensysteme ein \(1 bis 9\): $/);

  steps.begin('the switch is kept over a reload, and the screen is read at once');
  await page.reload();
  await waitFor(page, ' Bitte Taste W drücken.');
  found = await lines(/^ Bitte Taste W drücken\.$/);
  assert.equal(await page.evaluate(() => document.getElementById('toggle-reading').getAttribute('aria-pressed')), 'true');

  steps.begin('switched off, the log is gone and the game plays on');
  await page.click('#toggle-reading');
  assert.equal(await logLines(client), null);
  await page.keyboard.type('W');
  await waitFor(page, '(L/N)?');
  assert.equal(await logLines(client), null);
  assert.deepEqual(errors, []);
});

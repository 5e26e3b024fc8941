// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build in a real browser: Debian's Chromium, headless, driven
// by playwright-core. Serves the built site from this process on 127.0.0.1
// and plays through the page's own terminal (window.korvaneTerminal).
//
//   node tests/web/browser_test.mjs SITE_DIR TITLE_FILE [SCREENSHOT_DIR]
//
// TITLE_FILE holds the title screen of the terminal build as a terminal
// shows it; the page's title screen must be the same. Prints the measured
// figures (page load to title, processor time while a key is awaited).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, screen as screenOf, serve, waitFor as waitForOn } from './lib.mjs';

const [siteDir, titleFile, shotDir] = process.argv.slice(2);
if (!siteDir || !titleFile) {
  console.error('usage: browser_test.mjs SITE_DIR TITLE_FILE [SCREENSHOT_DIR]');
  process.exit(2);
}
const SAVE_SIZE = 11139;
// The site's weight gzipped at most, and the time from navigation start to
// the drawn title at most; before the font was cut to code page 437 the
// site weighed 410 KB gzipped and the title came after 340 to 570 ms.
const LARGEST_SITE = 250000;
const SLOWEST_TITLE_MS = 1000;

const server = await serve(siteDir);
const { origin } = server;
const browser = await launch();
const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 1000, height: 640 } });
const page = await context.newPage();
const errors = [];
page.on('pageerror', (error) => errors.push(String(error)));
// Anything the page asks of another origin would be the network.
const foreign = [];
await context.route('**/*', (route) => {
  const url = route.request().url();
  if (url.startsWith(`${origin}/`) || url.startsWith('blob:') || url.startsWith('data:')) return route.continue();
  foreign.push(url);
  return route.abort();
});

let step = '';
function begin(name) {
  step = name;
  console.log(`--- ${name}`);
}

const screen = () => screenOf(page);
const waitFor = (pattern, timeout = 10000) => waitForOn(page, pattern, timeout, step);

const type = (text) => page.keyboard.type(text);
const press = (key) => page.keyboard.press(key);

// The year of the screen's year header ("Jahr 3").
function yearOf(text) {
  const found = /^ +Jahr (\d+)$/m.exec(text);
  assert.ok(found, `[${step}] no year header on the screen:\n${text}`);
  return Number(found[1]);
}

// Answers whatever the year asks of a lone player, until `done` says so:
// the turn is ended, an attack is made and a defence held, and every other
// screen (reports, menus, the star map of an event) is passed with a blank.
// Each screen is answered once the game waits for a key on it.
async function playUntil(done, timeout = 60000) {
  const start = Date.now();
  let answered = -1;
  for (;;) {
    let text = await screen();
    if (done(text)) return text;
    const left = timeout - (Date.now() - start);
    if (left <= 0) throw new Error(`[${step}] gave up; the screen:\n${text}`);
    // A new wait for a key: the one answered last is over.
    await page.waitForFunction((last) => Module.korvanePage.awaitingKey && Module.korvanePage.keyWaits !== last,
      answered, { timeout: left, polling: 10 });
    answered = await page.evaluate(() => Module.korvanePage.keyWaits);
    text = await screen();
    if (done(text)) return text;
    if (/herfallen \(J\/N\)\?/.test(text) || /trotzdem verteidigen \(J\/N\)\?/.test(text)) await type('j');
    else if (text.includes(' B     : Eingabe beenden')) await type('b');
    else if (text.includes('Taste W')) await type('w');
    else await press('Space');
  }
}

// Reloads the page and loads the saved game from the browser's storage, up
// to the loader's first line.
async function reloadAndLoad() {
  await page.reload();
  await waitFor(' Bitte Taste W drücken.');
  await type('w');
  await waitFor('(L/N)?');
  await type('L');
  await waitFor(' Die Daten des alten Spieles werden geladen!');
}

async function savedBytes() {
  return page.evaluate(() => Array.from(Module.FS.readFile('/korvane/KORVANE2.DTA')));
}

async function shot(name) {
  if (!shotDir) return;
  fs.mkdirSync(shotDir, { recursive: true });
  await page.locator('#terminal').screenshot({ path: path.join(shotDir, name) });
}

// Alt with k, then x, at the name of a player gives the name line of the
// terminal build (ALT_NAME_LINE, read by browser_test.sh): Esc and k, then
// x. Taken back with Backspace.
async function altWithALetter() {
  begin('Alt with a letter at the name gives what the terminal build gives');
  const expected = process.env.ALT_NAME_LINE;
  assert.ok(expected, 'ALT_NAME_LINE of the terminal build is missing');
  await press('Alt+k');
  await type('x');
  await waitFor(/^ .*x$/m);
  const rows = (await screen()).split('\n');
  const prompt = rows.indexOf(' Geben Sie den Namen von Spieler Nr.1 ein :');
  assert.equal(rows[prompt + 1], expected.replace(/ +$/, ''));
  for (let i = 0; i < [...expected.trim()].length; i += 1) await press('Backspace');
  await waitFor(/ Geben Sie den Namen von Spieler Nr\.1 ein :$/);
}

try {
  begin('the site weighs at most 250 KB gzipped');
  let weight = 0;
  for (const name of fs.readdirSync(siteDir).sort()) {
    const bytes = fs.readFileSync(path.join(siteDir, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    weight += packed;
    console.log(`  ${name}: ${bytes.length} bytes, ${packed} gzipped`);
  }
  console.log(`site: ${weight} bytes gzipped (before the font was cut: 410 KB)`);
  assert.ok(weight <= LARGEST_SITE, `the site weighs ${weight} bytes gzipped`);

  begin('the title screen equals the terminal build\'s');
  const loadStart = Date.now();
  await page.goto(`${origin}/`);
  const title = await waitFor(' Bitte Taste W drücken.');
  const expected = fs.readFileSync(titleFile, 'utf8').split('\n').map((line) => line.replace(/ +$/, ''));
  while (expected.length && expected[expected.length - 1] === '') expected.pop();
  assert.equal(title, expected.join('\n'));
  await page.waitForFunction(() => Module.korvanePage.firstScreenMs !== null);
  const firstScreenMs = await page.evaluate(() => Module.korvanePage.firstScreenMs);
  console.log(`page load to title: ${firstScreenMs.toFixed(0)} ms after navigation start (${Date.now() - loadStart} ms seen by the test; ` +
    'before the font was cut: 340 to 570 ms)');
  assert.ok(firstScreenMs <= SLOWEST_TITLE_MS, `the title came ${firstScreenMs.toFixed(0)} ms after navigation start`);
  await shot('title.png');
  const fonts = await page.evaluate(() => Array.from(document.fonts).map((font) => `${font.family} ${font.status}`));
  assert.deepEqual(fonts, ['Korvane Mono loaded'], 'the terminal\'s font did not load');

  begin('no processor time while the game waits for a key');
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const metric = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    const get = (name) => metrics.find((entry) => entry.name === name).value;
    return { task: get('TaskDuration'), script: get('ScriptDuration') };
  };
  await page.waitForTimeout(500);
  const before = await metric();
  await page.waitForTimeout(3000);
  const after = await metric();
  const task = after.task - before.task;
  const script = after.script - before.script;
  console.log(`waiting for a key for 3 s: task time ${(task * 1000).toFixed(1)} ms, script time ${(script * 1000).toFixed(1)} ms`);
  assert.ok(script < 0.005, `scripts ran for ${script} s while the game waited for a key`);
  assert.ok(task < 0.03, `the page worked for ${task} s while the game waited for a key`);

  begin('keys: a wrong key, F5 that stays in the game, a name with an umlaut edited with the arrow');
  await type('x');
  await page.waitForTimeout(200);
  assert.ok((await screen()).includes(' Bitte Taste W drücken.'), 'a key other than W left the title');
  await type('W');
  await waitFor('(L/N)?');
  await type('n');
  await waitFor(' Geben Sie die Anzahl der Spieler ein (1 bis 9):');
  await type('1');
  await waitFor(' Geben Sie die Anzahl der Planetensysteme ein (1 bis 9):');
  await type('1');
  await waitFor(' Geben Sie die Anfangsbedingungen ein (1 oder 2):');
  await type('1');
  await waitFor(' Geben Sie den Namen von Spieler Nr.1 ein :');
  await altWithALetter();
  await type('Jürgenx');
  await waitFor(' Jürgenx');
  await press('ArrowLeft');
  await press('F5');
  await page.waitForTimeout(200);
  assert.match(await screen(), /^ Jürgen$/m, 'the arrow did not take the last letter away, or F5 left the game');
  await press('Enter');

  begin('a new universe of one player');
  await waitFor(' So, nun drücken Sie erst einmal die W-Taste.');
  await type('W');
  await waitFor('Mi');
  await page.waitForTimeout(300);
  await shot('universe.png');
  await type('J');
  await waitFor(' Wieviel Sternenkarten sollen ausgedruckt werden (0-9):');
  await type('0');

  begin('a year played, then saved');
  await waitFor(' Spielereingabe :');
  await press('Space');
  const firstYear = yearOf(await waitFor(' B     : Eingabe beenden'));
  await press('Escape');
  await waitFor(/^ 1 Jürgen +\d+ +\d+/m);
  await press('Space');
  await waitFor(' B     : Eingabe beenden');
  await type('b');
  await playUntil((text) => text.includes(' Spielereingabe :') && text.includes(' Spiel abspeichern :'));
  await type('S');
  await waitFor(' Die Daten des Spieles werden gespeichert!');
  await waitFor(' Bitte eine Taste drücken :');
  const saved = await savedBytes();
  assert.equal(saved.length, SAVE_SIZE);
  await press('Space');
  await waitFor(' Spielereingabe :');
  await press('Space');
  const savedYear = yearOf(await waitFor(' B     : Eingabe beenden'));
  assert.equal(savedYear, firstYear + 1);

  begin('the page reloaded, the game loaded with the same year');
  await reloadAndLoad();
  const loading = await waitFor(' Bitte eine Taste drücken :');
  assert.ok(!loading.includes(' - '), `the load reported a problem:\n${loading}`);
  await press('Space');
  await waitFor(' Spielereingabe :');
  await press('Space');
  assert.equal(yearOf(await waitFor(' B     : Eingabe beenden')), savedYear);

  begin('the save and an absent printer file downloaded');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-save')]);
  assert.equal(download.suggestedFilename(), 'KORVANE2.DTA');
  assert.deepEqual(Array.from(fs.readFileSync(await download.path())), saved);
  await page.click('#download-printout');
  assert.equal(await page.textContent('#status'), 'KORVANE.PRN gibt es noch nicht.');

  begin('damaged saves uploaded are refused with the game\'s message; a good one is taken');
  const upload = async (bytes, name = 'KORVANE2.DTA') => {
    await page.setInputFiles('#upload-save', { name, mimeType: 'application/octet-stream', buffer: Buffer.from(bytes) });
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    const text = await page.textContent('#status');
    await page.evaluate(() => { document.getElementById('status').textContent = ''; });
    return text;
  };
  const damaged = saved.slice();
  damaged[2] = 0xF4;  // numSystems far beyond the map
  damaged[3] = 0x01;
  for (const [bytes, name, message] of [
    [damaged, 'KORVANE2.DTA', 'Spielstand abgelehnt: KORVANE2.DTA - Datei ist beschädigt!'],
    [saved.slice(0, 100), 'bad.DTA', 'Spielstand abgelehnt: bad.DTA - Datei ist nicht lang genug!'],
    [[], 'leer.dta', 'Spielstand abgelehnt: leer.dta - Datei ist nicht lang genug!'],
    [new Array(70000).fill(0), 'foto.jpg', 'foto.jpg: Das ist kein Spielstand (zu groß).'],
  ]) {
    assert.equal(await upload(bytes, name), message);
    assert.deepEqual(await savedBytes(), saved, 'a refused upload changed the stored save');
  }
  // The save of a war received by mail: a fleet of 1000 ships of the
  // player's arrives next year at system 2, held by Ming with 1000 (Ming's
  // own orders of that year may change the defence).
  const word = (bytes, offset, value) => {
    bytes[offset] = value & 0xFF;
    bytes[offset + 1] = (value >> 8) & 0xFF;
  };
  const read = (bytes, offset) => bytes[offset] | (bytes[offset + 1] << 8);
  const FLEETS = 129;
  const SYSTEMS = FLEETS + 10000;
  // No other fleet is in flight, so that none takes the system first.
  const received = saved.slice();
  for (let slot = 0; slot < 1000; slot += 1) word(received, FLEETS + 10 * slot, 0);
  [1, read(saved, 0) + 1, 1, 2, 1000].forEach((value, field) => word(received, FLEETS + 2 * field, value));
  word(received, SYSTEMS + 10 * 2 + 4, 0);
  word(received, SYSTEMS + 10 * 2 + 8, 1000);
  assert.match(await upload(received), /^Spielstand übernommen/);
  assert.deepEqual(await savedBytes(), received);

  begin('the received save loaded: a battle of 1000 against 1000 drawn step by step');
  await reloadAndLoad();
  await press('Space');
  await page.evaluate(() => {
    const write = Module.korvanePage.write;
    window.korvaneWrites = 0;
    Module.korvanePage.write = (text) => {
      window.korvaneWrites += 1;
      write(text);
    };
  });
  await playUntil((text) => / Jürgen greift \S+ im Planetensystem Nr\.2$/m.test(text) && text.includes('herfallen (J/N)?'));
  const battleCdp = await context.newCDPSession(page);
  await battleCdp.send('Performance.enable');
  const battleMetric = async () => {
    const { metrics } = await battleCdp.send('Performance.getMetrics');
    const get = (name) => metrics.find((entry) => entry.name === name).value;
    return {
      task: get('TaskDuration'), script: get('ScriptDuration'),
      layout: get('LayoutDuration') + get('RecalcStyleDuration'),
    };
  };
  const writesBefore = await page.evaluate(() => window.korvaneWrites);
  const battleStart = await battleMetric();
  const wallStart = Date.now();
  await type('j');
  const result = await waitFor(/ (erobert|verteidigt) das System mit \d+ verbleibenden Raumschiffen!/, 120000);
  const wall = (Date.now() - wallStart) / 1000;
  const battleEnd = await battleMetric();
  const writes = (await page.evaluate(() => window.korvaneWrites)) - writesBefore;
  const last = / Jürgen: (\d+)\*? +\S+: (\d+)\*?/.exec(result);
  assert.ok(last, `no battle line on the screen:\n${result}`);
  // Ming's shipyards have built a few more before the fleet arrives.
  const attackers = Number(/ mit (\d+) Raumschiffen an\./.exec(result)[1]);
  const defenders = Number(/ Es stehen (\d+) Raumer zur Verteidigung bereit\./.exec(result)[1]);
  const steps = attackers + defenders - Number(last[1]) - Number(last[2]);
  // Each step of the battle is one drawing.
  assert.ok(writes >= steps, `the battle of ${steps} steps came in ${writes} drawings`);
  console.log(`battle ${attackers} against ${defenders} in the page: ${steps} steps, ${writes} drawings, wall ${wall.toFixed(3)} s, ` +
    `page task time ${(battleEnd.task - battleStart.task).toFixed(3)} s, of it script ${(battleEnd.script - battleStart.script).toFixed(3)} s, ` +
    `style and layout ${(battleEnd.layout - battleStart.layout).toFixed(3)} s`);

  begin('the game ended: the page starts it anew');
  await playUntil((text) => text.includes(' Spiel beenden :'));
  await type('E');
  await waitFor(' Wollen Sie das Spiel wirklich beenden (J/N)?');
  await type('j');
  await waitFor(' Wollen Sie das Spiel vorher abspeichern (J/N)?');
  await type('n');
  await waitFor(' Das Spiel ist beendet.');
  await press('Space');
  await waitFor(' Bitte Taste W drücken.');

  assert.deepEqual(errors, [], 'the page reported errors');
  assert.deepEqual(foreign, [], 'the page reached for the network');
  console.log('PASS');
} catch (error) {
  console.error(`FAIL [${step}]: ${error.message}`);
  process.exitCode = 1;
} finally {
  await browser.close();
  await server.close();
}

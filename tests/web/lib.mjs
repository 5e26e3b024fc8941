// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests share: the built site served from this process on
// 127.0.0.1, Debian's Chromium started headless by playwright-core, and the
// page's terminal read as text.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

export const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

// The site as a static file server would serve it.
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.ttf': 'font/ttf', '.woff2': 'font/woff2', '.txt': 'text/plain',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
};

// Serves `siteDir` on a free port of 127.0.0.1 (or on `port`). `close()`
// ends the server and every connection it holds, as a cut network would.
export async function serve(siteDir, port = 0) {
  const host = '127.0.0.1';
  const sockets = new Set();
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname;
    const file = path.join(siteDir, name === '/' ? 'index.html' : path.normalize(name));
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, { 'content-type': TYPES[path.extname(file)] || 'application/octet-stream' });
      response.end(data);
    });
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(port, host, resolve));
  return {
    origin: `http://${host}:${server.address().port}`,
    close: () => new Promise((resolve) => {
      server.close(() => resolve());
      for (const socket of sockets) socket.destroy();
    }),
  };
}

// Chromium's sandbox needs user namespaces that a root account in a
// container does not get.
export function launch() {
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  return chromium.launch({ executablePath: CHROMIUM, args });
}

// Steps of a test, named in its output and in its failures.
export function stepper() {
  const steps = { name: '' };
  steps.begin = (name) => {
    steps.name = name;
    console.log(`--- ${name}`);
  };
  return steps;
}

// The terminal's 25 rows of `page` as text, trailing blanks and trailing
// empty rows removed.
export async function screen(page) {
  return page.evaluate(() => {
    const buffer = window.korvaneTerminal.buffer.active;
    const rows = [];
    for (let row = 0; row < 25; row += 1) rows.push(buffer.getLine(buffer.viewportY + row).translateToString(true).replace(/ +$/, ''));
    while (rows.length && rows[rows.length - 1] === '') rows.pop();
    return rows.join('\n');
  });
}

// Waits until the screen of `page` shows `pattern` (a text or a regular expression).
export async function waitFor(page, pattern, timeout = 10000, step = '') {
  const start = Date.now();
  for (;;) {
    const text = await screen(page);
    if (typeof pattern === 'string' ? text.includes(pattern) : pattern.test(text)) return text;
    if (Date.now() - start > timeout) {
      throw new Error(`[${step}] ${pattern} did not appear within ${timeout} ms; the screen:\n${text}`);
    }
    await page.waitForTimeout(20);
  }
}

// Waits until the game of `page` waits for a key on the screen it shows.
export async function waitForKeyWait(page, timeout = 10000) {
  await page.waitForFunction(() => Module.korvanePage && Module.korvanePage.awaitingKey, null, { timeout, polling: 10 });
}

// Plays `page` from the title to the first menu between years of a new
// universe of one player named `name`, typing with `type(text)` (the
// keyboard unless told otherwise).
export async function startNewGame(page, name, type = (text) => page.keyboard.type(text), step = '') {
  const wait = (pattern) => waitFor(page, pattern, 10000, step);
  await wait(' Bitte Taste W drücken.');
  await type('W');
  await wait('(L/N)?');
  await type('N');
  await wait(' Geben Sie die Anzahl der Spieler ein (1 bis 9):');
  await type('1');
  await wait(' Geben Sie die Anzahl der Planetensysteme ein (1 bis 9):');
  await type('1');
  await wait(' Geben Sie die Anfangsbedingungen ein (1 oder 2):');
  await type('1');
  await wait(' Geben Sie den Namen von Spieler Nr.1 ein :');
  await type(name);
  await wait(` ${name}`);
  await type('\r');
  await wait(' So, nun drücken Sie erst einmal die W-Taste.');
  await type('W');
  await wait('Mi');
  await type('J');
  await wait(' Wieviel Sternenkarten sollen ausgedruckt werden (0-9):');
  await type('0');
  await wait(' Spielereingabe :');
}

// Saves from the menu between years and comes back to it.
export async function saveFromMenu(page, step = '') {
  await page.keyboard.type('S');
  await waitFor(page, ' Die Daten des Spieles werden gespeichert!', 10000, step);
  const text = await waitFor(page, ' Bitte eine Taste drücken :', 10000, step);
  await page.keyboard.press('Space');
  await waitFor(page, ' Spielereingabe :', 10000, step);
  return text;
}

// The frame of a page test: checks that a site is named on the command
// line (`node NAME.mjs SITE_DIR ...`, the rest of the arguments `usage`
// tells), serves the site (or the folder `site(siteDir)` gives, such as a
// copy the test may change), starts the browser and runs `body` with
// { siteDir, args (those after SITE_DIR), server, browser, steps, test }.
// PASS when it returns, FAIL with the step it failed in when it throws;
// the browser and the server are closed either way. A test that starts
// the server anew puts the new one in `test.server`, and that one is closed.
export async function runPageTest(name, body, { usage = 'SITE_DIR', site = (siteDir) => siteDir } = {}) {
  const [siteDir, ...args] = process.argv.slice(2);
  if (!siteDir) {
    console.error(`usage: ${name}.mjs ${usage}`);
    process.exit(2);
  }
  const test = { siteDir, args };
  test.server = await serve(await site(siteDir));
  const browser = await launch();
  const steps = stepper();
  try {
    await body({ ...test, browser, steps, test });
    console.log('PASS');
  } catch (error) {
    console.error(`FAIL [${steps.name}]: ${error.message}`);
    process.exitCode = 1;
  } finally {
    await browser.close();
    await test.server.close();
  }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The page installed and without a network: its manifest, a reload and a
// game played after the network was cut (the browser offline and the
// server gone), and a changed build served after one reload once the
// network is back, its cache replacing the old one. A page that is no
// secure context says that it cannot be played offline there.
//
//   node tests/web/offline_test.mjs SITE_DIR
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { CHROMIUM, runPageTest, saveFromMenu, serve, startNewGame, waitFor } from './lib.mjs';

// A copy of the site that the test may change, as a new build would.
let copy = '';
const copySite = (siteDir) => {
  copy = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-site-'));
  fs.cpSync(siteDir, copy, { recursive: true });
  return copy;
};
const caches = (page) => page.evaluate(() => caches.keys());
await runPageTest('offline_test', async ({ server, browser, steps, test }) => {
  const { origin } = server;
  const port = Number(new URL(origin).port);
  const context = await browser.newContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));

  steps.begin('the manifest: German, standalone, the game\'s icon');
  await page.goto(`${origin}/`);
  await waitFor(page, ' Bitte Taste W drücken.', 10000, steps.name);
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    return (await fetch(link.href)).json();
  });
  assert.equal(manifest.lang, 'de');
  assert.equal(manifest.name, 'Korvane');
  assert.equal(manifest.display, 'standalone');
  assert.deepEqual(manifest.icons.map((icon) => icon.src), ['korvane.svg']);
  assert.deepEqual(fs.readFileSync(path.join(copy, 'korvane.svg')),
    fs.readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), '../../data/korvane.svg')));
  assert.equal(await page.isVisible('#offline-note'), false);

  steps.begin('the service worker keeps the site in the cache of this build');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
  const build = /const CACHE = '([^']+)'/.exec(fs.readFileSync(path.join(copy, 'sw.js'), 'utf8'))[1];
  assert.deepEqual(await caches(page), [build]);

  steps.begin('the network cut: the page reloads and plays');
  await context.setOffline(true);
  await server.close();
  await page.reload();
  await startNewGame(page, 'Offline', undefined, steps.name);
  assert.ok(!(await saveFromMenu(page, steps.name)).includes(' - '), 'the save without a network reported a problem');

  steps.begin('a new build served after one reload once the network is back');
  const index = path.join(copy, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>korvane</title>', '<title>korvane, neu gebaut</title>'));
  const worker = path.join(copy, 'sw.js');
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(build, `${build}-neu`));
  test.server = await serve(copy, port);
  await context.setOffline(false);
  page.once('dialog', (dialog) => dialog.accept());
  await page.reload();
  await waitFor(page, ' Bitte Taste W drücken.', 10000, steps.name);
  assert.equal(await page.title(), 'korvane, neu gebaut');
  await page.waitForFunction((name) => caches.keys().then((names) => names.join() === name), `${build}-neu`,
    { timeout: 10000, polling: 100 });
  assert.deepEqual(errors, [], 'the page reported errors');
  await context.close();

  steps.begin('Chromium finds the page installable (in a profile of its own: a private one installs nothing)');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-profile-'));
  try {
    const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
    const kept = await chromium.launchPersistentContext(profile, { executablePath: CHROMIUM, args });
    const keptPage = await kept.newPage();
    await keptPage.goto(`${origin}/`);
    await waitFor(keptPage, ' Bitte Taste W drücken.', 10000, steps.name);
    await keptPage.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
    const cdp = await kept.newCDPSession(keptPage);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    await kept.close();
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }

  steps.begin('a page that is no secure context says it cannot be played offline there');
  const plain = await browser.newContext();
  await plain.addInitScript(() => { Object.defineProperty(window, 'isSecureContext', { get: () => false }); });
  const plainPage = await plain.newPage();
  await plainPage.goto(`${origin}/`);
  await waitFor(plainPage, ' Bitte Taste W drücken.', 10000, steps.name);
  assert.equal(await plainPage.textContent('#offline-note'),
    'Ohne Netz spielen lässt sich die Seite nur über https oder auf localhost.');
  assert.equal(await plainPage.isVisible('#offline-note'), true);
  await plain.close();
}, { site: copySite });
if (copy) fs.rmSync(copy, { recursive: true, force: true });

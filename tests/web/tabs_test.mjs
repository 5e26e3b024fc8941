// SPDX-License-Identifier: GPL-3.0-or-later
// Several tabs of the page in one browser: one plays, the others say so and
// may take the game over, after which the first writes nothing more; the
// storage is read anew before every load, and no tab removes a file another
// wrote. Then the question before a tab with an unsaved game is closed.
// Once with the browser's Web Locks (127.0.0.1 is a secure context), once
// with them hidden, as on a page served over plain http from elsewhere.
//
//   node tests/web/tabs_test.mjs SITE_DIR
import assert from 'node:assert/strict';
import { runPageTest, saveFromMenu, screen, startNewGame, waitFor } from './lib.mjs';

const PRINTOUT = ' Jahr 1\n\r Ein Ausdruck des ersten Tabs.\n\r';

const notice = (page) => page.evaluate(() => {
  const box = document.getElementById('tab-notice');
  return box.hidden ? '' : document.getElementById('tab-text').textContent;
});
// The files as the browser's storage keeps them, read in `page`.
const stored = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const request = indexedDB.open('/korvane');
  request.onerror = () => reject(request.error);
  request.onsuccess = () => {
    const all = request.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').getAll();
    const keys = request.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').getAllKeys();
    all.onsuccess = () => {
      keys.onsuccess = () => {
        const files = {};
        keys.result.forEach((key, i) => {
          if (all.result[i].contents) files[key.replace('/korvane/', '')] = Array.from(all.result[i].contents);
        });
        resolve(files);
      };
    };
  };
}));

// One round of the tabs, in the test's browser and from its server.
async function tabs({ server, browser, steps }, label, hideLocks) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  if (hideLocks) await context.addInitScript(() => { delete Navigator.prototype.locks; });
  const errors = [];
  const open = async () => {
    const page = await context.newPage();
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(`${server.origin}/`);
    return page;
  };

  steps.begin(`${label}: the first tab plays, a second one opened beside it says so`);
  const first = await open();
  await waitFor(first, ' Bitte Taste W drücken.', 10000, steps.name);
  assert.equal(await notice(first), '');
  const second = await open();
  await second.waitForFunction(() => !document.getElementById('tab-notice').hidden);
  assert.equal(await notice(second), 'Das Spiel ist in einem anderen Tab geöffnet.');
  assert.equal(await second.textContent('#take-over'), 'Hier spielen');
  assert.equal(await screen(second), '', 'the second tab started a game of its own');
  assert.equal(await second.isVisible('#focus-hint'), false, 'a tab that does not play asks for a click into its game');

  steps.begin(`${label}: the first tab saves a new game and prints`);
  await first.bringToFront();
  await startNewGame(first, 'Erster', undefined, steps.name);
  assert.ok(!(await saveFromMenu(first, steps.name)).includes(' - '), 'the save reported a problem');
  await first.evaluate(async (text) => {
    Module.FS.writeFile('/korvane/KORVANE.PRN', text);
    await Module.korvanePage.persist();
  }, PRINTOUT);
  const before = await stored(first);
  assert.deepEqual(Object.keys(before).sort(), ['KORVANE.PRN', 'KORVANE2.DTA']);

  steps.begin(`${label}: the second tab takes over, the first stops`);
  await second.bringToFront();
  // Keys given to a tab that does not play are no keys of the game it takes over.
  await second.evaluate(() => Module.korvanePage.feed('WN'));
  await second.click('#take-over');
  await waitFor(second, ' Bitte Taste W drücken.', 10000, steps.name);
  await second.waitForTimeout(300);
  assert.match(await screen(second), / Bitte Taste W drücken\.$/m, 'keys typed before the take-over reached the game');
  await first.waitForFunction(() => !document.getElementById('tab-notice').hidden);
  assert.equal(await notice(first), 'Das Spiel läuft jetzt in einem anderen Tab; diese Seite schreibt nichts mehr.');
  const frozen = await screen(first);
  await first.bringToFront();
  await first.keyboard.type('S');
  await first.waitForTimeout(300);
  assert.equal(await screen(first), frozen, 'the stopped tab still answered a key');
  // Whatever the stopped tab still has in hand goes nowhere.
  await first.evaluate(() => {
    Module.FS.unlink('/korvane/KORVANE.PRN');
    Module.FS.writeFile('/korvane/KORVANE2.DTA', new Uint8Array(11139));
    Module.korvanePage.persist();
  });
  await first.waitForTimeout(200);
  assert.deepEqual(await stored(second), before, 'the stopped tab changed the storage');
  assert.equal(await first.evaluate(() => Module.korvanePage.unsaved()), false,
    'the stopped tab would ask before closing, though it can save nothing');

  steps.begin(`${label}: the second tab loads the first one's save and saves again, the printout kept`);
  await second.bringToFront();
  await second.keyboard.type('W');
  await waitFor(second, '(L/N)?', 10000, steps.name);
  await second.keyboard.type('L');
  const loaded = await waitFor(second, ' Bitte eine Taste drücken :', 10000, steps.name);
  assert.ok(!loaded.includes(' - '), `the load reported a problem:\n${loaded}`);
  await second.keyboard.press('Space');
  await waitFor(second, ' Spielereingabe :', 10000, steps.name);
  await saveFromMenu(second, steps.name);
  const after = await stored(second);
  assert.deepEqual(Object.keys(after).sort(), ['KORVANE.PRN', 'KORVANE2.DTA']);
  assert.equal(Buffer.from(after['KORVANE.PRN']).toString(), PRINTOUT);
  assert.deepEqual(after['KORVANE2.DTA'], before['KORVANE2.DTA']);

  steps.begin(`${label}: a third tab says so too; the stopped one takes the game back`);
  const third = await open();
  await third.waitForFunction(() => !document.getElementById('tab-notice').hidden);
  assert.equal(await notice(third), 'Das Spiel ist in einem anderen Tab geöffnet.');
  await third.close();
  await first.bringToFront();
  await Promise.all([first.waitForEvent('load'), first.click('#take-over')]);
  await waitFor(first, ' Bitte Taste W drücken.', 10000, steps.name);
  await second.waitForFunction(() => !document.getElementById('tab-notice').hidden);
  assert.deepEqual(errors, [], 'the pages reported errors');
  await context.close();
}

await runPageTest('tabs_test', async ({ server, browser, steps }) => {
  await tabs({ server, browser, steps }, 'Web Locks', false);
  await tabs({ server, browser, steps }, 'BroadcastChannel', true);

  steps.begin('the storage is read anew before every load');
  {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${server.origin}/`);
    await startNewGame(page, 'Frisch', undefined, steps.name);
    await saveFromMenu(page, steps.name);
    const saved = (await stored(page))['KORVANE2.DTA'];
    // Another writer (a page of an earlier build, say) changes the stored
    // save behind this page's back: the year word becomes 7.
    await page.evaluate((bytes) => new Promise((resolve) => {
      const request = indexedDB.open('/korvane');
      request.onsuccess = () => {
        const transaction = request.result.transaction(['FILE_DATA'], 'readwrite');
        transaction.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33188, contents: new Uint8Array(bytes) },
          '/korvane/KORVANE2.DTA');
        transaction.oncomplete = () => resolve();
      };
    }), [7, 0, ...saved.slice(2)]);
    await page.keyboard.type('E');
    await waitFor(page, ' Wollen Sie das Spiel wirklich beenden (J/N)?', 10000, steps.name);
    await page.keyboard.type('j');
    await waitFor(page, ' Wollen Sie das Spiel vorher abspeichern (J/N)?', 10000, steps.name);
    await page.keyboard.type('n');
    await waitFor(page, ' Das Spiel ist beendet.', 10000, steps.name);
    await page.keyboard.press('Space');
    await waitFor(page, ' Bitte Taste W drücken.', 10000, steps.name);
    await page.keyboard.type('W');
    await waitFor(page, '(L/N)?', 10000, steps.name);
    await page.keyboard.type('L');
    await waitFor(page, ' Bitte eine Taste drücken :', 10000, steps.name);
    await page.keyboard.press('Space');
    await waitFor(page, ' Spielereingabe :', 10000, steps.name);
    await page.keyboard.press('Space');
    await waitFor(page, /^ +Jahr 7$/m, 10000, steps.name);
    await context.close();

    // A save brought in is told of until the game has loaded it.
    const fresh = await browser.newContext();
    const other = await fresh.newPage();
    await other.goto(`${server.origin}/`);
    await waitFor(other, ' Bitte Taste W drücken.', 10000, steps.name);
    await other.setInputFiles('#upload-save', { name: 'post.dta', mimeType: 'application/octet-stream', buffer: Buffer.from(saved) });
    await other.waitForFunction(() => document.getElementById('status').textContent !== '');
    assert.equal(await other.textContent('#status'), 'Spielstand übernommen: "KORVANE2.DTA" wird beim nächsten Laden (L) gespielt.');
    await other.keyboard.type('W');
    await waitFor(other, '(L/N)?', 10000, steps.name);
    await other.keyboard.type('L');
    const loaded = await waitFor(other, ' Bitte eine Taste drücken :', 10000, steps.name);
    assert.ok(!loaded.includes(' - '), `the uploaded save did not load:\n${loaded}`);
    assert.equal(await other.textContent('#status'), '');
    await fresh.close();
  }

  steps.begin('a browser that keeps nothing says so, and the game plays on in the page');
  {
    const context = await browser.newContext({ acceptDownloads: true });
    await context.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { get: () => undefined }); });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(`${server.origin}/`);
    await startNewGame(page, 'Privat', undefined, steps.name);
    assert.equal(await page.textContent('#status'), 'Dieser Browser bewahrt keine Dateien auf: Spielstände bitte herunterladen.');
    assert.ok(!(await saveFromMenu(page, steps.name)).includes(' - '), 'the save in the page reported a problem');
    assert.equal(await page.evaluate(() => Module.korvanePage.unsaved()), true, 'a save kept only in the page counted as safe');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-save')]);
    assert.equal(download.suggestedFilename(), 'KORVANE2.DTA');
    assert.deepEqual(errors, []);
    await context.close();
  }

  steps.begin('a storage that refuses a file: the save fails on the screen, the page says why');
  {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${server.origin}/`);
    await startNewGame(page, 'Voll', undefined, steps.name);
    await page.evaluate(() => {
      IDBObjectStore.prototype.put = () => { throw new DOMException('voll', 'QuotaExceededError'); };
    });
    const failed = await saveFromMenu(page, steps.name);
    assert.match(failed, / KORVANE2\.DTA - /, `the failed save reported nothing:\n${failed}`);
    assert.match(await page.textContent('#status'), /^Der Browser hat die Dateien des Spiels nicht aufbewahrt/);
    assert.equal(await page.evaluate(() => Module.korvanePage.unsaved()), true, 'a failed save counted as saved');
    // The save the storage refused is still the page's to load: reading the
    // storage anew before the load leaves it in place.
    await page.keyboard.type('E');
    await waitFor(page, ' Wollen Sie das Spiel wirklich beenden (J/N)?', 10000, steps.name);
    await page.keyboard.type('j');
    await waitFor(page, ' Wollen Sie das Spiel vorher abspeichern (J/N)?', 10000, steps.name);
    await page.keyboard.type('n');
    await waitFor(page, ' Das Spiel ist beendet.', 10000, steps.name);
    await page.keyboard.press('Space');
    await waitFor(page, ' Bitte Taste W drücken.', 10000, steps.name);
    await page.keyboard.type('W');
    await waitFor(page, '(L/N)?', 10000, steps.name);
    await page.keyboard.type('L');
    const loaded = await waitFor(page, ' Bitte eine Taste drücken :', 10000, steps.name);
    assert.ok(!loaded.includes(' - '), `the save the storage refused did not load:\n${loaded}`);
    await context.close();
  }

  steps.begin('closing asks first while the game has changed since its last save, and only then');
  {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${server.origin}/`);
    const unsaved = () => page.evaluate(() => Module.korvanePage.unsaved());
    await waitFor(page, ' Bitte Taste W drücken.', 10000, steps.name);
    assert.equal(await unsaved(), false, 'the title screen');
    await startNewGame(page, 'Vorsicht', undefined, steps.name);
    assert.equal(await unsaved(), true, 'a new universe, not saved');
    await saveFromMenu(page, steps.name);
    assert.equal(await unsaved(), false, 'right after the save');
    await page.keyboard.press('Space');
    await waitFor(page, ' B     : Eingabe beenden', 10000, steps.name);
    assert.equal(await unsaved(), false, 'nothing done yet after the save');
    await page.keyboard.type('b');
    await page.waitForFunction(() => Module.korvanePage.unsaved());
    const questions = [];
    page.on('dialog', (dialog) => {
      questions.push(dialog.type());
      dialog.accept();
    });
    await page.close({ runBeforeUnload: true });
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.deepEqual(questions, ['beforeunload']);
    await context.close();
  }
});

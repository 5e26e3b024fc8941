// SPDX-License-Identifier: GPL-3.0-or-later
// The game's folder in the browser's storage (IndexedDB), file by file.
// The page's file system holds the files the game works on; this keeps
// them: a file the game changed is stored whole in one step, a file this
// page removed is removed, and a file this page never saw (one another tab
// wrote meanwhile) is left alone. The records are those the page kept
// before (Emscripten's IDBFS under the folder's name), so stored games load
// as they did.
'use strict';

window.KorvaneStorage = (function () {
  const DB_VERSION = 21;
  const STORE = 'FILE_DATA';

  const done = (request) => new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  const finished = (transaction) => new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error || new Error('abgebrochen'));
  });

  // The database of `folder`, or null where the browser keeps nothing (some
  // private windows, storage turned off).
  async function openDatabase(folder) {
    if (!window.indexedDB) return null;
    try {
      const request = indexedDB.open(folder, DB_VERSION);
      request.onupgradeneeded = () => {
        const db = request.result;
        const store = db.objectStoreNames.contains(STORE) ? request.transaction.objectStore(STORE)
          : db.createObjectStore(STORE);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      return await done(request);
    } catch (error) {
      return null;
    }
  }

  // The folder `folder` of the page's file system `FS` kept in the storage.
  async function open(FS, folder) {
    const db = await openDatabase(folder);
    if (!db) return null;
    const key = (name) => `${folder}/${name}`;
    const path = key;
    // What this page last read from the storage or wrote to it: name ->
    // the file's time and size then. Only these files are this page's to
    // replace or remove.
    const known = new Map();
    const signature = (stat) => `${stat.mtime.getTime()}:${stat.size}`;

    // The regular files of the folder now, temporary ones (".neu") left out.
    function filesHere() {
      const files = new Map();
      for (const name of FS.readdir(folder)) {
        if (name === '.' || name === '..' || name.endsWith('.neu')) continue;
        const stat = FS.stat(path(name));
        if (FS.isFile(stat.mode)) files.set(name, stat);
      }
      return files;
    }

    async function storedRecords() {
      const transaction = db.transaction([STORE], 'readonly');
      const store = transaction.objectStore(STORE);
      const [keys, values] = await Promise.all([done(store.getAllKeys()), done(store.getAll())]);
      const records = new Map();
      keys.forEach((recordKey, i) => {
        const value = values[i];
        if (typeof recordKey !== 'string' || !recordKey.startsWith(`${folder}/`)) return;
        if (!value || !(value.contents instanceof Uint8Array)) return;
        records.set(recordKey.slice(folder.length + 1), value);
      });
      return records;
    }

    return {
      // Makes the folder what the storage holds now: every stored file as
      // stored, and no file that the storage no longer has. A file this page
      // changed since it last read or stored it (a save or printout the
      // storage refused to keep) stays as the page has it.
      async load() {
        const records = await storedRecords();
        const here = filesHere();
        const changedHere = (name) => here.has(name) && known.get(name) !== signature(here.get(name));
        for (const [name, record] of records) {
          if (changedHere(name)) continue;
          FS.writeFile(path(name), record.contents);
          const time = record.timestamp instanceof Date ? record.timestamp.getTime() : Date.now();
          FS.utime(path(name), time, time);
          known.set(name, signature(FS.stat(path(name))));
        }
        for (const [name, stat] of here) {
          if (records.has(name) || known.get(name) !== signature(stat)) continue;
          FS.unlink(path(name));
          known.delete(name);
        }
      },

      // Stores, in one step, every file of the folder that changed since
      // this page last read or wrote it, and removes the records of the
      // files this page had and that are gone. Resolves once kept.
      async persist() {
        const here = filesHere();
        const transaction = db.transaction([STORE], 'readwrite');
        const store = transaction.objectStore(STORE);
        const written = new Map();
        for (const [name, stat] of here) {
          const now = signature(stat);
          if (known.get(name) === now) continue;
          store.put({ timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path(name)) }, key(name));
          written.set(name, now);
        }
        const removed = [];
        for (const name of known.keys()) {
          if (here.has(name)) continue;
          store.delete(key(name));
          removed.push(name);
        }
        await finished(transaction);
        for (const [name, now] of written) known.set(name, now);
        for (const name of removed) known.delete(name);
      },

      // The stored bytes of one file, or null.
      async read(name) {
        const transaction = db.transaction([STORE], 'readonly');
        const record = await done(transaction.objectStore(STORE).get(key(name)));
        return record && record.contents instanceof Uint8Array ? record.contents : null;
      },
    };
  }

  return { open };
})();

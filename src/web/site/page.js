// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: the terminal (xterm.js) the game draws on and
// reads its keys from, the browser's storage for the save file and the
// printer file, and the buttons that take them away and bring a save in.
// The game (korvane.js) calls the page through Module.korvanePage.
'use strict';

(function () {
  const STORAGE_DIR = '/korvane';
  const MESSAGE_SIZE = 256;

  const status = document.getElementById('status');
  const showStatus = (text) => { status.textContent = text; };

  const terminal = new Terminal({
    cols: 80,
    rows: 25,
    fontFamily: '"Korvane Mono", "DejaVu Sans Mono", monospace',
    fontSize: 18,
    cursorStyle: 'underline',
    cursorBlink: false,
    scrollback: 0,
    disableStdin: false,
  });
  // For the tests and for curious players: the terminal and its buffer.
  window.korvaneTerminal = terminal;

  // Input of the terminal, kept until the game asks for it. The game's key
  // read waits on a promise that the next input resolves: nothing runs
  // while it waits.
  const inputs = [];
  let waitingForInput = null;
  const encoder = new TextEncoder();

  // The first input of the queue, or of it as much as fits in `maxBytes`
  // of UTF-8, cut between characters (a long paste goes in pieces).
  function takeInput(maxBytes) {
    const input = inputs.shift();
    if (encoder.encode(input).length <= maxBytes) return input;
    let taken = '';
    let bytes = 0;
    for (const character of input) {
      const length = encoder.encode(character).length;
      if (bytes + length > maxBytes) break;
      taken += character;
      bytes += length;
    }
    inputs.unshift(input.slice(taken.length));
    return taken;
  }

  terminal.onData((data) => {
    inputs.push(data);
    if (waitingForInput) {
      const wake = waitingForInput;
      waitingForInput = null;
      wake();
    }
  });

  // Storage: the folder the game sees as its working directory lives in
  // the browser's IndexedDB. Copies to it run one after the other.
  let storageLasts = false;
  let storageChain = Promise.resolve(0);

  function syncStorage(populate) {
    return new Promise((resolve) => {
      Module.FS.syncfs(populate, (error) => resolve(error ? -1 : 0));
    });
  }

  function persist() {
    const next = storageChain.then(() => (storageLasts ? syncStorage(false) : 0));
    storageChain = next;
    return next;
  }

  let firstDraw = true;

  const page = {
    write(text) {
      if (firstDraw) {
        firstDraw = false;
        // How long the page took until the game's first screen was drawn.
        terminal.write(text, () => requestAnimationFrame(() => {
          page.firstScreenMs = performance.now();
        }));
        return;
      }
      terminal.write(text);
    },
    async nextInput(maxBytes) {
      if (inputs.length === 0) {
        // Once the terminal has taken in everything written so far, the
        // screen is the one the game waits on.
        await new Promise((resolve) => terminal.write('', resolve));
        page.awaitingKey = inputs.length === 0;
        if (page.awaitingKey) page.keyWaits += 1;
        while (inputs.length === 0) {
          await new Promise((resolve) => { waitingForInput = resolve; });
        }
        page.awaitingKey = false;
      }
      return takeInput(maxBytes);
    },
    persist,
    firstScreenMs: null,
    // For the tests: true while the game waits for a key and none has come,
    // and how many such waits there were.
    awaitingKey: false,
    keyWaits: 0,
  };

  function mountStorage(module) {
    const FS = module.FS;
    FS.mkdir(STORAGE_DIR);
    module.addRunDependency('storage');
    const done = () => {
      FS.chdir(STORAGE_DIR);
      module.removeRunDependency('storage');
    };
    try {
      FS.mount(FS.filesystems.IDBFS, {}, STORAGE_DIR);
    } catch (error) {
      showStatus('Dieser Browser bewahrt keine Dateien auf: Spielstände bitte herunterladen.');
      done();
      return;
    }
    FS.syncfs(true, (error) => {
      if (error) {
        showStatus('Dieser Browser bewahrt keine Dateien auf: Spielstände bitte herunterladen.');
      } else {
        storageLasts = true;
      }
      done();
    });
  }

  window.Module = {
    korvanePage: page,
    preRun: [() => mountStorage(window.Module)],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: () => showStatus('Das Spiel ist abgebrochen. Bitte die Seite neu laden.'),
  };

  function readFile(name) {
    try {
      return Module.FS.readFile(`${STORAGE_DIR}/${name}`);
    } catch (error) {
      return null;
    }
  }

  // A file replaced from the page takes its place whole, in one step.
  async function replaceFile(name, bytes) {
    const FS = Module.FS;
    const target = `${STORAGE_DIR}/${name}`;
    const temporary = `${target}.neu`;
    FS.writeFile(temporary, bytes);
    FS.rename(temporary, target);
    return await persist() === 0;
  }

  async function removeFile(name) {
    try {
      Module.FS.unlink(`${STORAGE_DIR}/${name}`);
    } catch (error) {
      return false;
    }
    return await persist() === 0;
  }

  // The game's loader judges a save brought in, without touching the game.
  function judgeSave(bytes) {
    const data = Module._malloc(Math.max(bytes.length, 1));
    const message = Module._malloc(MESSAGE_SIZE);
    try {
      Module.HEAPU8.set(bytes, data);
      const verdict = Module._korvane_judge_save(data, bytes.length, message, MESSAGE_SIZE);
      return verdict === 0 ? '' : Module.UTF8ToString(message);
    } finally {
      Module._free(data);
      Module._free(message);
    }
  }

  // The font size at which the 80 x 25 cells fit the window (DejaVu Sans
  // Mono's cells are 0.602 by about 1.17 of the size), from 8 to 28 pixels;
  // the buttons and the status line keep their room below.
  function fittingFontSize() {
    const byWidth = (window.innerWidth - 40) / (80 * 0.602);
    const byHeight = (window.innerHeight - 130) / (25 * 1.17);
    return Math.max(8, Math.min(28, Math.floor(Math.min(byWidth, byHeight))));
  }

  // The terminal opens once its font is there, so that it measures the
  // cells of the font it draws with.
  document.fonts.load('18px "Korvane Mono"').catch(() => null).then(() => {
    terminal.options.fontSize = fittingFontSize();
    terminal.open(document.getElementById('terminal'));
    KorvaneControls.setUp({
      terminal, showStatus, read: readFile, replace: replaceFile, remove: removeFile, judge: judgeSave,
      canWrite: () => true,
    });
    terminal.focus();
    window.addEventListener('resize', () => {
      const size = fittingFontSize();
      if (size !== terminal.options.fontSize) terminal.options.fontSize = size;
    });
  });
})();

// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: the terminal (xterm.js) the game draws on and
// reads its keys from, the browser's storage for the save file and the
// printer file, and the buttons that take them away and bring a save in.
// The game (korvane.js) calls the page through Module.korvanePage.
'use strict';

(function () {
  const STORAGE_DIR = '/korvane';
  const SAVE_FILE = 'KORVANE2.DTA';
  const MESSAGE_SIZE = 256;

  const status = document.getElementById('status');
  // A line that tells of an upload stays until the game has loaded a save.
  let uploadTold = false;
  const showStatus = (text, untilLoaded = false) => {
    status.textContent = text;
    uploadTold = untilLoaded;
  };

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

  // Input of the terminal and of the touch keys; a tab that does not play
  // keeps none, so that a game taken over later does not start with it.
  function feed(data) {
    if (!playing || stopped) return;
    inputs.push(data);
    if (waitingForInput) {
      const wake = waitingForInput;
      waitingForInput = null;
      wake();
    }
  }
  terminal.onData(feed);

  // The tab's part in the play: `playing` once the game is this tab's,
  // `stopped` once another tab took it over. A stopped page writes nothing
  // more: its game waits for ever in its next write or key.
  let playing = false;
  let stopped = false;
  const never = () => new Promise(() => {});

  // The browser's storage of the game's folder (null where it keeps
  // nothing). Writes to it run one after the other.
  let store = null;
  let storageChain = Promise.resolve(0);
  let loadingSave = false;

  function persist() {
    if (stopped) return never();
    const next = storageChain.then(async () => {
      if (stopped) return never();
      if (!store) return 0;
      try {
        await store.persist();
        return 0;
      } catch (error) {
        showStatus('Der Browser hat die Dateien des Spiels nicht aufbewahrt (ist sein Speicher voll?): ' +
          'Spielstand und Druckdatei bitte herunterladen.');
        return -1;
      }
    });
    storageChain = next;
    return next;
  }

  // Before every load the game reads the storage anew, so that a save that
  // another tab or an upload stored meanwhile is the one loaded.
  function refresh(name) {
    if (stopped) return never();
    const next = storageChain.then(async () => {
      if (stopped) return never();
      if (name === SAVE_FILE) loadingSave = true;
      if (!store) return 0;
      try {
        await store.load();
      } catch (error) {
        showStatus('Der Browser hat die aufbewahrten Dateien nicht herausgegeben.');
      }
      return 0;
    });
    storageChain = next;
    return next;
  }

  // Whether the page's file system holds a save file.
  function saveInPage() {
    try {
      Module.FS.stat(`${STORAGE_DIR}/${SAVE_FILE}`);
      return true;
    } catch (error) {
      return false;
    }
  }

  // The page's controls, once the terminal is open.
  let controls = null;
  const refreshFocus = () => controls && controls.refreshFocus();

  let firstDraw = true;
  // The game's watch over its saved state, which says whether the game
  // changed since it was last saved or loaded.
  let watch = 0;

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
      if (stopped) return never();
      if (loadingSave) {
        // The game has loaded (or failed to load) the save: the upload's
        // line has had its say.
        loadingSave = false;
        if (uploadTold) showStatus('');
      }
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
      if (stopped) return never();
      return takeInput(maxBytes);
    },
    persist,
    refresh,
    watchSaves(handle) { watch = handle; },
    // True while the game has changed since it was last saved or loaded,
    // and where the browser keeps nothing, while a save lives only in the
    // page (closing the tab would lose it).
    unsaved() {
      if (!playing || stopped) return false;
      if (!store && saveInPage()) return true;
      return watch !== 0 && Module._korvane_game_unsaved(watch) === 1;
    },
    feed,
    // The reading mode (reading.js): whether it is on, and the lines for it.
    readingMode: () => KorvaneReading.mode(),
    readAloud: (text) => KorvaneReading.read(text),
    // Throws away the input that the game has not read: keys typed while
    // it could not answer them.
    discardInput() { inputs.length = 0; },
    firstScreenMs: null,
    // For the tests: true while the game waits for a key and none has come,
    // and how many such waits there were.
    awaitingKey: false,
    keyWaits: 0,
  };

  // Closing or reloading the tab asks first while the game has changed
  // since its last save.
  window.addEventListener('beforeunload', (event) => {
    if (!page.unsaved()) return;
    event.preventDefault();
    event.returnValue = '';
  });

  const notice = document.getElementById('tab-notice');
  const noticeText = document.getElementById('tab-text');
  const noticeButton = document.getElementById('take-over');
  let noticeAction = null;
  noticeButton.addEventListener('click', () => noticeAction && noticeAction());
  function showNotice(text, button, action) {
    noticeText.textContent = text;
    noticeButton.textContent = button;
    noticeAction = action;
    notice.hidden = false;
    noticeButton.focus();
  }

  const TAKE_OVER_FLAG = 'korvane-hier-weiterspielen';
  function remember(flag, value) {
    try {
      if (value) sessionStorage.setItem(flag, '1');
      else sessionStorage.removeItem(flag);
    } catch (error) {
      // A browser that keeps nothing asks again after the reload.
    }
  }
  function remembered(flag) {
    try {
      return sessionStorage.getItem(flag) === '1';
    } catch (error) {
      return false;
    }
  }

  // The game starts once this tab plays, with the folder as stored.
  function mountStorage(module) {
    const FS = module.FS;
    FS.mkdir(STORAGE_DIR);
    FS.chdir(STORAGE_DIR);
    module.addRunDependency('storage');
    const opened = KorvaneStorage.open(FS, STORAGE_DIR).catch(() => null);
    const tabs = KorvaneTabs.arrange({
      async playing() {
        notice.hidden = true;
        store = await opened;
        if (store) {
          try {
            await store.load();
          } catch (error) {
            store = null;
          }
        }
        if (!store) showStatus('Dieser Browser bewahrt keine Dateien auf: Spielstände bitte herunterladen.');
        playing = true;
        module.removeRunDependency('storage');
        terminal.focus();
        refreshFocus();
      },
      elsewhere() {
        opened.then((found) => { store = found; });
        showNotice('Das Spiel ist in einem anderen Tab geöffnet.', 'Hier spielen', () => {
          noticeAction = null;
          tabs.takeOver();
        });
      },
      takenOver() {
        stopped = true;
        refreshFocus();
        showNotice('Das Spiel läuft jetzt in einem anderen Tab; diese Seite schreibt nichts mehr.',
          'Hier weiterspielen', () => {
            remember(TAKE_OVER_FLAG, true);
            window.location.reload();
          });
      },
    });
    if (remembered(TAKE_OVER_FLAG)) {
      remember(TAKE_OVER_FLAG, false);
      tabs.takeOver();
    } else {
      tabs.claim();
    }
  }

  window.Module = {
    korvanePage: page,
    preRun: [() => mountStorage(window.Module)],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: () => showStatus('Das Spiel ist abgebrochen. Bitte die Seite neu laden.'),
  };

  // The playing tab's files are those of the game; another tab's are the stored ones.
  async function readFile(name) {
    if (!playing || stopped) return store ? store.read(name).catch(() => null) : null;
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
  // Mono's cells are 0.602 by about 1.17 of the size), at most 28 pixels;
  // the buttons and the status line keep their room below. On a touch
  // screen the terminal is as wide as the screen, and the page scrolls
  // where it is higher (a phone held sideways).
  const coarse = window.matchMedia('(pointer: coarse)');
  const terminalBox = document.getElementById('terminal-box');
  const terminalElement = document.getElementById('terminal');
  const main = document.querySelector('main');
  // The height of the page besides the terminal: the buttons and the lines below.
  const heightBesides = () => (terminal.element ? main.offsetHeight - terminalBox.offsetHeight : 150);
  function fittingFontSize() {
    const byWidth = (document.documentElement.clientWidth - 24) / (80 * 0.602);
    if (coarse.matches) return Math.min(28, Math.floor(byWidth));
    const byHeight = (window.innerHeight - heightBesides() - 8) / (25 * 1.17);
    return Math.min(28, Math.floor(Math.min(byWidth, byHeight)));
  }
  // Below this size the cells of the font no longer keep their glyphs apart
  // (a block would cover half the digit before it): a smaller terminal is
  // drawn at this size and shrunk as a whole to the width there is.
  const SMALLEST_FONT = 12;
  let layoutPending = false;
  function relayout() {
    if (layoutPending || !terminal.element) return;
    layoutPending = true;
    const size = Math.max(SMALLEST_FONT, fittingFontSize());
    if (size !== terminal.options.fontSize) terminal.options.fontSize = size;
    // The new font's cells are measured in the next frame.
    requestAnimationFrame(() => {
      layoutPending = false;
      const width = terminalElement.offsetWidth;
      const height = terminalElement.offsetHeight;
      const room = document.documentElement.clientWidth - (coarse.matches ? 12 : 24);
      // A window with a mouse keeps the buttons in view below the terminal.
      const roomBelow = coarse.matches ? height : window.innerHeight - heightBesides() - 8;
      const scale = Math.min(1, room / width, roomBelow / height);
      terminalElement.style.transform = scale < 1 ? `scale(${scale})` : '';
      terminalBox.style.width = `${Math.floor(width * scale)}px`;
      terminalBox.style.height = `${Math.floor(height * scale)}px`;
    });
  }

  // Where the page is a secure context a service worker keeps the site for
  // play without a network; elsewhere browsers allow none, and the page says so.
  if (window.isSecureContext && 'serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(() => {
      document.getElementById('offline-note').hidden = false;
    });
  } else {
    document.getElementById('offline-note').hidden = false;
  }

  // The terminal opens once its font is there, so that it measures the
  // cells of the font it draws with.
  document.fonts.load('18px "Korvane Mono"').catch(() => null).then(() => {
    terminal.options.fontSize = Math.max(SMALLEST_FONT, fittingFontSize());
    terminal.open(terminalElement);
    // The terminal's input by its name on this German page (xterm.js names
    // it in English); its own screen reader support stays off (reading.js).
    terminal.textarea.setAttribute('aria-label', 'Tasten für das Spiel');
    controls = KorvaneControls.setUp({
      terminal, showStatus, read: readFile, replace: replaceFile, remove: removeFile, judge: judgeSave,
      canWrite: () => playing && !stopped,
    });
    KorvaneTouchKeys.setUp({ feed, openKeyboard: () => terminal.focus(), relayout });
    // An empty input shows the screen again without a key.
    KorvaneReading.setUp({ wake: () => feed(''), giveBackKeyboard: () => terminal.focus() });
    relayout();
    terminal.focus();
    window.addEventListener('resize', relayout);
    coarse.addEventListener('change', relayout);
  });
})();

// SPDX-License-Identifier: GPL-3.0-or-later
// The page's controls around the game: the buttons that take the save and
// the printer file away, bring a save in and empty the printer file, the
// frame that shows whether the game has the keyboard, and the keys that
// move between the game and the buttons.
'use strict';

window.KorvaneControls = (function () {
  const SAVE_FILE = 'KORVANE2.DTA';
  const PRINTER_FILE = 'KORVANE.PRN';
  // A save is 11139 bytes; a file many times that size is none, and is not
  // read into the page.
  const LARGEST_UPLOAD = 65536;

  // Downloads are made in the page: the file's bytes as a blob, nothing sent anywhere.
  function offerDownload(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // The loader's message line names the save file; a refusal names the
  // file the player chose.
  function refusal(fileName, verdict) {
    const prefix = `${SAVE_FILE} - `;
    const message = verdict.trim();
    const reason = message.startsWith(prefix) ? message.slice(prefix.length) : message;
    return `Spielstand abgelehnt: ${fileName} - ${reason}`;
  }

  // `game` gives what the controls need of the game and its files:
  //   terminal              the xterm.js terminal
  //   showStatus(text, untilLoaded)  the status line below the buttons;
  //                         a line until the game has loaded a save
  //   read(name)            resolves to the bytes of a file, or null
  //   replace(name, bytes)  stores a file whole; resolves to true once kept
  //   remove(name)          removes a stored file; resolves to true once gone
  //   judge(bytes)          the game loader's refusal of a save, or '' when it takes it
  //   canWrite()            false while another tab plays
  function setUp(game) {
    const { terminal, showStatus } = game;
    const controls = document.getElementById('controls');
    const uploadInput = document.getElementById('upload-save');
    const focusHint = document.getElementById('focus-hint');
    const terminalBox = document.getElementById('terminal');

    async function download(name) {
      const bytes = await game.read(name);
      if (!bytes) {
        showStatus(`${name} gibt es noch nicht.`);
        return;
      }
      offerDownload(name, bytes);
      showStatus('');
    }

    // A save brought in is judged by the game's own loader first; only a
    // save the game would load replaces the stored one, in one step.
    async function upload(file) {
      if (file.size > LARGEST_UPLOAD) {
        showStatus(`${file.name}: Das ist kein Spielstand (zu groß).`);
        return;
      }
      if (!game.canWrite()) {
        showStatus('Das Spiel läuft in einem anderen Tab: dort hochladen oder hier spielen.');
        return;
      }
      let bytes;
      try {
        bytes = new Uint8Array(await file.arrayBuffer());
      } catch (error) {
        showStatus(`${file.name}: Die Datei lässt sich nicht lesen.`);
        return;
      }
      const verdict = game.judge(bytes);
      if (verdict !== '') {
        showStatus(refusal(file.name, verdict));
        return;
      }
      if (!await game.replace(SAVE_FILE, bytes)) {
        showStatus('Der Browser hat den Spielstand nicht aufbewahrt.');
        return;
      }
      showStatus(`Spielstand übernommen: "${SAVE_FILE}" wird beim nächsten Laden (L) gespielt.`, true);
    }

    async function emptyPrintout() {
      if (!await game.read(PRINTER_FILE)) {
        showStatus(`${PRINTER_FILE} gibt es noch nicht.`);
        return;
      }
      if (!game.canWrite()) {
        showStatus('Das Spiel läuft in einem anderen Tab: die Druckdatei bleibt, wie sie ist.');
        return;
      }
      if (!window.confirm(`Die Druckdatei ${PRINTER_FILE} leeren? Was darin steht, geht verloren, ` +
          'wenn es nicht heruntergeladen wurde.')) {
        showStatus('');
        return;
      }
      showStatus(await game.remove(PRINTER_FILE) ? `${PRINTER_FILE} ist jetzt leer.`
        : 'Der Browser hat die Druckdatei nicht geleert.');
    }

    document.getElementById('download-save').addEventListener('click', () => download(SAVE_FILE));
    document.getElementById('download-printout').addEventListener('click', () => download(PRINTER_FILE));
    document.getElementById('empty-printout').addEventListener('click', emptyPrintout);
    document.getElementById('upload-button').addEventListener('click', () => uploadInput.click());
    uploadInput.addEventListener('change', async () => {
      const file = uploadInput.files[0];
      uploadInput.value = '';
      if (file) await upload(file);
    });

    // The frame shows whether the game has the keyboard, and a line says
    // how to give it back.
    // A tab that does not play has no game to give the keyboard to.
    const showFocus = (focused) => {
      terminalBox.classList.toggle('has-keyboard', focused);
      focusHint.hidden = focused || !game.canWrite();
    };
    terminal.textarea.addEventListener('focus', () => showFocus(true));
    terminal.textarea.addEventListener('blur', () => showFocus(false));
    const refreshFocus = () => showFocus(document.activeElement === terminal.textarea);
    refreshFocus();

    // A click on the page's background gives the keyboard back to the game;
    // a click on a control, or one that ends a selection of text, does not.
    document.addEventListener('click', (event) => {
      if (event.target.closest('button, input, a, label, select, textarea, summary, [data-keeps-focus]')) return;
      if (String(window.getSelection()) !== '') return;
      terminal.focus();
    });

    // The game takes every key but Shift+Tab, which leads to the first of
    // the controls; Tab from the last one and Esc on any lead back.
    const reachable = () => Array.from(controls.querySelectorAll('button, input, [tabindex="0"]'))
      .filter((element) => !element.disabled && element.tabIndex >= 0 && element.offsetParent !== null);
    terminal.attachCustomKeyEventHandler((event) => {
      if (event.key !== 'Tab' || !event.shiftKey) return true;
      if (event.type === 'keydown') {
        event.preventDefault();
        const first = reachable()[0];
        if (first) first.focus();
      }
      return false;
    });
    controls.addEventListener('keydown', (event) => {
      const all = reachable();
      const leaving = (event.key === 'Tab' && !event.shiftKey && event.target === all[all.length - 1]) ||
        event.key === 'Escape';
      if (!leaving) return;
      event.preventDefault();
      terminal.focus();
    });
    // For the page, once the tab's part in the play changed.
    return { refreshFocus };
  }

  return { setUp, refusal };
})();

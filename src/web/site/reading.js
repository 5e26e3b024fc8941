// SPDX-License-Identifier: GPL-3.0-or-later
// The reading mode for screen readers and Braille displays: a switch among
// the page's controls, kept in the browser's storage, that feeds a live
// region of the page's own (role "log") with the lines the game's line mode
// writes: at each key wait the rows that changed, the prompt last, and the
// characters typed after it. xterm.js's own screen reader support stays
// off, so that nothing is spoken twice.
'use strict';

window.KorvaneReading = (function () {
  const REMEMBERED = 'korvane-vorlesemodus';
  // The log keeps the newest lines; older ones go, as a terminal's scrollback.
  const MOST_LINES = 500;
  let on = false;
  let fresh = false;
  let log = null;
  let openLine = null;  // the line the game left open: typed characters follow it

  function remembered() {
    try {
      return localStorage.getItem(REMEMBERED) === 'an';
    } catch (error) {
      return false;
    }
  }
  function remember(value) {
    try {
      if (value) localStorage.setItem(REMEMBERED, 'an');
      else localStorage.removeItem(REMEMBERED);
    } catch (error) {
      // A browser that keeps nothing starts with the mode off.
    }
  }

  function addLine(text) {
    const line = document.createElement('p');
    line.textContent = text;
    log.append(line);
    while (log.childElementCount > MOST_LINES) log.firstElementChild.remove();
    return line;
  }

  // Lines as the game writes them: the first piece continues the open line,
  // every line end ends one, the last piece stays open.
  function read(text) {
    if (!on || !log) return;
    const pieces = text.split('\n');
    const first = pieces.shift();
    if (first !== '') {
      if (openLine) openLine.append(first);
      else openLine = addLine(first);
    }
    for (const piece of pieces) openLine = piece === '' ? null : addLine(piece);
  }

  function show(value, button) {
    on = value;
    button.setAttribute('aria-pressed', String(on));
    log.hidden = !on;
    if (!on) {
      log.replaceChildren();
      openLine = null;
    }
  }

  // `wake()` lets the game show its screen again without a key: switched
  // on, the mode reads the screen the game waits on at once.
  function setUp({ wake, giveBackKeyboard }) {
    const button = document.getElementById('toggle-reading');
    log = document.getElementById('reading-log');
    show(remembered(), button);
    fresh = on;
    if (on) wake();
    button.addEventListener('click', () => {
      show(!on, button);
      remember(on);
      fresh = on;
      if (on) wake();
      giveBackKeyboard();
    });
  }

  // What the game asks: 0 off, 1 on, 2 on and to be read whole first.
  function mode() {
    if (!on) return 0;
    if (!fresh) return 1;
    fresh = false;
    return 2;
  }

  return { setUp, mode, read };
})();

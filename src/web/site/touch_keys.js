// SPDX-License-Identifier: GPL-3.0-or-later
// A row of keys under the terminal for touch screens: the keys the game's
// screens name, sent to the game as the terminal would send them, and a
// key that opens the device's own keyboard for names. Where the pointer is
// coarse the row is shown unless the player switched it off; the switch
// is remembered.
'use strict';

window.KorvaneTouchKeys = (function () {
  const REMEMBERED = 'korvane-tastenreihe';
  // Label, what the terminal sends, and the name a screen reader says.
  const KEYS = [
    [['Esc', '\x1b', 'Escape'], ['←', '\x1b[D', 'Pfeil links'], ['↑', '\x1b[A', 'Pfeil hoch'],
      ['↓', '\x1b[B', 'Pfeil runter'], ['→', '\x1b[C', 'Pfeil rechts'], ['⌫', '\x7f', 'Rückschritt'],
      ['Enter', '\r', 'Eingabe']],
    '1234567890'.split('').map((digit) => [digit, digit, digit]),
    'JNWSELBFKZ'.split('').map((letter) => [letter, letter, letter]),
    'UADPC'.split('').map((letter) => [letter, letter, letter]),
  ];

  function remembered() {
    try {
      return localStorage.getItem(REMEMBERED);
    } catch (error) {
      return null;
    }
  }
  function remember(value) {
    try {
      localStorage.setItem(REMEMBERED, value);
    } catch (error) {
      // A browser that keeps nothing shows the row as the pointer says.
    }
  }

  function key(label, send, name, press) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.setAttribute('aria-label', name);
    button.tabIndex = -1;
    // The key must not take the focus: the device's keyboard stays closed.
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('click', () => press(send));
    return button;
  }

  // `feed(text)` hands what a key sends to the game; `openKeyboard()`
  // gives the terminal the focus, which brings up the device's keyboard.
  function setUp({ feed, openKeyboard, relayout }) {
    const row = document.getElementById('key-row');
    const toggle = document.getElementById('toggle-keys');
    for (const keys of KEYS) {
      const line = document.createElement('div');
      line.className = 'key-line';
      for (const [label, send, name] of keys) line.appendChild(key(label, send, name, feed));
      row.appendChild(line);
    }
    const last = row.lastElementChild;
    const space = key('Leertaste', ' ', 'Leertaste', feed);
    space.classList.add('wide');
    last.appendChild(space);
    const keyboard = key('Tastatur', '', 'Tastatur des Geräts öffnen', () => openKeyboard());
    keyboard.classList.add('wide');
    last.appendChild(keyboard);

    const coarse = window.matchMedia('(pointer: coarse)');
    const touchAnywhere = window.matchMedia('(any-pointer: coarse)');
    const show = (shown) => {
      row.hidden = !shown;
      toggle.setAttribute('aria-pressed', String(shown));
      toggle.textContent = shown ? 'Tastenreihe ausblenden' : 'Tastenreihe einblenden';
      relayout();
    };
    const choose = () => {
      toggle.hidden = !(coarse.matches || touchAnywhere.matches);
      const choice = remembered();
      show(choice === null ? coarse.matches : choice === 'an');
    };
    toggle.addEventListener('click', () => {
      const shown = row.hidden;
      remember(shown ? 'an' : 'aus');
      show(shown);
    });
    coarse.addEventListener('change', choose);
    choose();
  }

  return { setUp };
})();

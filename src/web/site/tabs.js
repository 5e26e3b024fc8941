// SPDX-License-Identifier: GPL-3.0-or-later
// One tab of the page plays; the others know it. Where the page is a secure
// context (https, localhost) the browser's Web Locks decide: the tab that
// holds the lock plays, and a tab that takes over steals it. Elsewhere the
// tabs tell each other over a BroadcastChannel, with the same behaviour.
'use strict';

window.KorvaneTabs = (function () {
  const NAME = 'korvane-spiel';
  // How long a tab waits for another one to answer that it plays.
  const ANSWER_MS = 400;

  // The lock as a promise that is never resolved while the page lives.
  const holdForever = () => new Promise(() => {});

  function withLocks(locks, events) {
    let playing = false;
    const hold = (options) => locks.request(NAME, options, (lock) => {
      if (!lock) {
        events.elsewhere();
        return null;
      }
      playing = true;
      events.playing();
      return holdForever();
    }).catch(() => {
      // The lock was stolen: another tab plays now. A request that failed
      // before it held the lock (a browser that refuses locks to this
      // page) leaves the page to play as one without them.
      if (!playing) {
        playing = true;
        events.playing();
        return;
      }
      playing = false;
      events.takenOver();
    });
    return {
      claim: () => hold({ ifAvailable: true }),
      takeOver: () => hold({ steal: true }),
    };
  }

  function withChannel(events) {
    const channel = new BroadcastChannel(NAME);
    const self = `${Date.now()}-${Math.random().toString(36).slice(2)}`;
    // 'waiting' while asking, then 'playing', 'elsewhere' or 'stopped'.
    let state = 'waiting';
    let since = 0;
    let answered = null;
    const post = (kind) => channel.postMessage({ kind, from: self, since });
    const start = () => {
      state = 'playing';
      events.playing();
    };
    channel.onmessage = ({ data }) => {
      if (!data || data.from === self) return;
      if (data.kind === 'who' && (state === 'playing' || state === 'taking')) post('here');
      // Two tabs asking at once: the one that asked first plays.
      if (data.kind === 'who' && state === 'waiting' &&
          (since < data.since || (since === data.since && self < data.from))) post('here');
      if (data.kind === 'here' && state === 'waiting' && answered) answered();
      if (data.kind === 'take' && state === 'playing') {
        state = 'stopped';
        post('gone');
        events.takenOver();
      }
      if (data.kind === 'gone' && answered) answered();
    };
    const ask = (kind) => new Promise((resolve) => {
      const timer = setTimeout(() => {
        answered = null;
        resolve(false);
      }, ANSWER_MS);
      answered = () => {
        clearTimeout(timer);
        answered = null;
        resolve(true);
      };
      post(kind);
    });
    return {
      async claim() {
        since = Date.now();
        if (await ask('who')) {
          state = 'elsewhere';
          events.elsewhere();
        } else {
          start();
        }
      },
      async takeOver() {
        state = 'taking';
        await ask('take');
        start();
      },
    };
  }

  // `events`: playing() once this tab plays, elsewhere() when another tab
  // does, takenOver() when another tab took the game from this one.
  function arrange(events) {
    if (window.isSecureContext && navigator.locks) return withLocks(navigator.locks, events);
    if (window.BroadcastChannel) return withChannel(events);
    return { claim: async () => events.playing(), takeOver: async () => events.playing() };
  }

  return { arrange };
})();

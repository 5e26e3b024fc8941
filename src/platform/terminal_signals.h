// SPDX-License-Identifier: GPL-3.0-or-later
// The signals the terminal console answers: Ctrl-C, Ctrl-\, SIGTERM and SIGHUP end
// the program, Ctrl-Z suspends it, a crash gives the terminal back first. A
// printer whose reader went away (SIGPIPE) or a file size limit (SIGXFSZ)
// never ends it: the write fails instead, and the game goes on. A game in a
// background job is stopped at the terminal as usual, but not any more once
// it is to end.
#pragma once

#include <termios.h>

#include <array>
#include <csignal>
#include <vector>

namespace korvane {

// Installs the handlers for as long as it lives and puts the previous ones
// back afterwards. The handlers of the ending signals and of Ctrl-Z only note
// the signal; the key wait and the pause act on it. A crash signal, real or
// sent from outside, gives the terminal back and then ends the program as
// that signal does by default. A continue after a stop from outside is noted
// too, so that the terminal can be taken back.
class TerminalSignalHandlers {
public:
    TerminalSignalHandlers();
    ~TerminalSignalHandlers();
    TerminalSignalHandlers(const TerminalSignalHandlers&) = delete;
    TerminalSignalHandlers& operator=(const TerminalSignalHandlers&) = delete;

    // Every signal whose default would end the program without a word ends
    // it through the key wait, with the terminal given back: the keys and
    // the usual kill signals, and the timers, user signals and limits that
    // nothing in the game sends itself (and the real-time signals, whose
    // numbers are known only when the program runs). Ctrl-Z (SIGTSTP)
    // suspends it.
    static constexpr std::array<int, 14> kNoted = {SIGINT,  SIGQUIT,   SIGTERM, SIGHUP, SIGTSTP, SIGUSR1, SIGUSR2,
                                                   SIGALRM, SIGVTALRM, SIGPROF, SIGIO,  SIGPWR,  SIGXCPU, SIGSTKFLT};
    // Signals of a fault in the program itself.
    static constexpr std::array<int, 7> kFatal = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

private:
    static constexpr std::array<int, 2> kIgnored = {SIGPIPE, SIGXFSZ};
    // Stop a background job at the terminal until an ending signal comes.
    static constexpr std::array<int, 2> kJobControl = {SIGTTOU, SIGTTIN};
    std::array<struct sigaction, kNoted.size()> previousNoted_{};
    std::array<struct sigaction, kFatal.size()> previousFatal_{};
    std::array<struct sigaction, kIgnored.size()> previousIgnored_{};
    std::array<struct sigaction, kJobControl.size()> previousJobControl_{};
    // The real-time signals, SIGRTMIN to SIGRTMAX, noted like kNoted.
    std::vector<struct sigaction> previousRealTime_;
    struct sigaction previousContinue_ {};
};

// The modes a crash gives back to the terminal besides ending curses: the
// line mode, which sets the modes itself, notes them here while it runs.
void rememberModesForCrash(int terminal, const struct termios& modes);
void forgetModesForCrash();

// The noted signal that waits to be acted on, 0 for none: an ending signal
// (it stays noted) or SIGTSTP (taken, so that it is acted on once).
int takePendingSignal();

// The ending signal noted so far, 0 for none; leaves it noted.
int pendingEndSignal();

// Whether the program was continued (SIGCONT) since the last call: after a
// stop it did not make itself, the terminal may have other modes and other
// text on it.
bool takeContinued();

// Stops the program for Ctrl-Z as the shell expects, with the default
// action of SIGTSTP, and returns once the shell continues it (that
// continue is taken). The terminal is given back before.
void stopUntilContinued();

// Whether a noted signal or a continue waits to be acted on.
bool signalWaiting();

// The signals a wait must not miss: the noted ones, the continue and a new
// window size. Held off (blocked) from the look at signalWaiting() until the
// wait itself lets them in, they end that wait even when they come between
// the two.
sigset_t signalsAWaitMustSee();

}  // namespace korvane

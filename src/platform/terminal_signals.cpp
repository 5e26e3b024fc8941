// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal_signals.h"

#include <curses.h>

namespace korvane {
namespace {

// The signal noted by the handler. It belongs to the process, not to the
// game: the operating system delivers signals to the process as a whole.
volatile std::sig_atomic_t pendingSignal = 0;
volatile std::sig_atomic_t continued = 0;
// The terminal's own modes while the line mode runs (crashModesSet), for
// the crash handler. Written only while no crash can be handled at once.
struct termios crashModes {};
int crashTerminal = -1;
volatile std::sig_atomic_t crashModesSet = 0;

// From now on the terminal is only given back: a game in a background job
// would be stopped again by every change of the terminal's modes (SIGTTOU)
// and every read (SIGTTIN), and an ending signal would never end it. With
// both ignored the changes go through and a read fails at once.
void stopNoMoreForTheTerminal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGTTOU, &ignore, nullptr);
    sigaction(SIGTTIN, &ignore, nullptr);
}

// Only notes the signal. Ctrl-Z never hides an ending signal that waits.
extern "C" void noteSignal(int signal) {
    if (signal != SIGTSTP) stopNoMoreForTheTerminal();
    if (signal != SIGTSTP || pendingSignal == 0) pendingSignal = signal;
}

// A crash: the program is lost, but the player's terminal need not be. The
// handler is reset to the default on entry and the signal stays blocked while
// it runs; raised once more, it ends the program with its default action as
// soon as the handler returns, also when it was sent from outside and no
// fault would repeat.
extern "C" void restoreTerminalOnCrash(int signal) {
    stopNoMoreForTheTerminal();
    if (crashModesSet != 0) tcsetattr(crashTerminal, TCSANOW, &crashModes);
    endwin();
    raise(signal);
}

extern "C" void noteContinue(int) { continued = 1; }

sigset_t notedSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : TerminalSignalHandlers::kNoted) sigaddset(&set, signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&set, signal);
    return set;
}

}  // namespace

TerminalSignalHandlers::TerminalSignalHandlers() {
    pendingSignal = 0;
    struct sigaction note {};
    note.sa_handler = noteSignal;
    note.sa_mask = notedSet();
    // No SA_RESTART: the blocking key read must return with EINTR.
    note.sa_flags = 0;
    // Only a signal with its default action: one the caller ignores
    // (nohup, a background job) stays ignored, and one that has a handler
    // already (a profiler's timer, a watchdog) keeps it.
    const auto noteIfDefault = [&note](int signal, struct sigaction& previous) {
        sigaction(signal, nullptr, &previous);
        const bool byDefault = (previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_DFL;
        if (byDefault) sigaction(signal, &note, nullptr);
    };
    for (size_t i = 0; i < kNoted.size(); ++i) noteIfDefault(kNoted[i], previousNoted_[i]);
    previousRealTime_.resize(static_cast<size_t>(SIGRTMAX - SIGRTMIN + 1));
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        noteIfDefault(signal, previousRealTime_[static_cast<size_t>(signal - SIGRTMIN)]);
    }

    struct sigaction crash {};
    crash.sa_handler = restoreTerminalOnCrash;
    sigemptyset(&crash.sa_mask);
    crash.sa_flags = SA_RESETHAND;
    for (size_t i = 0; i < kFatal.size(); ++i) sigaction(kFatal[i], &crash, &previousFatal_[i]);

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (size_t i = 0; i < kIgnored.size(); ++i) sigaction(kIgnored[i], &ignore, &previousIgnored_[i]);
    for (size_t i = 0; i < kJobControl.size(); ++i) sigaction(kJobControl[i], nullptr, &previousJobControl_[i]);

    continued = 0;
    struct sigaction resume {};
    resume.sa_handler = noteContinue;
    sigemptyset(&resume.sa_mask);
    resume.sa_flags = 0;  // the key wait returns and takes the terminal back
    sigaction(SIGCONT, &resume, &previousContinue_);
}

TerminalSignalHandlers::~TerminalSignalHandlers() {
    sigaction(SIGCONT, &previousContinue_, nullptr);
    for (size_t i = 0; i < kJobControl.size(); ++i) sigaction(kJobControl[i], &previousJobControl_[i], nullptr);
    for (size_t i = 0; i < kIgnored.size(); ++i) sigaction(kIgnored[i], &previousIgnored_[i], nullptr);
    for (size_t i = 0; i < kFatal.size(); ++i) sigaction(kFatal[i], &previousFatal_[i], nullptr);
    for (size_t i = 0; i < kNoted.size(); ++i) sigaction(kNoted[i], &previousNoted_[i], nullptr);
    for (size_t i = 0; i < previousRealTime_.size(); ++i) {
        sigaction(SIGRTMIN + static_cast<int>(i), &previousRealTime_[i], nullptr);
    }
}

void rememberModesForCrash(int terminal, const struct termios& modes) {
    crashModesSet = 0;
    crashModes = modes;
    crashTerminal = terminal;
    crashModesSet = 1;
}

void forgetModesForCrash() { crashModesSet = 0; }

int takePendingSignal() {
    // Nothing noted, as between any two battle lines: no need to hold the
    // signals off to look. A signal that comes just after is seen next time.
    if (pendingSignal == 0) return 0;
    const sigset_t set = notedSet();
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &set, &previous);
    const int signal = pendingSignal;
    if (signal == SIGTSTP) pendingSignal = 0;
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return signal;
}

int pendingEndSignal() {
    const int signal = pendingSignal;
    return signal == SIGTSTP ? 0 : signal;
}

bool signalWaiting() { return pendingSignal != 0 || continued != 0; }

sigset_t signalsAWaitMustSee() {
    sigset_t set = notedSet();
    sigaddset(&set, SIGCONT);
    sigaddset(&set, SIGWINCH);
    return set;
}

bool takeContinued() {
    if (continued == 0) return false;
    continued = 0;
    return true;
}

void stopUntilContinued() {
    struct sigaction standard {};
    struct sigaction ours {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(SIGTSTP, &standard, &ours);
    raise(SIGTSTP);  // the program stops here until the shell continues it
    sigaction(SIGTSTP, &ours, nullptr);
    takeContinued();  // this continue is the one waited for here
}

}  // namespace korvane

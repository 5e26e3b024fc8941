// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/line_console.h"

#include <poll.h>
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/battle_pause.h"
#include "platform/line_terminal_modes.h"
#include "platform/terminal_console.h"
#include "platform/terminal_signals.h"

namespace korvane {

LineConsole::LineConsole(int input, int output, bool utf8, LineTerminalModes& modes)
    : input_(input), output_(output), modes_(modes), lines_(utf8), keys_(utf8) {}

void LineConsole::send() {
    size_t done = 0;
    while (done < out_.size()) {
        const ssize_t written = write(output_, out_.data() + done, out_.size() - done);
        if (written > 0) {
            done += static_cast<size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) {
            // A Ctrl-C while the output is held up (a pipe nobody reads) ends the game.
            if (pendingEndSignal() != 0) throw TerminalSignal{pendingEndSignal()};
            continue;
        }
        if (written < 0 && errno == EAGAIN) {
            pollfd ready{output_, POLLOUT, 0};
            poll(&ready, 1, -1);
            continue;
        }
        // The terminal or the pipe's reader is gone: nobody follows the game any more.
        throw TerminalLost{};
    }
    out_.clear();
}

void LineConsole::suspend() {
    lines_.endLine(out_);
    send();
    takeContinued();
    modes_.giveBack();
    // As on the screen: a game started by a script may have been stopped
    // already by giving the terminal back, and continued since.
    if (!takeContinued()) {
        struct sigaction standard {};
        struct sigaction ours {};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        sigaction(SIGTSTP, &standard, &ours);
        raise(SIGTSTP);  // the program stops here until the shell continues it
        sigaction(SIGTSTP, &ours, nullptr);
        takeContinued();
    }
    modes_.takeAgain();
    // The shell has written meanwhile: the screen is written again whole.
    lines_.forget();
}

void LineConsole::handlePendingSignal() {
    for (;;) {
        if (takeContinued()) {
            // Stopped and continued from outside: the shell may have set its
            // own modes and written its own lines.
            modes_.takeAgain();
            lines_.endLine(out_);
            lines_.forget();
        }
        const int signal = takePendingSignal();
        if (signal == 0) return;
        if (signal != SIGTSTP) throw TerminalSignal{signal};
        suspend();
    }
}

bool LineConsole::readKeyboard() {
    // As the screen's key wait: the signals are held off from the look at
    // their flags until pselect lets them in and waits in one step.
    const sigset_t held = signalsAWaitMustSee();
    sigset_t open;
    sigprocmask(SIG_BLOCK, &held, &open);
    bool read = false;
    if (!signalWaiting()) {
        fd_set keyboard;
        FD_ZERO(&keyboard);
        FD_SET(input_, &keyboard);
        const int ready = pselect(input_ + 1, &keyboard, nullptr, nullptr, nullptr, &open);
        if (ready < 0 && errno != EINTR) {
            sigprocmask(SIG_SETMASK, &open, nullptr);
            throw TerminalLost{};
        }
        read = ready > 0;
    }
    sigprocmask(SIG_SETMASK, &open, nullptr);
    if (!read) return false;
    uint8_t bytes[256];
    const ssize_t count = ::read(input_, bytes, sizeof bytes);
    if (count > 0) {
        keys_.take(bytes, static_cast<size_t>(count));
        return true;
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return false;
    // The end of the input or an error: the terminal is gone. A game that
    // is to end anyway ends for its signal.
    if (pendingEndSignal() != 0) return false;
    throw TerminalLost{};
}

int LineConsole::waitForKey() {
    for (;;) {
        handlePendingSignal();
        // A newline sent with the key before it: Enter where the game took
        // that key as a character of a line (or ignored it), else dropped.
        if (keys_.holdsNewline()) {
            if (lastKey_ >= 0 && lastKey_ < 256 && lines_.showsAtMostTyped(screen(), static_cast<uint8_t>(lastKey_))) {
                lastKey_ = keys_.takeNewline();
                return lastKey_;
            }
            keys_.dropNewline();
        }
        if (lines_.atKeyWait(screen(), out_)) send();
        const int code = keys_.next();
        if (code >= 0) {
            lastKey_ = code;
            return code;
        }
        readKeyboard();
    }
}

void LineConsole::discardTypedKeys() {
    tcflush(input_, TCIFLUSH);
    keys_.discard();
}

void LineConsole::pause() {
    handlePendingSignal();
    if (lines_.atPause(screen(), out_)) send();
    sleepBattlePause(1);
    handlePendingSignal();
}

void LineConsole::finish() {
    lines_.atKeyWait(screen(), out_);
    lines_.endLine(out_);
    send();
}

void LineConsole::endLineAtExit() {
    out_.clear();
    lines_.endLine(out_);
    if (!out_.empty()) (void)!write(output_, out_.data(), out_.size());
    out_.clear();
}

}  // namespace korvane

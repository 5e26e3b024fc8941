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
        if (written < 0 && (errno == EINTR || errno == EAGAIN)) {
            // A non-blocking output that is full waits until it takes more.
            if (errno == EAGAIN) {
                pollfd ready{output_, POLLOUT, 0};
                poll(&ready, 1, -1);
            }
            // A Ctrl-C while the output is held up (a pipe nobody reads) ends the
            // game, whether it broke off the write or the wait for room.
            if (pendingEndSignal() != 0) throw TerminalSignal{pendingEndSignal()};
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
    if (!takeContinued()) stopUntilContinued();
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

void LineConsole::decideHeldNewline() {
    if (!keys_.holdsNewline()) return;
    const int key = keys_.keyBeforeNewline();
    enterDecided_ = key >= 0 && key < 256 && lines_.showsAtMostTyped(screen(), static_cast<uint8_t>(key));
    keys_.dropNewline();
}

bool LineConsole::showChanges(ShowMoment moment) {
    handlePendingSignal();
    decideHeldNewline();
    const bool wrote =
        moment == ShowMoment::KeyWait ? lines_.atKeyWait(screen(), out_) : lines_.atPause(screen(), out_);
    if (wrote) send();
    return wrote;
}

bool LineConsole::takeHeldKeys(KeyQueue& keys) {
    decideHeldNewline();
    if (!enterDecided_) return false;
    enterDecided_ = false;
    keys.push_back(KeyCodes::character(KEY_ENTER));
    return true;
}

void LineConsole::sleepFor(int milliseconds) {
    sleepMilliseconds(milliseconds);
    handlePendingSignal();
}

void LineConsole::readKeys(KeyQueue& keys) {
    // As the screen's key wait: the signals are held off from the look at
    // their flags until pselect lets them in and waits in one step.
    const sigset_t held = signalsAWaitMustSee();
    sigset_t open;
    sigprocmask(SIG_BLOCK, &held, &open);
    int ready = 0;
    if (!signalWaiting()) {
        fd_set keyboard;
        FD_ZERO(&keyboard);
        FD_SET(input_, &keyboard);
        ready = pselect(input_ + 1, &keyboard, nullptr, nullptr, nullptr, &open);
    }
    const int waitError = errno;
    sigprocmask(SIG_SETMASK, &open, nullptr);
    if (ready < 0 && waitError != EINTR) throw TerminalLost{};
    if (ready <= 0) return;  // a signal, acted on before the next writing
    uint8_t bytes[256];
    const ssize_t count = read(input_, bytes, sizeof bytes);
    if (count > 0) {
        keys_.take(bytes, static_cast<size_t>(count), keys);
        return;
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
    // The end of the input or an error: the terminal is gone. A game that
    // is to end anyway ends for its signal.
    if (pendingEndSignal() != 0) return;
    throw TerminalLost{};
}

void LineConsole::dropTypedInput() {
    tcflush(input_, TCIFLUSH);
    keys_.discard();
    enterDecided_ = false;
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/line_terminal_modes.h"

#include "platform/terminal_signals.h"

namespace korvane {

LineTerminalModes::LineTerminalModes(int terminal) : terminal_(terminal) {
    if (tcgetattr(terminal_, &noted_) != 0) return;
    ours_ = noted_;
    // Single keys without echo: the game writes what it echoes itself.
    ours_.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    ours_.c_lflag |= ISIG;
    // Ctrl-S and Ctrl-Q are keys like any other, and a carriage return
    // arrives as it was typed.
    ours_.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF | ICRNL | INLCR | IGNCR));
    ours_.c_cc[VMIN] = 1;
    ours_.c_cc[VTIME] = 0;
    rememberModesForCrash(terminal_, noted_);
    taken_ = true;
    takeAgain();
}

LineTerminalModes::~LineTerminalModes() {
    if (!taken_) return;
    giveBack();
    forgetModesForCrash();
}

void LineTerminalModes::giveBack() {
    if (taken_) tcsetattr(terminal_, TCSADRAIN, &noted_);
}

void LineTerminalModes::takeAgain() {
    if (taken_) tcsetattr(terminal_, TCSADRAIN, &ours_);
}

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard modes of the line mode: every key reaches the game at once and
// unechoed, Ctrl-C and Ctrl-Z stay signals, and the output is left as the
// terminal has it (its own line ends).
#pragma once

#include <termios.h>

namespace korvane {

// Notes the terminal's modes and sets the line mode's for as long as it
// lives; gives the noted ones back when it ends, also after a crash signal.
class LineTerminalModes {
public:
    explicit LineTerminalModes(int terminal);
    ~LineTerminalModes();
    LineTerminalModes(const LineTerminalModes&) = delete;
    LineTerminalModes& operator=(const LineTerminalModes&) = delete;

    // Whether the modes could be read: a terminal whose modes cannot be read
    // or set cannot give single keys.
    bool taken() const { return taken_; }
    // The noted modes back (before Ctrl-Z stops the game) ...
    void giveBack();
    // ... and the line mode's again (when it is continued).
    void takeAgain();

private:
    int terminal_;
    bool taken_ = false;
    struct termios noted_ {};
    struct termios ours_ {};
};

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the program has a terminal it can draw on, asked before anything
// is written to it.
#pragma once

#include <string>

namespace korvane {

// How the program can use the terminal it was started on.
enum class TerminalUse {
    Screen,  // the screen drawn with curses
    Lines,   // the line mode: the terminal cannot place the cursor
    None,    // no terminal to play on
};

struct TerminalCheck {
    TerminalUse use = TerminalUse::None;
    // For None: what is missing, as German words that complete a sentence.
    std::string missing;
};

// Screen when standard input and standard output are a terminal whose type
// (TERM) can clear the screen and place the cursor; Lines when standard
// input is a terminal whose type cannot (TERM=dumb), whatever the output is
// (a pipe to a speech program serves); otherwise None and what is missing.
TerminalCheck checkTerminal();

}  // namespace korvane

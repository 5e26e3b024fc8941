// SPDX-License-Identifier: GPL-3.0-or-later
// How a program on the terminal ends, the same in the screen and the line mode.
#pragma once

#include <functional>
#include <string>

namespace korvane {

constexpr int EXIT_TERMINAL_LOST = 1;
constexpr int EXIT_FATAL_ERROR = 70;

// Runs `run` and returns the program's exit status: its own, 128 + the
// signal that ended it (TerminalSignal), EXIT_TERMINAL_LOST when the
// terminal went away, or EXIT_FATAL_ERROR for an error, whose words go to
// `fatal` for the error output once the terminal is given back.
int runToAnEnd(const std::function<int()>& run, std::string& fatal);

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// The real terminal: runs a program on an ncursesw console and gives the
// terminal back intact however the program ends.
#pragma once

#include <functional>

#include "core/console.h"

namespace korvane {

// Without a terminal on standard input and output writes one line naming
// `programName` and what is missing on the error output, and returns 1.
// Where the terminal's type cannot place the cursor (TERM=dumb), runs the
// program in the line mode (runInLines). Otherwise starts the terminal
// console, runs `program` with it and restores the
// terminal afterwards: after a normal end, after Ctrl-C, SIGTERM or SIGHUP
// (noticed while the program waits for a key or pauses) and after a fatal
// error. Returns the program's exit status, or the status for the signal or
// error that ended it.
int runInTerminal(const char* programName, const std::function<int(Console&)>& program);

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// The line mode on a terminal that cannot place the cursor.
#pragma once

#include <functional>

#include "core/console.h"

namespace korvane {

// Runs `program` on a LineConsole over standard input and output and gives
// the terminal its modes back however it ends (normal end, Ctrl-C, SIGTERM,
// SIGHUP, a fatal error). Returns the exit status as runInTerminal does.
int runInLines(const std::function<int(Console&)>& program, bool utf8);

}  // namespace korvane

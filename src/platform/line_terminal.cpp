// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/line_terminal.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/line_console.h"
#include "platform/line_terminal_modes.h"
#include "platform/program_ending.h"
#include "platform/terminal_signals.h"

namespace korvane {

// Sets up signal handlers, then terminal modes, then the console, and runs the game through
// runToAnEnd. The inner block ends before the error text is printed, so the text meets a terminal
// that has its own modes back.
int runInLines(const std::function<int(Console&)>& program, bool utf8) {
    TerminalSignalHandlers signals;
    std::string fatal;
    int status = 0;
    {
        LineTerminalModes modes(STDIN_FILENO);
        LineConsole console(STDIN_FILENO, STDOUT_FILENO, utf8, modes);
        status = runToAnEnd(
            [&] {
                int result = program(console);
                console.finish();
                // An end signal still pending after a normal return overrides the program's own
                // result: SIGINT (2) gives 130.
                if (pendingEndSignal() != 0) result = 128 + pendingEndSignal();
                return result;
            },
            fatal);
        // Whatever ended the game: the line left open ends.
        console.endLineAtExit();
    }
    if (!fatal.empty()) std::fprintf(stderr, "Programmfehler: %s\n", fatal.c_str());
    return status;
}

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_ending.h"

#include <exception>

#include "platform/terminal_console.h"

namespace korvane {

// Turns a return or an exception from `run` into one exit status; a signal or a lost terminal
// leaves `fatal` untouched, so the caller has no error to print.
int runToAnEnd(const std::function<int()>& run, std::string& fatal) {
    try {
        return run();
    } catch (const TerminalSignal& ended) {
        return 128 + ended.signal;
    } catch (const TerminalLost&) {
        return EXIT_TERMINAL_LOST;
    } catch (const std::exception& error) {
        fatal = error.what();
    } catch (...) {
        fatal = "unbekannte Ausnahme";
    }
    return EXIT_FATAL_ERROR;
}

}  // namespace korvane

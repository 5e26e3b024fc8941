// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal_check.h"

#include <unistd.h>

#include <cstdlib>
#include <utility>

// In a file of its own: <term.h> defines a macro for every terminal
// capability (lines, columns, clear_screen, ...).
#include <curses.h>
#include <term.h>

namespace korvane {
namespace {

bool hasCapability(const char* name) {
    const char* value = tigetstr(name);
    return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

TerminalCheck none(std::string missing) { return {TerminalUse::None, std::move(missing)}; }

}  // namespace

TerminalCheck checkTerminal() {
    if (isatty(STDIN_FILENO) == 0) return none("die Eingabe ist kein Terminal");
    const bool outputIsTerminal = isatty(STDOUT_FILENO) != 0;
    const char* name = std::getenv("TERM");
    if (name == nullptr || *name == '\0') {
        return none(outputIsTerminal ? "TERM ist nicht gesetzt" : "die Ausgabe ist kein Terminal");
    }
    // Reads the terminal's description only; nothing goes to the terminal.
    int error = 0;
    if (setupterm(name, STDOUT_FILENO, &error) != OK) {
        return none(outputIsTerminal ? std::string("die Terminalart TERM=") + name + " ist unbekannt"
                                     : "die Ausgabe ist kein Terminal");
    }
    const bool drawable = hasCapability("clear") && hasCapability("cup");
    del_curterm(cur_term);
    if (!drawable) return {TerminalUse::Lines, ""};
    if (!outputIsTerminal) return none("die Ausgabe ist kein Terminal");
    return {TerminalUse::Screen, ""};
}

}  // namespace korvane

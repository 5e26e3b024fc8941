// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal_check.h"

#include <unistd.h>

#include <cstdlib>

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

}  // namespace

std::string missingTerminal() {
    if (isatty(STDIN_FILENO) == 0) return "die Eingabe ist kein Terminal";
    if (isatty(STDOUT_FILENO) == 0) return "die Ausgabe ist kein Terminal";
    const char* name = std::getenv("TERM");
    if (name == nullptr || *name == '\0') return "TERM ist nicht gesetzt";
    // Reads the terminal's description only; nothing goes to the terminal.
    int error = 0;
    if (setupterm(name, STDOUT_FILENO, &error) != OK) return std::string("die Terminalart TERM=") + name + " ist unbekannt";
    const bool drawable = hasCapability("clear") && hasCapability("cup");
    del_curterm(cur_term);
    if (!drawable) return std::string("die Terminalart TERM=") + name + " kann den Cursor nicht setzen";
    return "";
}

}  // namespace korvane

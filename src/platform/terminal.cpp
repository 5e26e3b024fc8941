// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/line_terminal.h"
#include "platform/program_ending.h"
#include "platform/terminal_check.h"
#include "platform/terminal_console.h"
#include "platform/terminal_signals.h"

// After the game's headers: curses defines KEY_ENTER and KEY_BACKSPACE as macros.
#include <curses.h>

namespace korvane {
namespace {

// One line on the error output, written instead of anything on the terminal.
int refuseWithout(const char* programName, const std::string& missing) {
    std::fprintf(stderr, "%s braucht ein Terminal mit mindestens 80 x 25 Zeichen an Ein- und Ausgabe (UTF-8 empfohlen): %s.\n",
                 programName, missing.c_str());
    return EXIT_TERMINAL_LOST;
}

// Ctrl-S and Ctrl-Q are keys like any other while the game runs: as flow
// control they would freeze the output until Ctrl-Q, and the game would
// look hung. endwin gives the terminal its own setting back.
void allowAllControlKeys() {
    struct termios modes {};
    if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
    modes.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF));
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();  // and a resume after Ctrl-Z turns it off again
}

}  // namespace

int runInTerminal(const char* programName, const std::function<int(Console&)>& program) {
    std::setlocale(LC_ALL, "");
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    // Without a terminal the program says so and ends, before curses writes
    // a single control code. A terminal that cannot place the cursor gets
    // the line mode.
    const TerminalCheck terminal = checkTerminal();
    if (terminal.use == TerminalUse::None) return refuseWithout(programName, terminal.missing);
    if (terminal.use == TerminalUse::Lines) return runInLines(program, utf8);

    // Before the terminal is taken over, so that ncurses installs no
    // handlers of its own for these signals.
    TerminalSignalHandlers signals;

    // The window's real size counts, now and after every resize: LINES or
    // COLUMNS left in the environment by a shell's start-up files would fix
    // ncurses to a size the window may not have, and the notice to make the
    // window bigger would never go away.
    // Only where the terminal tells its size: a line that reports none is
    // told it this way.
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        unsetenv("LINES");
        unsetenv("COLUMNS");
    }
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) return refuseWithout(programName, "das Terminal kann nicht angesteuert werden");
    set_term(screen);
    cbreak();  // not raw: Ctrl-C and Ctrl-Z stay signals
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    set_escdelay(25);  // Esc answers at once
    // No look at the keyboard in the middle of a drawing: each refresh is
    // then one write instead of a few small ones with a poll between them,
    // and the drawings of a battle are a few bytes each anyway.
    typeahead(-1);
    allowAllControlKeys();
    // Until its first endwin, ncurses takes itself for a program that
    // drives the terminal bit by bit and writes out what it has after every
    // cursor move: a battle step that changes two places on its line would
    // reach the terminal in three writes. Once given back and taken again,
    // each refresh is one write. Taken again at once, so that no key typed
    // meanwhile is echoed by the terminal in its own mode.
    endwin();
    doupdate();

    std::string fatal;
    const int status = runToAnEnd(
        [&] {
            TerminalConsole console(utf8);
            int result = program(console);
            // The program's last step (its cleared screen) reaches the terminal.
            console.showLastScreen();
            if (pendingEndSignal() != 0) result = 128 + pendingEndSignal();
            return result;
        },
        fatal);

    curs_set(1);
    endwin();
    delscreen(screen);
    if (!fatal.empty()) std::fprintf(stderr, "Programmfehler: %s\n", fatal.c_str());
    return status;
}

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// A small program that exercises the terminal layer alone, for the
// real-terminal tests: umlauts and the block glyph on screen, key codes as
// the game receives them, the hidden cursor, the battle pause, a fatal error.
//
// Keys: q ends normally (status 0), c shows the cursor, h hides it again,
// p runs 500 battle pauses, g shows all 256 glyphs in rows of 32 (each row
// between bars), B fights a battle of 150 steps drawn as the game draws it,
// d prints 200 000 bytes to KORVANE.PRN as the game prints, x throws an
// error that nothing catches, a aborts, s touches memory that is not there.
// After B the screen as the program holds it is written to probe_screen.txt
// in the working directory, for the test to compare with what the terminal
// shows.
// Every other key is echoed and its code shown.
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/file_printer.h"
#include "platform/terminal.h"

namespace {

// The attack report, the announcement and a battle line whose counts run
// down from three digits to one, as the arrival of a fleet shows them: two
// pauses, two rows up, the line again. The attacker loses every third step.
void fightBattle(korvane::Console& console) {
    console.clearScreen();
    console.printText("\n                                     Jahr 3\n");
    console.printText("\n Jörg greift Ming im Planetensystem Nr.7\n\n mit 120 Raumschiffen an.\n");
    console.printText("\n Es stehen 100 Raumer zur Verteidigung bereit.\n");
    console.printText("\n\n Es kommt zu einer Raumschlacht!\n\n\n");
    int attackers = 120;
    int defenders = 100;
    for (int step = 0; attackers > 0 && defenders > 0; ++step) {
        const bool attackerLost = step % 3 == 0;
        if (attackerLost) {
            --attackers;
        } else {
            --defenders;
        }
        console.pause();
        console.pause();
        for (int i = 0; i < 2; ++i) console.moveCursor(1, console.cursorRow() - 1);
        if (attackerLost) {
            console.print("\n %s: %d*    %s: %d   \n", "J\x94rg", attackers, "Ming", defenders);
        } else {
            console.print("\n %s: %d     %s: %d*  \n", "J\x94rg", attackers, "Ming", defenders);
        }
    }
    console.printText("\n Schlacht fertig\n");
}

void writeScreen(const korvane::Console& console) {
    std::ofstream("probe_screen.txt", std::ios::trunc) << console.screen().text();
}

}  // namespace

int main() {
    return korvane::runInTerminal("terminal_probe", [](korvane::Console& console) {
        korvane::FilePrinter printer;
        console.clearScreen();
        console.setCursorVisible(false);
        console.printText("\n Prüfbild: Größe über Äpfel, Öl und Übermaß");
        console.printText("\n Block: ");
        for (int i = 0; i < 3; ++i) console.putGlyph(219);
        console.printText("\n Taste drücken (q beendet):\n");
        for (;;) {
            const int key = console.readKeyEcho();
            const bool scan = console.lastKeyWasScanCode();
            if (!scan && key == 'q') return 0;
            if (!scan && key == 'x') throw std::runtime_error("Probe: absichtlicher Fehler");
            if (!scan && key == 'a') std::abort();
            if (!scan && key == 's') *static_cast<volatile int*>(nullptr) = 0;
            if (!scan && key == 'd') {
                for (int i = 0; i < 200'000; ++i) printer.send(static_cast<uint8_t>('0' + i % 10));
                printer.flush();
                console.printText(" Gedruckt");
            }
            if (!scan && key == 'c') console.setCursorVisible(true);
            if (!scan && key == 'h') console.setCursorVisible(false);
            if (!scan && key == 'g') {
                console.clearScreen();
                for (int code = 0; code < 256; ++code) {
                    if (code % 32 == 0) console.putChar('|');
                    console.putGlyph(static_cast<uint8_t>(code));
                    if (code % 32 == 31) console.printText("|\n");
                }
            }
            if (!scan && key == 'B') {
                fightBattle(console);
                writeScreen(console);
                continue;
            }
            if (!scan && key == 'p') {
                for (int i = 0; i < 500; ++i) console.pause();
                console.printText(" Pausen fertig");
            }
            console.print(" Code %d%s\n", key, scan ? " (Scan)" : "");
        }
    });
}

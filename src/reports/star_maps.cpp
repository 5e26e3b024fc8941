// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/star_maps.h"

#include <cstdint>

#include "core/game.h"
#include "core/input.h"
#include "core/printer_helpers.h"
#include "core/star_grid.h"

namespace korvane {
namespace {

// True when the printer is ready; otherwise the players choose between
// another test (0) and giving up (1).
bool awaitPrinter(Game& game, int count) {
    while (!printerReady(game)) {
        if (count == 0) return false;
        game.console.print("\n Mit dem Drucker stimmt etwas nicht,");
        game.console.print("\n drücken Sie bitte 0 für weiter oder 1 für Abbruch!\n");
        if (readKeyFrom(game, "01") == '1') return false;
    }
    return true;
}

// One copy: column y = 0 at the top, rows x = 0..19 across, four characters
// a cell, every line followed by two line ends.
void printOneMap(Game& game) {
    for (int y = 0; y < MAP_COLUMNS; ++y) {
        for (int x = 0; x < MAP_ROWS; ++x) printerText(game, paperMapCell(gridCell(game.state, x, y)).data());
        printerNewLine(game);
        printerNewLine(game);
    }
    game.printer.send(PRINTER_FORM_FEED);
}

}  // namespace

void printStarMaps(Game& game) {
    game.console.print("\n Wieviel Sternenkarten sollen ausgedruckt werden (0-9): ");
    const int count = readKeyEchoFrom(game, "0123456789") - '0';
    game.console.print("\n");

    fillPaperGrid(game.state.mapGrid, game.state);
    if (!awaitPrinter(game, count)) return;

    // The printer is tested once, before the first copy; each copy is then
    // a printout of its own. A copy lost is said under the next copy's key
    // prompt, which it shares, and after the last copy with a W wait of its
    // own.
    for (int k = 1; k <= count; ++k) {
        game.printerNotices.sayLossBeforePrompt();
        game.console.print("\n Bitte Taste W drücken.");
        readKeyFrom(game, "wW");
        game.console.print("\n Karte Nr.%c wird gedruckt!\n ", '0' + k);
        printOneMap(game);
        if (k < count) {
            endPrintout(game);
        } else {
            flushPrinter(game);
        }
    }
}

}  // namespace korvane

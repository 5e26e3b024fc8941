// SPDX-License-Identifier: GPL-3.0-or-later
#include "turn/distance_table.h"

#include <cstdint>

#include "core/game.h"
#include "core/input.h"
#include "core/printed_texts.h"
#include "core/printer_helpers.h"
#include "core/star_grid.h"
#include "core/travel.h"

namespace korvane {
namespace {

constexpr int16_t TABLE_ROWS = 20;
constexpr int16_t TABLE_COLUMNS = 5;

// Asks for the system the distances start from; 0 after a wrong answer,
// which has been reported and acknowledged with a key.
int16_t askSource(Game& game) {
    Console& console = game.console;
    console.clearScreen();
    console.printText("\n Von welchem Planetensystem aus sollen die Entfernungen in");
    console.printText("\n Lichtjahren bestimmt werden : ");
    const int16_t source = readNumber(game);
    console.printText("\n\n");
    if (source <= 0 || source > game.state.numSystems) {
        console.printText("\n Eingabefehler!!!\n");
        waitForAnyKey(game);
        return 0;
    }
    return source;
}

// One entry of 14 characters: number, present owner, travel time.
void writeEntry(Game& game, int16_t source, int16_t n) {
    Console& console = game.console;
    console.print("%2d ", n);
    console.print("%-8s", playerName(game.state, systemAt(game.state, n).owner));
    console.print(" %2d", travelYears(game, source, n));
}

}  // namespace

void distanceTable(Game& game) {
    if (game.state.options.printMode == 0) {
        showDistanceTable(game);
        return;
    }
    game.console.clearScreen();
    game.console.printText("\n Entfernungstabelle drucken oder anzeigen (D/A)?\n\n ");
    const int choice = readKeyFrom(game, "dDaA");
    if (choice == 'd' || choice == 'D') {
        printDistanceTable(game);
    } else {
        showDistanceTable(game);
    }
}

// Up to five columns of 20 rows: row r holds r, r + 20, .., r + 80, a full
// block and a blank after every entry but the fifth. The source itself is
// listed too, 0 years away.
void showDistanceTable(Game& game) {
    const int16_t source = askSource(game);
    if (source == 0) return;
    const int16_t count = game.state.numSystems;
    for (int16_t row = 1; row <= TABLE_ROWS && row <= count; ++row) {
        game.console.printText(" ");
        for (int16_t column = 0; column < TABLE_COLUMNS; ++column) {
            const int16_t n = static_cast<int16_t>(row + column * TABLE_ROWS);
            if (n > count) break;
            writeEntry(game, source, n);
            if (column < TABLE_COLUMNS - 1) game.console.printText("█ ");
        }
        game.console.printText("\n");
    }
    waitForAnyKey(game);
}

void printDistanceTable(Game& game) {
    const int16_t source = askSource(game);
    if (source == 0) return;
    printerNewLine(game);
    printerNewLine(game);
    printerText(game, DISTANCE_TABLE_HEADING);
    printerNewLine(game);
    printerText(game, " ====================");
    printerNewLine(game);
    for (int16_t n = 1; n <= game.state.numSystems; ++n) {
        if (n == source) continue;
        const int16_t years = travelYears(game, source, n);
        printerText(game, " Entfernung von System ");
        printerNumber(game, source);
        printerText(game, " nach System ");
        if (n < 10) printerText(game, " ");
        printerNumber(game, n);
        printerText(game, " :  ");
        if (years < 10) printerText(game, " ");
        printerNumber(game, years);
        printerText(game, " Lichtjahre");
        printerNewLine(game);
    }
    flushPrinter(game);
}

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/statistics.h"

#include <cstddef>
#include <cstdint>

#include "core/game.h"
#include "core/holdings.h"
#include "core/input.h"
#include "core/printer_helpers.h"
#include "core/report.h"
#include "core/star_grid.h"
#include "core/years.h"

namespace korvane {
namespace {

// Shows a table of each present power's holdings and then a map of who owns which system, in every
// tenth shown year and when the war has just ended. showStatistics checks the year, writes the
// table, prints it too in print mode, waits for a key and calls showOwnershipMap, which can also
// run by itself. The map is built in state.mapGrid, where these two marks share the cells with
// owner numbers and so must differ from every slot.
constexpr int16_t MAP_EMPTY = 2000;
constexpr int16_t MAP_ROGUE_STAR = 1000;

bool isStatisticsYear(const GameState& state) {
    // The test uses the year as shown, not as stored.
    if (shownYear(state.year) % 10 == 0) return true;
    // The war has just ended: Ming beat every player, or one player is left
    // and Ming is gone.
    if (state.mingHoldings != 0 && state.numPlayers == 0) return true;
    // With no players and no Ming holdings neither end test holds, so only the tenth-year rule can
    // apply.
    return state.mingHoldings == 0 && state.numPlayers == 1;
}

// Column gaps and number widths (2, 3 and 7) match the screen table in showStatistics, so change
// both together.
void printTable(Game& game, ReportScreen& report) {
    const GameState& state = game.state;
    report.printer(" Intergalaktischer Statistiken-Dienst :");
    report.printer(" ======================================");
    report.printer(" Spieler:  Planeten:  Werften:  Raumschiffe:");
    report.printer(" -------------------------------------------");
    for (PlayerId slot = 0; slot < PLAYER_SLOTS; ++slot) {
        if (state.playerStatus[static_cast<std::size_t>(slot)] == STATUS_ABSENT) continue;
        const Holdings h = holdingsOf(state, slot);
        printerText(game, " ");
        printerPaddedName(game, playerName(state, slot));
        printerText(game, "         ");
        printerRightAligned(game, h.systems, 2);
        printerText(game, "       ");
        printerRightAligned(game, h.shipyards, 3);
        printerText(game, "       ");
        printerRightAligned(game, h.ships(), 7);
        printerNewLine(game);
    }
}

const char* cellText(int16_t cell) {
    static constexpr const char* PLAYER_DIGITS[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09"};
    if (cell == MAP_EMPTY) return "  ";
    if (cell == MAP_ROGUE_STAR) return "ST";
    if (cell == PLAYER_MING) return "Mi";
    // The two marks are tested earlier because they also lie above PLAYER_PIRATES and would come
    // out as "Pi" here.
    if (cell >= PLAYER_PIRATES) return "Pi";
    // Owners count from 1 and the array from 0: owner 3 reads index 2, "03".
    if (cell >= 1) return PLAYER_DIGITS[cell - 1];
    return "  ";  // no owner below 0 exists
}

}  // namespace

void showStatistics(Game& game) {
    const GameState& state = game.state;
    if (!isStatisticsYear(state)) return;

    ReportScreen report(game);
    report.screen("\n Intergalaktischer Statistiken-Dienst :\n");
    report.screen("\n Spieler:  Planeten:  Werften:  Raumschiffe:\n\n");
    for (PlayerId slot = 0; slot < PLAYER_SLOTS; ++slot) {
        if (state.playerStatus[static_cast<std::size_t>(slot)] == STATUS_ABSENT) continue;
        const Holdings h = holdingsOf(state, slot);
        report.screen(" %-8s         ", playerName(state, slot));
        report.screen("%2d       ", static_cast<int>(h.systems));
        report.screen("%3d       ", static_cast<int>(h.shipyards));
        report.screen("%7ld", static_cast<long>(h.ships()));
        report.screen("\n");
    }
    if (state.options.printMode != 0) printTable(game, report);
    report.waitForKey();

    showOwnershipMap(game);
}

void showOwnershipMap(Game& game) {
    GameState& state = game.state;
    game.console.clearScreen();
    game.console.printText("\n\n");

    // The callback puts the owner in each system's cell, where showUniverse puts the system's
    // number.
    fillMapGrid(state, MAP_EMPTY, [&state](int16_t n) { return systemAt(state, n).owner; }, MAP_ROGUE_STAR);

    // Rows run downwards so that the highest one is at the top, as in showUniverse.
    for (int row = MAP_ROWS - 1; row >= 0; --row) {
        game.console.printText("          ");
        for (int16_t cell : state.mapGrid[static_cast<std::size_t>(row)]) game.console.printText(cellText(cell));
        game.console.printText("\n");
    }
    waitForAnyKey(game);
}

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "turn/fleet_list.h"

#include "core/game.h"
#include "core/input.h"
#include "core/years.h"

namespace korvane {
namespace {

// Pages through one player's active fleets, with a heading on each page and a key wait before each
// page turn. showFleetMovements counts the lines since the last heading and calls nextPage when
// the page is full or the closing line would not fit.
constexpr int LINES_PER_PAGE = 21;

void printHeading(Game& game, PlayerId player) {
    game.console.print("Jahr %d : Die Flottenbewegungen von %s\n\n", shownYear(game.state.year), playerName(game.state, player));
}

void nextPage(Game& game, PlayerId player) {
    waitForAnyKey(game);
    game.console.clearScreen();
    game.console.printText("\n ");
    printHeading(game, player);
}

}  // namespace

void showFleetMovements(Game& game, PlayerId player) {
    Console& console = game.console;
    console.clearScreen();
    console.printText("\n ");
    printHeading(game, player);

    int lines = 0;
    for (const FleetMovement& fleet : game.state.fleets) {
        if (fleet.active == 0 || fleet.owner != player) continue;
        console.print(" %2d: Ziel  ", fleet.target);
        console.print("%4d: Anzahl der Raumschiffe  ", fleet.ships);
        console.print("%4d: Jahr der Ankunft\n", shownYear(fleet.arrivalYear));
        // The page turns right after its last line, even if no fleet follows: with exactly 21
        // fleets the closing line stands alone under a second heading.
        if (++lines == LINES_PER_PAGE) {
            nextPage(game, player);
            lines = 0;
        }
    }
    // A page of 20 lines leaves no room for the closing line.
    if (lines == LINES_PER_PAGE - 1) nextPage(game, player);

    console.printText("\n Das war es schon! Bitte eine Taste drücken!\n");
    waitForAnyKey(game);
}

}  // namespace korvane

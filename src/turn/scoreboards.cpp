// SPDX-License-Identifier: GPL-3.0-or-later
#include "turn/scoreboards.h"

#include <array>
#include <cstddef>

#include "core/game.h"
#include "core/input.h"

namespace korvane {
namespace {

constexpr int16_t BOARD_ROWS = 24;
constexpr int16_t BOARD_COLUMNS = 4;

// Whose numbers a board shows: every player's, or one viewer's only.
constexpr PlayerId ALL_PLAYERS = -1;

// One entry of 19 characters. Ming's and the pirates' strengths are never shown.
void writeEntry(Game& game, const StarSystem& system, int16_t number, PlayerId viewer) {
    Console& console = game.console;
    console.print("%2d ", number);
    if (system.owner == PLAYER_MING) {
        console.printText("Ming      ?    ?");
    } else if (system.owner == PLAYER_PIRATES) {
        console.printText("Pirat     ?    ?");
    } else {
        console.print("%-8s", playerName(game.state, system.owner));
        if (viewer == ALL_PLAYERS || viewer == system.owner) {
            console.print(" %2d %4d", system.shipyards, system.ships);
        } else {
            console.printText("  ?    ?");
        }
    }
}

// Up to four columns of 24 rows: row r holds r, r + 24, r + 48 and r + 72,
// a full block after every entry but the fourth.
void showBoard(Game& game, const std::array<StarSystem, MAX_SYSTEMS>& systems, PlayerId viewer) {
    const int16_t count = game.state.numSystems;
    game.console.clearScreen();
    for (int16_t row = 1; row <= BOARD_ROWS && row <= count; ++row) {
        for (int16_t column = 0; column < BOARD_COLUMNS; ++column) {
            const int16_t n = static_cast<int16_t>(row + column * BOARD_ROWS);
            if (n > count) break;
            writeEntry(game, systems[static_cast<std::size_t>(n)], n, viewer);
            if (column < BOARD_COLUMNS - 1) game.console.printText("█");
        }
        game.console.printText("\n");
    }
    waitForAnyKey(game);
}

}  // namespace

void showYearStartScoreboard(Game& game) { showBoard(game, game.state.systemsAtYearStart, ALL_PLAYERS); }

void showCurrentScoreboard(Game& game, PlayerId viewer) { showBoard(game, game.state.systems, viewer); }

}  // namespace korvane

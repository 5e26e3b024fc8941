// SPDX-License-Identifier: GPL-3.0-or-later
#include "turn/star_map_screen.h"

#include <cstddef>
#include <string>

#include "core/game.h"
#include "core/input.h"
#include "core/star_grid.h"

namespace korvane {
namespace {

constexpr int16_t MAP_EMPTY = 2000;
constexpr int16_t MAP_ROGUE_STAR = 1000;

// Two characters for one cell: blanks, the star, or the system's number with
// a leading zero.
void appendCell(std::string& line, int16_t cell) {
    if (cell == MAP_EMPTY) {
        line += "  ";
    } else if (cell == MAP_ROGUE_STAR) {
        line += "ST";
    } else {
        line += static_cast<char>('0' + cell / 10);
        line += static_cast<char>('0' + cell % 10);
    }
}

}  // namespace

void drawStarMap(Game& game, int16_t starRow, int16_t starColumn) {
    GameState& state = game.state;
    game.console.clearScreen();
    game.console.printText("\n\n");

    // The star goes where the caller says, not necessarily where it is stored.
    fillMapGrid(state, MAP_EMPTY, [](int16_t n) { return n; });
    if (state.rogueStar.active != 0 && onGrid(starRow, starColumn))
        gridCell(state, starRow, starColumn) = MAP_ROGUE_STAR;

    for (int row = MAP_ROWS - 1; row >= 0; --row) {
        std::string line = "          ";
        for (int16_t cell : state.mapGrid[static_cast<std::size_t>(row)]) appendCell(line, cell);
        line += "\n";
        game.console.printText(line.c_str());
    }
}

void showStarMap(Game& game) { showStarMapAt(game, game.state.rogueStar.x, game.state.rogueStar.y); }

void showStarMapAt(Game& game, int16_t starRow, int16_t starColumn) {
    drawStarMap(game, starRow, starColumn);
    waitForAnyKey(game);
}

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// The map grid of 20 rows and 30 columns: the on-grid test, the system
// record by number and the one fill of the grid that every map draws from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/game_state.h"

namespace korvane {

// True when row x and column y lie on the map.
constexpr bool onGrid(int x, int y) { return x >= 0 && x < MAP_ROWS && y >= 0 && y < MAP_COLUMNS; }

// The record of system number n (0..99).
inline StarSystem& systemAt(GameState& state, int16_t n) { return state.systems[static_cast<std::size_t>(n)]; }
inline const StarSystem& systemAt(const GameState& state, int16_t n) {
    return state.systems[static_cast<std::size_t>(n)];
}

// The number of the universe's last system: numSystems, bounded to the
// systems table (a count beyond it, which no loaded game has, stops at its end).
inline int16_t lastSystem(const GameState& state) {
    if (state.numSystems < 0) return 0;
    return state.numSystems < MAX_SYSTEMS ? state.numSystems : static_cast<int16_t>(MAX_SYSTEMS - 1);
}

// A shipyard moved to system: taken in unless the system already holds the
// most shipyards a system can, in which case it is lost.
inline void receiveShipyard(StarSystem& system) {
    if (system.shipyards < MAX_SHIPYARDS_PER_SYSTEM) ++system.shipyards;
}

// The cell of mapGrid at row x, column y (which must be on the grid).
inline int16_t& gridCell(GameState& state, int x, int y) {
    return state.mapGrid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}
inline int16_t gridCell(const GameState& state, int x, int y) {
    return state.mapGrid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

// Marks that leave the rogue star off a filled grid.
inline constexpr int16_t NO_ROGUE_STAR_MARK = INT16_MIN;

// Fills a grid from the universe of `state`: every cell `empty`, then each
// system 1..numSystems at its place with valueOf(n), then an active rogue
// star with `rogueStarMark` (unless it is NO_ROGUE_STAR_MARK), on top of a
// system it covers. Places off the grid, which the game never makes, are
// left out rather than written outside the table.
template <typename ValueOf>
void fillGrid(MapGrid& grid, const GameState& state, int16_t empty, ValueOf valueOf,
              int16_t rogueStarMark = NO_ROGUE_STAR_MARK) {
    for (auto& row : grid) row.fill(empty);
    for (int16_t n = 1; n <= lastSystem(state); ++n) {
        const StarSystem& system = systemAt(state, n);
        if (onGrid(system.x, system.y)) {
            grid[static_cast<std::size_t>(system.x)][static_cast<std::size_t>(system.y)] = valueOf(n);
        }
    }
    const RogueStar& star = state.rogueStar;
    if (rogueStarMark != NO_ROGUE_STAR_MARK && star.active != 0 && onGrid(star.x, star.y)) {
        grid[static_cast<std::size_t>(star.x)][static_cast<std::size_t>(star.y)] = rogueStarMark;
    }
}

// The same for the game's own mapGrid, the scratch grid every map of the
// game draws from.
template <typename ValueOf>
void fillMapGrid(GameState& state, int16_t empty, ValueOf valueOf, int16_t rogueStarMark = NO_ROGUE_STAR_MARK) {
    fillGrid(state.mapGrid, state, empty, valueOf, rogueStarMark);
}

// The cells of the printed star map: empty, a system's number, the rogue star.
inline constexpr int16_t PAPER_MAP_EMPTY = 0;
inline constexpr int16_t PAPER_MAP_ROGUE_STAR = 1000;

// A grid as the printed star map shows the universe: every system's number
// at its place, the rogue star on top of a system it covers.
inline void fillPaperGrid(MapGrid& grid, const GameState& state) {
    fillGrid(grid, state, PAPER_MAP_EMPTY, [](int16_t n) { return n; }, PAPER_MAP_ROGUE_STAR);
}

// The four characters of a cell of the printed star map, and a zero byte:
// four blanks for an empty cell, STAR for the rogue star, an opening
// parenthesis, the two digits of its number and a closing one for a system
// ("(07)" for system 7).
constexpr std::array<char, 5> paperMapCell(int16_t cell) {
    if (cell == PAPER_MAP_EMPTY) return {' ', ' ', ' ', ' ', '\0'};
    if (cell == PAPER_MAP_ROGUE_STAR) return {'S', 'T', 'A', 'R', '\0'};
    return {'(', static_cast<char>('0' + cell / 10), static_cast<char>('0' + cell % 10), ')', '\0'};
}

}  // namespace korvane

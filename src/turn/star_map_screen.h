// SPDX-License-Identifier: GPL-3.0-or-later
// The star map on screen: every system as its two-digit number at its place
// on the 20 x 30 grid, and the rogue star as "ST" while it crosses the universe.
#pragma once

#include <cstdint>

namespace korvane {

struct Game;

// Clears the screen and draws the map; an active rogue star is drawn at the
// given row and column, over a system standing there. A position off the
// grid draws no star. Does not wait.
void drawStarMap(Game& game, int16_t starRow, int16_t starColumn);

// The turn menu's map: the rogue star at its stored place, then any key.
void showStarMap(Game& game);

// The map with the rogue star shown at the given place (where it stands or
// the cell it will enter next), then any key.
void showStarMapAt(Game& game, int16_t starRow, int16_t starColumn);

}  // namespace korvane

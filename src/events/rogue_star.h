// SPDX-License-Identifier: GPL-3.0-or-later
// The rogue star: it enters the universe at an edge, crosses it one cell a
// year in a straight or diagonal line, destroys the ships of every system on
// its path and leaves at the far side.
#pragma once

namespace korvane {

struct Game;

// While no star is in the universe, one enters in 1 of (20 div
// disasterFactor) years; a star in the universe moves one cell, strikes the
// system on its new cell and leaves once it has passed an edge.
void rogueStarEvent(Game& game);

}  // namespace korvane

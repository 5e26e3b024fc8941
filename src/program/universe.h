// SPDX-License-Identifier: GPL-3.0-or-later
// The creation of a new universe: players, size, starting conditions, names,
// the placement of the systems and the starting holdings.
#pragma once

namespace korvane {

struct Game;

// Runs the whole dialogue of a new game and leaves a complete game state for
// the first year (the year itself is left as it is).
void createUniverse(Game& game);

}  // namespace korvane

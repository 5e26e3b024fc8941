// SPDX-License-Identifier: GPL-3.0-or-later
// The pirates' reinforcements from another universe.
#pragma once

namespace korvane {

struct Game;

// While the pirates are in the game, in 1 year of 2: ships for their
// highest-numbered fleet in flight below the cap, else for their
// highest-numbered system below it.
void pirateReinforcementEvent(Game& game);

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// The yearly production of the shipyards, the space warp at the ship ceiling
// and the strikes on the shipyards.
#pragma once

namespace korvane {

struct Game;

// Every shipyard builds one ship; a system above 9999 ships loses the surplus
// in a space warp, reported at once. Then, in a strike year, the struck
// systems lose this year's production again.
void runProduction(Game& game);

}  // namespace korvane

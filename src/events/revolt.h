// SPDX-License-Identifier: GPL-3.0-or-later
// The revolt: a weakly held system numbered 10 or higher goes back to Ming.
#pragma once

namespace korvane {

struct Game;

// One draw of 1 in 3 for every system 10..numSystems; the highest system not
// Ming's with fewer than 10 ships whose draw came out revolts. Ming comes
// back into the game if he had left it.
void revoltEvent(Game& game);

}  // namespace korvane

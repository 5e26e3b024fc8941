// SPDX-License-Identifier: GPL-3.0-or-later
// The master functions of play-by-mail mode: the disaster factors of this
// year, the player names and the kind of map.
#pragma once

namespace korvane {

struct Game;

// Shows the factors and the map kind as they are now and changes them until
// the key 0: key 1 and 2 set the factor of the natural and of the fleet
// disasters to a digit 1..9 for this year, key 3 renames players, key 4
// switches between the map with edges and the torus map.
void masterFunctionsMenu(Game& game);

}  // namespace korvane

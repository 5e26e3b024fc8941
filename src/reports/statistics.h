// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics of the "Intergalaktischer Statistiken-Dienst" and the map of
// the owners of the systems.
#pragma once

namespace korvane {

struct Game;

// Every tenth year and in the year the war ends: the table of planets,
// shipyards and ships of every power in the game, on screen and in
// play-by-mail mode on the printer, then the ownership map. In other years
// nothing.
void showStatistics(Game& game);

// The universe with the owner of every system ("Mi", "Pi", "01".."09") and
// the rogue star ("ST"); ends with a key wait.
void showOwnershipMap(Game& game);

}  // namespace korvane

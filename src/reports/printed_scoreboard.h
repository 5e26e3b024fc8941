// SPDX-License-Identifier: GPL-3.0-or-later
// The printed scoreboard ("Anzeigetafel") that ends each year's printout in
// play-by-mail mode.
#pragma once

namespace korvane {

struct Game;

// Every system grouped by owner, each present power in one block closed by a
// rule: the shipyards and ships of a player's systems, "?" for those of
// Ming and the pirates, a note for a power that holds no system. Printer
// only; the caller decides that play-by-mail mode is on.
void printScoreboard(Game& game);

}  // namespace korvane

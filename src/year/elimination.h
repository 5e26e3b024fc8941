// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a power that holds nothing any more.
#pragma once

namespace korvane {

struct Game;

// Counts the systems and fleets in flight of every slot still in the game;
// a slot with nothing left leaves for good (Ming silently, the players and the
// pirates with a report). Updates mingHoldings and numPlayers.
void eliminateDefeated(Game& game);

}  // namespace korvane

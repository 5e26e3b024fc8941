// SPDX-License-Identifier: GPL-3.0-or-later
// Renaming the players (a master function of play-by-mail mode).
#pragma once

namespace korvane {

struct Game;

// Lists the players in the game and lets the chosen one be given a new name
// of up to 8 characters, as often as the players wish, until the key 0.
// Ming and the pirates keep their names: only slots 1..9 are offered.
void renamePlayerMenu(Game& game);

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// The list of the players in the game that the player chooser and the rename
// dialogue share, with its digit prompt.
#pragma once

#include "core/game_state.h"

namespace korvane {

struct Game;

// Clears the screen and lists "0 : zurück zum Spiel!" and every slot 1..9 in
// the game with its number and name; absent and eliminated slots are left
// out, so the numbers may have gaps. With markComputer, " Computer" follows
// every computer-played player.
void showPlayerList(Game& game, bool markComputer);

// The prompt for a digit 0..9, read with echo: other keys are shown and
// ignored. Returns the digit's value.
PlayerId readPlayerDigit(Game& game);

// For a slot not in the game: the message and a key wait, and true.
bool rejectAbsentPlayer(Game& game, PlayerId slot);

}  // namespace korvane

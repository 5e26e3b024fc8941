// SPDX-License-Identifier: GPL-3.0-or-later
// Handing a player over to the computer, or back to the person at the keyboard.
#pragma once

namespace korvane {

struct Game;

// The menu keys that lead here: C hands a player to the computer, Z lets a
// computer-played player play himself again.
enum class ChooseMode : char { Computer = 'C', Person = 'Z' };

// Lists the players in the game and changes the chosen one's control, as
// often as the players wish, until the key 0. A player who already has the
// wanted control, or a slot not in the game, gets a message and a key wait.
void choosePlayerMenu(Game& game, ChooseMode mode);

}  // namespace korvane

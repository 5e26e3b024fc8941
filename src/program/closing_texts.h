// SPDX-License-Identifier: GPL-3.0-or-later
// The two closing texts of a decided war, from the encyclopaedia of the
// known universe.
#pragma once

namespace korvane {

struct Game;

// All players are beaten while Ming still holds systems or fleets.
void showMingClosingText(Game& game);
// One player is left and Ming holds nothing.
void showWinnerClosingText(Game& game);

}  // namespace korvane

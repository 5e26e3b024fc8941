// SPDX-License-Identifier: GPL-3.0-or-later
// The menu that opens every year before any player moves.
#pragma once

namespace korvane {

struct Game;

// Lets the players hand players to the computer and back (C, Z), reach the
// play-by-mail menu (P), save (S), print star maps (D) and end the game (E);
// either case. Any other key leaves the menu and the turns of the year
// begin. Ending the game sets quitRequested.
void betweenYearsMenu(Game& game);

}  // namespace korvane

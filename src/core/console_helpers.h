// SPDX-License-Identifier: GPL-3.0-or-later
// Console start and end of the program run and the battle pause.
#pragma once

namespace korvane {

struct Game;

// Hides the cursor and seeds the random generator from the clock.
void startUpConsole(Game& game);
// Sets the normal cursor again.
void restoreCursor(Game& game);

// The short visible pause of the battle display.
void delay(Game& game);

// Shows the screen as it stands for a moment, made of battle pauses, where
// no key is awaited: the wait line of the year and the computer's turns.
void pauseAMoment(Game& game);

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// The korvane program from the title to the closing text.
#pragma once

namespace korvane {

struct Game;

// Runs one whole game: title, load or new universe, the years until the war
// is decided or the players quit, the closing text. Returns the exit status.
int runProgram(Game& game);

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// The save at the end of every year in play-by-mail mode.
#pragma once

namespace korvane {

struct Game;

// Asks for the disk that is to hold the new year and saves the game when the
// W key comes; the save cannot be skipped.
void yearEndSave(Game& game);

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen of korvane.
#pragma once

namespace korvane {

struct Game;

// Writes the title block and waits for the W key.
void showTitleScreen(Game& game);

}  // namespace korvane

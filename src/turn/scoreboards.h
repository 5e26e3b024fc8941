// SPDX-License-Identifier: GPL-3.0-or-later
// The scoreboards ("Anzeigetafel") of a person's turn: every system with its
// owner, and the shipyards and ships where the viewer may see them.
#pragma once

#include "core/game_state.h"

namespace korvane {

struct Game;

// The board as it stood before this year's first move, every player's
// numbers shown; then any key.
void showYearStartScoreboard(Game& game);

// The board as it stands now, numbers shown only for the viewer's own
// systems; then any key.
void showCurrentScoreboard(Game& game, PlayerId viewer);

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// The turns of one year: every power still in the game moves once, in an
// order drawn anew each year, by hand at the command menu or by the computer.
#pragma once

#include "core/game_state.h"

namespace korvane {

struct Game;

// Marks every present slot as pending and lets them move one by one, each
// drawn at random among those still pending. Returns when all have moved.
void runTurnPhase(Game& game);

// One person's turn: the command menu, again and again until B.
void playerMenu(Game& game, PlayerId player);

}  // namespace korvane

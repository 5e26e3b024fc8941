// SPDX-License-Identifier: GPL-3.0-or-later
// The list of a player's own fleets in flight.
#pragma once

#include "core/game_state.h"

namespace korvane {

struct Game;

// Every active fleet of the player in the order of the fleet table, 21 lines
// a page under a repeated heading, then a closing line and any key.
void showFleetMovements(Game& game, PlayerId player);

}  // namespace korvane

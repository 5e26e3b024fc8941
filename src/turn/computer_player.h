// SPDX-License-Identifier: GPL-3.0-or-later
// The computer player: the moves of Ming, of the pirates and of every player
// handed to the computer.
#pragma once

#include <array>
#include <cstdint>

#include "core/game_state.h"

namespace korvane {

struct Game;

// The four systems nearest to `system` by travel time, nearest first; among
// systems at the same travel time the lower number comes first. Owners play
// no part. It depends only on the universe and the map option, not on the
// year, so each system's four are searched once and kept in the game (see
// NearestSystems) until the map changes.
const std::array<int16_t, 4>& nearestTargets(Game& game, int16_t system);

// Each own system with at least 2 ships may send one fleet to one of its
// four nearest neighbours, the likelier the more ships it has. The screen
// shows one " ?" line per fleet and nothing else; there is no key wait.
void computerTurn(Game& game, PlayerId player);

}  // namespace korvane

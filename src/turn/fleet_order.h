// SPDX-License-Identifier: GPL-3.0-or-later
// Fleet orders: the dialogue of a person's order, and the launch of a fleet
// that the person's orders and the computer player share.
#pragma once

#include <cstdint>

#include "core/game_state.h"

namespace korvane {

struct Game;

// Orders use the fleet records 0..998 only; the last record is never filled.
inline constexpr int16_t ORDER_FLEET_SLOTS = MAX_FLEET_MOVEMENTS - 1;

// The lowest free fleet record an order may fill, or -1 when the first free
// record is the last one or none is free.
int16_t freeOrderSlot(const GameState& state);

// Fills fleet record `slot` with a fleet of `ships` from `source` to
// `target`, arriving after the travel time from this year on, and takes the
// ships from the source at once.
void launchFleet(Game& game, int16_t slot, PlayerId owner, int16_t source, int16_t target, int16_t ships);

// Asks for source, target and ships below the menu, with the typed digits
// shown or, when hidden, not shown; launches the fleet if the order is valid,
// otherwise explains why nothing happened and waits for the W key.
void enterFleetOrder(Game& game, PlayerId player, bool hidden);

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// What the random events of a year share: the two disaster factors, the
// choice of a victim and the moving of shipyards that an event destroyed.
#pragma once

#include <cstdint>

#include "core/game.h"

namespace korvane {

// The range a natural disaster draws its chance from: base div disasterFactor.
int16_t disasterRange(const GameState& state, int16_t base);
// The range of fleet slots a fleet event draws from: base div fleetDisasterFactor.
int16_t fleetSlotRange(const GameState& state, int16_t base);

// A natural disaster with a chance of 1 in (base div disasterFactor).
bool naturalDisasterStrikes(Game& game, int16_t base);

// The fleet a fleet event strikes: slot randomBelow(base div
// fleetDisasterFactor), or nullptr when that slot holds no fleet.
FleetMovement* drawFleetVictim(Game& game, int16_t base);


// Moves `count` destroyed shipyards of the struck system, one by one, to
// other systems drawn at random; a shipyard whose system already has 99 is lost.
void relocateShipyards(Game& game, int16_t count, int16_t struck);

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/event_rules.h"

#include <cstddef>

#include "core/random.h"
#include "core/star_grid.h"

namespace korvane {
namespace {

// A factor is 1..9; one outside (a state the year loop has not prepared)
// counts as 1, so that no range is divided by zero or turned negative.
int16_t factorOf(int16_t factor) { return factor >= 1 && factor <= 9 ? factor : int16_t{1}; }

}  // namespace

int16_t disasterRange(const GameState& state, int16_t base) {
    return static_cast<int16_t>(base / factorOf(state.options.disasterFactor));
}

int16_t fleetSlotRange(const GameState& state, int16_t base) {
    return static_cast<int16_t>(base / factorOf(state.options.fleetDisasterFactor));
}

bool naturalDisasterStrikes(Game& game, int16_t base) {
    return randomBelow(game, disasterRange(game.state, base)) == 0;
}

FleetMovement* drawFleetVictim(Game& game, int16_t base) {
    const int16_t slot = randomBelow(game, fleetSlotRange(game.state, base));
    // The ranges are at most 700 of the 1000 slots.
    FleetMovement& fleet = game.state.fleets[static_cast<std::size_t>(slot)];
    return fleet.active != 0 ? &fleet : nullptr;
}

void relocateShipyards(Game& game, int16_t count, int16_t struck) {
    for (int16_t moved = 0; moved < count; ++moved) {
        int16_t receiver = drawAnySystem(game);
        while (receiver == struck) receiver = drawAnySystem(game);
        receiveShipyard(systemAt(game.state, receiver));
    }
}

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// What a power holds: its systems with their shipyards and ships, and its
// fleets in flight with theirs. The statistics and prnconv's order sheets
// count with this one tally.
#pragma once

#include <cstdint>

#include "core/game_state.h"

namespace korvane {

// Summed in 32 bits: in every reachable game the shipyards stay far below
// 32767, and a larger sum is shown as it is, not wrapped.
struct Holdings {
    int32_t systems = 0;
    int32_t shipyards = 0;
    int32_t shipsAtHome = 0;  // in its own systems
    int32_t fleets = 0;       // in flight
    int32_t shipsInFlight = 0;

    // Every ship of the power: fleets in flight count for their owner,
    // wherever they are heading.
    int32_t ships() const { return shipsAtHome + shipsInFlight; }
};

// The tally of `owner` over the systems 1..numSystems and every active fleet.
Holdings holdingsOf(const GameState& state, PlayerId owner);

}  // namespace korvane

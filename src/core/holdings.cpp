// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/holdings.h"

#include "core/star_grid.h"

namespace korvane {

Holdings holdingsOf(const GameState& state, PlayerId owner) {
    Holdings h;
    // A count beyond the table, which no loaded game has, stops at its end.
    const int16_t last = state.numSystems < MAX_SYSTEMS ? state.numSystems : static_cast<int16_t>(MAX_SYSTEMS - 1);
    for (int16_t n = 1; n <= last; ++n) {
        const StarSystem& system = systemAt(state, n);
        if (system.owner != owner) continue;
        ++h.systems;
        h.shipyards += system.shipyards;
        h.shipsAtHome += system.ships;
    }
    for (const FleetMovement& fleet : state.fleets) {
        if (fleet.active == 0 || fleet.owner != owner) continue;
        ++h.fleets;
        h.shipsInFlight += fleet.ships;
    }
    return h;
}

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/holdings.h"

#include "core/star_grid.h"

namespace korvane {

// Tallies one power in two passes, first over the systems, then over the fleet slots. The active
// test matters most for Ming: an unused slot has owner 0 by default, which is Ming's number.
Holdings holdingsOf(const GameState& state, PlayerId owner) {
    Holdings h;
    for (int16_t n = 1; n <= lastSystem(state); ++n) {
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

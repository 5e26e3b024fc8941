// SPDX-License-Identifier: GPL-3.0-or-later
#include "year/production.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/game.h"
#include "core/random.h"
#include "core/report.h"
#include "core/star_grid.h"
#include "core/years.h"
#include "year/space_warp.h"

namespace korvane {
namespace {

void produce(Game& game) {
    GameState& state = game.state;
    for (int16_t n = 1; n <= state.numSystems; ++n) {
        StarSystem& system = systemAt(state, n);
        // Summed in int: 9999 ships and any 16-bit shipyard count fit, and
        // the surplus is never more than the shipyards.
        const int32_t ships = int32_t{system.ships} + system.shipyards;
        if (ships > MAX_SHIPS) {
            system.ships = MAX_SHIPS;
            reportSpaceWarp(game, n, static_cast<int16_t>(ships - MAX_SHIPS));
        } else {
            system.ships = static_cast<int16_t>(ships);
        }
    }
}

void strike(Game& game) {
    GameState& state = game.state;

    // The strike screen has its own heading line instead of the year header.
    ReportScreen report(game, ReportFrame::OwnHeading);
    report.screen("\n Jahr %d : Streik auf den Werften der folgenden", shownYear(state.year));
    report.screen(" Planetensysteme :\n\n");
    report.printer(" Jahr ", PrintedYear{state.year}, " : Streik auf den Werften der folgenden Planetensysteme :");

    int counter = 0;
    for (int16_t n = 1; n <= state.numSystems; ++n) {
        if (randomBelow(game, 10) >= 2) continue;
        ++counter;
        report.screen(" %d", n);
        report.printerPart(" ", n);
        StarSystem& system = systemAt(state, n);
        // After production a system holds at least its shipyards in ships;
        // the floor at 0 only guards a state with more yards than the ceiling.
        system.ships = static_cast<int16_t>(std::max(0, int{system.ships} - system.shipyards));
        // The line breaks after the 26th number, when the counter passes 25.
        if (counter > 25) {
            report.screen("\n\n");
            report.printer();
            counter = 0;
        }
    }

    report.printer();
    report.waitForKey();
}

}  // namespace

void runProduction(Game& game) {
    produce(game);
    // A strike comes in 2 years out of 10.
    if (randomBelow(game, 10) >= 2) return;
    strike(game);
}

}  // namespace korvane

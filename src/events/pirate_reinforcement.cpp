// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/pirate_reinforcement.h"

#include <cstdint>

#include "core/game.h"
#include "core/random.h"
#include "core/report.h"
#include "core/star_grid.h"

namespace korvane {
namespace {

// The highest pirate fleet in flight below the cap, or nullptr.
FleetMovement* lastPirateFleet(GameState& state) {
    for (int slot = MAX_FLEET_MOVEMENTS - 1; slot >= 0; --slot) {
        FleetMovement& fleet = state.fleets[static_cast<size_t>(slot)];
        if (fleet.active != 0 && fleet.owner == PLAYER_PIRATES && fleet.ships < PIRATE_SHIP_CAP) return &fleet;
    }
    return nullptr;
}

// The highest pirate system below the cap, or nullptr.
StarSystem* lastPirateSystem(GameState& state) {
    for (int16_t n = state.numSystems; n >= 1; --n) {
        StarSystem& system = systemAt(state, n);
        if (system.owner == PLAYER_PIRATES && system.ships < PIRATE_SHIP_CAP) return &system;
    }
    return nullptr;
}

// The report says neither where nor how many ships arrived. The fleet form's
// last screen line has a blank before its line end, the system form's none.
void reinforcementReport(Game& game, bool fleetForm) {
    ReportScreen report(game);
    report.screen("\n Achtung! Achtung! ");
    report.screen("\n ================= \n");
    report.screen("\n Die Piraten haben Verstärkung aus einem anderen \n");
    report.screen("\n Universum erhalten. \n");
    report.screen(fleetForm ? "\n Die zivile Raumfahrt befindet sich in großer Gefahr! \n"
                            : "\n Die zivile Raumfahrt befindet sich in großer Gefahr!\n");
    report.printer(" Achtung! Achtung!");
    report.printer(" =================");
    report.printer(" Die Piraten haben Verstaerkung aus einem anderen");
    report.printer(" Universum erhalten. ");
    report.printer(" Die zivile Raumfahrt befindet sich in grosser Gefahr!");
    report.waitForKey();
}

}  // namespace

void pirateReinforcementEvent(Game& game) {
    GameState& state = game.state;
    // No draw at all while the pirates are not in the game.
    if (state.playerStatus[PLAYER_PIRATES] != STATUS_COMPUTER) return;
    if (randomBelow(game, 2) != 0) return;

    // Below the cap, 9899 + 96 + 39 ships still fit in a word.
    if (FleetMovement* fleet = lastPirateFleet(state)) {
        const int16_t most = mostPirateReinforcement(state.numSystems);
        const int16_t arriving = static_cast<int16_t>(randomBelow(game, static_cast<int16_t>(most - 1)) + 2);
        fleet->ships = static_cast<int16_t>(fleet->ships + arriving);
        reinforcementReport(game, true);
        return;
    }
    if (StarSystem* system = lastPirateSystem(state)) {
        system->ships = static_cast<int16_t>(system->ships + randomBelow(game, 38) + 2);
        reinforcementReport(game, false);
    }
}

}  // namespace korvane

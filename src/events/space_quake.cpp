// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/space_quake.h"

#include <cstdint>

#include "core/game.h"
#include "core/random.h"
#include "core/report.h"
#include "core/star_grid.h"
#include "events/event_rules.h"

namespace korvane {
namespace {

// The share of a count that a quake of `percent` destroys, truncated. In 32
// bits: 100 % of a pirate system's ships exceeds 16 bits before the division.
int16_t lostShare(int16_t percent, int16_t count) { return static_cast<int16_t>(int32_t{percent} * count / 100); }

}  // namespace

void spaceQuakeEvent(Game& game) {
    GameState& state = game.state;
    if (!naturalDisasterStrikes(game, 10)) return;

    // Systems 1 to 9, where the players started, are spared.
    const int16_t s = static_cast<int16_t>(randomBelow(game, static_cast<int16_t>(state.numSystems - 9)) + 10);
    StarSystem& system = systemAt(state, s);
    const char* owner = playerName(state, system.owner);
    const int16_t shipyardShare = static_cast<int16_t>(randomBelow(game, 100) + 1);
    const int16_t shipShare = static_cast<int16_t>(randomBelow(game, 100) + 1);

    ReportScreen report(game);
    report.screen("\n Im Planetensystem Nr.%d kam es zu schweren Raumbeben!\n", s);
    report.screen("\n %s hat dort %d Prozent der Werften und\n", owner, shipyardShare);
    report.screen("\n %d Prozent der Raumschiffe verloren!\n", shipShare);
    report.printer(" Im Planetensystem Nr.", s, " kam es zu schweren Raumbeben!");
    report.printer(" ", owner, " hat dort ", shipyardShare, " Prozent der Werften und");
    report.printer(" ", shipShare, " Prozent der Raumschiffe verloren!");

    // The losses and the moves are made before the prompt.
    const int16_t lostShipyards = lostShare(shipyardShare, system.shipyards);
    system.shipyards = static_cast<int16_t>(system.shipyards - lostShipyards);
    system.ships = static_cast<int16_t>(system.ships - lostShare(shipShare, system.ships));
    relocateShipyards(game, lostShipyards, s);
    report.waitForKey();
}

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/black_hole.h"

#include <cstdint>

#include "core/game.h"
#include "core/random.h"
#include "core/report.h"
#include "events/event_rules.h"

namespace korvane {
namespace {

// A fleet with 3 ships or fewer passes a black hole unharmed.
constexpr int16_t kFewestShipsSwallowed = 4;

}  // namespace

// Draws a slot, not a fleet: with a fleetDisasterFactor of 3 the victim comes from slots 0 to 232,
// as 700 div 3 is 233, and an empty slot ends the event without a report.
void blackHoleEvent(Game& game) {
    FleetMovement* fleet = drawFleetVictim(game, 700);
    if (fleet == nullptr || fleet->ships < kFewestShipsSwallowed) return;
    // 0..ships - 2; a loss of 1 becomes 2, so the fleet never loses exactly one.
    int16_t lost = randomBelow(game, static_cast<int16_t>(fleet->ships - 1));
    // A fleet of 4 draws 0, 1 or 2 and so loses none or 2. From 4 ships up at least 2 remain, so
    // this event never leaves an active fleet without ships.
    if (lost == 1) lost = 2;
    fleet->ships = static_cast<int16_t>(fleet->ships - lost);
    const char* owner = playerName(game.state, fleet->owner);

    // A loss of 0 is reported too, as 0 ships swallowed.
    ReportScreen report(game);
    report.screen("\n Wie das Intergalaktische Gravitationsamt meldet,\n");
    report.screen("\n ist ein Flottenverband von %s, der zum\n", owner);
    report.screen("\n Planetensystem Nr.%d unterwegs war, zu nah an\n", fleet->target);
    report.screen("\n ein Schwarzes Loch gekommen!\n");
    report.screen("\n Es sind %d Raumschiffe hineingestürzt!\n", lost);
    report.printer(" Wie das Intergalaktische Gravitationsamt meldet,");
    report.printer(" ist ein Flottenverband von ", owner, ", der zum");
    report.printer(" Planetensystem Nr.", fleet->target, " unterwegs war, zu nah an");
    report.printer(" ein Schwarzes Loch gekommen!");
    report.printer(" Es sind ", lost, " Raumschiffe hineingestuerzt!");
    report.waitForKey();
}

}  // namespace korvane

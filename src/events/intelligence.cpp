// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/intelligence.h"

#include <cstdint>

#include "core/game.h"
#include "core/random.h"
#include "core/report.h"
#include "core/star_grid.h"
#include "core/years.h"
#include "events/event_rules.h"

namespace korvane {

// Announces facts about the game without altering them. Each event draws its subject at random,
// returns silently if nothing suitable comes up, and otherwise puts the same figures on the screen
// and into the printed text before it waits for a key. Both read the live records, so the figures
// are those of the moment of the event.
void spyServiceEvent(Game& game) {
    const int16_t s = drawAnySystem(game);
    const StarSystem& system = systemAt(game.state, s);
    if (system.owner != PLAYER_MING) return;
    // Draws of 0, 1 and 2 go on to the report. The draw is made only for a system of Ming's, so
    // moving it up would change the sequence of random numbers.
    if (randomBelow(game, 10) >= 3) return;

    ReportScreen report(game);
    report.screen("\n Wie der Intergalaktische Spionagedienst berichtet,\n");
    report.screen("\n betreibt Ming im Planetensystem Nr.%d %d Werften.\n", s, system.shipyards);
    report.screen("\n Es sind dort %d Raumschiffe stationiert.\n", system.ships);
    report.printer(" Wie der Intergalaktische Spionagedienst berichtet,");
    report.printer(" betreibt Ming im Planetensystem Nr.", s, " ", system.shipyards, " Werften.");
    report.printer(" Es sind dort ", system.ships, " Raumschiffe stationiert.");
    report.waitForKey();
}

void spaceSurveillanceEvent(Game& game) {
    const FleetMovement* fleet = drawFleetVictim(game, 500);
    if (fleet == nullptr) return;

    ReportScreen report(game);
    report.screen("\n Wie die Intergalaktische Raumüberwachung meldet,\n");
    report.screen("\n ist eine Flotte von %d Raumschiffen ins\n", fleet->ships);
    report.screen("\n Planetensystem Nr.%d unterwegs, und wird\n", fleet->target);
    // A year past 32767 is stored as a negative word; shownYear turns a stored -32768 into 32768.
    report.screen("\n im Jahre %d dort ankommen!\n", shownYear(fleet->arrivalYear));
    report.printer(" Wie die Intergalaktische Raumueberwachung meldet,");
    report.printer(" ist eine Flotte von ", fleet->ships, " Raumschiffen ins");
    report.printer(" Planetensystem Nr.", fleet->target, " unterwegs, und wird");
    report.printer(" im Jahre ", PrintedYear{fleet->arrivalYear}, " dort ankommen!");
    report.waitForKey();
}

}  // namespace korvane

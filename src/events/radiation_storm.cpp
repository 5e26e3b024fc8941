// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/radiation_storm.h"

#include <algorithm>
#include <cstdint>

#include "core/game.h"
#include "core/random.h"
#include "core/report.h"
#include "core/travel.h"
#include "core/years.h"
#include "events/event_rules.h"

namespace korvane {
// Diverts a fleet in flight by rewriting its target and arrival year in place, then tells its
// owner's name and the old target but keeps the new one secret. The old target must be saved
// before it is overwritten, because both the extra travel time and the report depend on it.
void radiationStormEvent(Game& game) {
    FleetMovement* fleet = drawFleetVictim(game, 700);
    if (fleet == nullptr) return;
    const char* owner = playerName(game.state, fleet->owner);
    const int16_t oldTarget = fleet->target;
    // The old target can come up again; the extra travel is then 0 years and the fleet's course
    // and arrival stay the same.
    const int16_t newTarget = drawAnySystem(game);

    // The fleet flies on from its old target.
    fleet->target = newTarget;
    // A new target 3 rows and 4 columns from the old one lies about 4.55 away, which rounds to 5
    // years; yearsAfter carries an arrival in 32765 on to 32770 across the word's sign change.
    fleet->arrivalYear = yearsAfter(fleet->arrivalYear, travelYears(game, oldTarget, newTarget));

    ReportScreen report(game);
    report.screen("\n Wie die Intergalaktische Supernova-Kommission meldet,\n");
    report.screen("\n ist ein Flottenverband von %s, der zum\n", owner);
    report.screen("\n Planetensystem Nr.%d unterwegs war, in einen\n", oldTarget);
    report.screen("\n Strahlensturm geraten und aufgrund des Ausfalls\n");
    report.screen("\n jeglicher Navigationsinstrumente vom Kurs abgekommen!\n");
    report.screen("\n Neues Ziel unbekannt!\n");
    report.printer(" Wie die Intergalaktische Supernova-Kommission meldet,");
    report.printer(" ist ein Flottenverband von ", owner, ", der zum");
    report.printer(" Planetensystem Nr.", oldTarget, " unterwegs war, in einen");
    report.printer(" Strahlensturm geraten und aufgrund des Ausfalls");
    report.printer(" jeglicher Navigationsinstrumente vom Kurs abgekommen!");
    report.printer(" Neues Ziel unbekannt!");
    report.waitForKey();
}

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/kane.h"

#include <cstdint>

#include "core/game.h"
#include "core/random.h"
#include "core/report.h"
#include "core/star_grid.h"
#include "events/event_rules.h"

namespace korvane {
namespace {

// Kane passes over pirate systems with fewer ships than this.
constexpr int16_t kFewestPirateShips = 2;

// The ship count matters for pirate systems alone: a system of Ming's or a player's qualifies even
// when it is empty.
bool kaneMayCome(const StarSystem& system) {
    return system.owner != PLAYER_PIRATES || system.ships >= kFewestPirateShips;
}

// Whether any system can receive Kane; without one he stays away, since the
// draws of his system would never end.
bool anySystemForKane(const GameState& state) {
    for (int16_t n = 1; n <= state.numSystems; ++n) {
        if (kaneMayCome(systemAt(state, n))) return true;
    }
    return false;
}

// Serves players and pirates alike; the owner and the shipyards stay as they are.
void raid(Game& game, int16_t s) {
    StarSystem& system = systemAt(game.state, s);
    // The tenth is rounded down, and a result of 1 counts as none: 57 ships lose 5, 20 lose 2, but
    // 19 lose nothing. The report appears even then, with 0 ships.
    int16_t captured = static_cast<int16_t>(system.ships / 10);
    if (captured < 2) captured = 0;
    // The ships are gone before the report; nobody receives them.
    system.ships = static_cast<int16_t>(system.ships - captured);
    const char* owner = playerName(game.state, system.owner);

    ReportScreen report(game);
    report.screen("\n Durch das System Nr.%d von %s zieht ein\n", s, owner);
    report.screen("\n alter, gewaltiger Raumer. Auf seiner zernarbten\n");
    report.screen("\n Außenhaut prangt der Schriftzug \"Death Angel's \n");
    report.screen("\n Shadow\". Sollte es sich etwa um das Flaggschiff\n");
    report.screen("\n von 'Kane dem Verfluchten' handeln?\n");
    report.screen("\n Er kapert %d Schiffe und verschwindet.\n", captured);
    report.printer(" Durch das System Nr.", s, " von ", owner, " zieht ein");
    report.printer(" alter, gewaltiger Raumer. Auf seiner zernarbten");
    report.printer(" Aussenhaut prangt der Schriftzug >>Death Angel's");
    report.printer(" Shadow<<. Sollte es sich etwa um das Flaggschiff");
    report.printer(" von 'Kane dem Verfluchten' handeln?");
    report.printer(" Er kapert ", captured, " Schiffe und verschwindet.");
    report.waitForKey();
}

void defeatMing(Game& game, int16_t s) {
    {
        // The block ends the report's lifetime before the system is changed below.
        ReportScreen report(game);
        report.screen("\n Meldung :\n");
        report.screen("\n 'Kane der Verfluchte' ist im System Nr.%d\n", s);
        report.screen("\n aufgetaucht, hat 'Ming den Schrecklichen' vernichtend\n");
        report.screen("\n geschlagen und nur Trümmer zurückgelassen.\n");
        report.printer(" Meldung :");
        report.printer(" 'Kane der Verfluchte' ist im System Nr.", s);
        report.printer(" aufgetaucht, hat 'Ming den Schrecklichen' vernichtend");
        report.printer(" geschlagen und nur Truemmer zurueckgelassen.");
        report.waitForKey();
    }
    // Only after the key: the system stays Ming's, empty, its shipyards moved away.
    StarSystem& system = systemAt(game.state, s);
    // Copied first, because the field is set to 0 before the shipyards are handed out and
    // relocateShipyards needs the old count.
    const int16_t shipyards = system.shipyards;
    system.ships = 0;
    system.shipyards = 0;
    // The struck system is redrawn whenever it comes up as a receiver, so its count stays 0.
    relocateShipyards(game, shipyards, s);
}

}  // namespace

// Runs from cheap test to action: the chance, the check that a system qualifies, the choice of the
// system, then one of two outcomes by owner.
void kaneEvent(Game& game) {
    GameState& state = game.state;
    // With a disasterFactor of 3 the range is 20 div 3, or 6, so only a 0 out of 0..5 brings Kane.
    if (!naturalDisasterStrikes(game, 20)) return;
    if (!anySystemForKane(state)) return;

    // Unsuitable systems are drawn again rather than ending the event, so once the two tests above
    // are passed Kane does strike.
    int16_t s = drawAnySystem(game);
    while (!kaneMayCome(systemAt(state, s))) s = drawAnySystem(game);
    if (systemAt(state, s).owner == PLAYER_MING) {
        defeatMing(game, s);
    } else {
        raid(game, s);
    }
}

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "year/year_loop.h"

#include "admin/between_years_menu.h"
#include "admin/year_end_save.h"
#include "core/console_helpers.h"
#include "core/game.h"
#include "core/printed_texts.h"
#include "core/printer_helpers.h"
#include "core/years.h"
#include "events/black_hole.h"
#include "events/intelligence.h"
#include "events/kane.h"
#include "events/pirate_reinforcement.h"
#include "events/press_agency.h"
#include "events/radiation_storm.h"
#include "events/rogue_star.h"
#include "events/revolt.h"
#include "events/space_quake.h"
#include "reports/printed_scoreboard.h"
#include "reports/statistics.h"
#include "turn/shipyard_destruction.h"
#include "turn/turn_phase.h"
#include "year/arrivals.h"
#include "year/elimination.h"
#include "year/production.h"

namespace korvane {
namespace {

// The printed heading that opens each year's printout in play-by-mail mode.
void printYearHeading(Game& game) {
    printerNewLine(game);
    printerNewLine(game);
    printerNewLine(game);
    printerText(game, YEAR_HEADING_START);
    // runYear has already advanced the year, so the heading names the year whose events follow it.
    printerLong(game, shownYear(game.state.year));
    printerText(game, YEAR_HEADING_END);
    printerNewLine(game);
    printerText(game, YEAR_HEADING_RULE);
    printerNewLine(game);
}

// With one player left, remember whose name the closing text will carry.
void rememberWinner(GameState& state) {
    // Takes the lowest slot still in the game, which is the winner only because the caller has
    // checked that one player is left.
    for (PlayerId slot = FIRST_PLAYER; slot <= LAST_PLAYER; ++slot) {
        if (state.playerStatus[static_cast<size_t>(slot)] != STATUS_ABSENT) {
            state.winnerSlot = slot;
            return;
        }
    }
}

}  // namespace

void runYear(Game& game) {
    GameState& state = game.state;
    // Reset ahead of the menu, so that a factor set from here on lasts until the next call at
    // most.
    state.options.disasterFactor = 1;
    state.options.fleetDisasterFactor = 1;
    betweenYearsMenu(game);

    // The players ended the game: no turns, no new year, no closing text.
    if (state.quitRequested != 0) {
        // With 0 players the winner test at the end of a year cannot match.
        state.numPlayers = 0;
        state.mingHoldings = 0;
        return;
    }

    game.console.printText("\n\n\n Einen Augenblick bitte\n");
    pauseAMoment(game);
    // Copied before the first turn, so that the turns and events below leave the snapshot as it
    // is.
    state.systemsAtYearStart = state.systems;
    state.crashOrders.fill(0);
    runTurnPhase(game);

    // Orders given in the turns compute their arrival from this year's number.
    state.year = yearsAfter(state.year, 1);
    const bool printMode = state.options.printMode != 0;
    if (printMode) printYearHeading(game);

    executeShipyardDestructions(game);
    runProduction(game);
    spaceQuakeEvent(game);
    spyServiceEvent(game);
    kaneEvent(game);
    // A one-year flight ordered in year 5 is due in year 6, which is current by now, so it lands
    // within this same call. Production has already run: a conquered system builds for its new
    // owner from next year on.
    processArrivals(game);
    radiationStormEvent(game);
    blackHoleEvent(game);
    pirateReinforcementEvent(game);
    rogueStarEvent(game);
    pressAgencyEvent(game);
    revoltEvent(game);
    spaceSurveillanceEvent(game);
    // Follows the battles and events, so that their losses count this year, and precedes the
    // numPlayers test below.
    eliminateDefeated(game);
    showStatistics(game);

    if (printMode) {
        printScoreboard(game);
        game.printer.send(PRINTER_FORM_FEED);
        flushPrinter(game);
    }
    // Ming may still hold systems here, so a set winnerSlot alone does not mean that the war is
    // over.
    if (state.numPlayers == 1) rememberWinner(state);
    // Comes last, when the eliminations and winnerSlot are already in the state.
    if (printMode) yearEndSave(game);
}

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// The events on games at the limits of what a saved game may hold: they end,
// stay inside their tables and leave a game the save file takes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "admin/save_file.h"
#include "core/game.h"
#include "events/black_hole.h"
#include "events/intelligence.h"
#include "events/kane.h"
#include "events/pirate_reinforcement.h"
#include "events/press_agency.h"
#include "events/radiation_storm.h"
#include "events/revolt.h"
#include "events/rogue_star.h"
#include "events/space_quake.h"
#include "support/answering_console.h"
#include "support/memory_files.h"
#include "support/memory_printer.h"
#include "support/test_game.h"

namespace korvane {
namespace {

// The ten events in the order of the year.
void allEvents(Game& game) {
    // All ten work on one state, so each event meets what the earlier ones left behind.
    spaceQuakeEvent(game);
    spyServiceEvent(game);
    kaneEvent(game);
    radiationStormEvent(game);
    blackHoleEvent(game);
    pirateReinforcementEvent(game);
    rogueStarEvent(game);
    pressAgencyEvent(game);
    revoltEvent(game);
    spaceSurveillanceEvent(game);
}

// 96 systems with 99 shipyards each, 999 fleets in flight, a rogue star on
// a corner, in play-by-mail mode.
void setUpCrowded(GameState& state) {
    test::setUpUniverse(state, 9, 96);
    for (int16_t n = 1; n <= 96; ++n) {
        StarSystem& system = state.systems[static_cast<size_t>(n)];
        system.x = static_cast<int16_t>((n - 1) % MAP_ROWS);
        // The division comes first and drops the remainder: the first MAP_ROWS systems get y 0,
        // the next ones 7, so no two systems share a place.
        system.y = static_cast<int16_t>((n - 1) / MAP_ROWS * 7);
        system.shipyards = MAX_SHIPYARDS_PER_SYSTEM;
    }
    for (size_t slot = 0; slot < 999; ++slot) {
        // Slot % 11 spreads the owners over 0 to 10, and slot % 96 + 1 stays within the system
        // numbers 1 to 96.
        state.fleets[slot] = {1, 32000, static_cast<PlayerId>(slot % 11), static_cast<int16_t>(slot % 96 + 1), 100};
    }
    state.playerStatus[PLAYER_PIRATES] = STATUS_COMPUTER;
    state.rogueStar = {1, 0, 0, -1, 1};
    state.year = 32000;
    state.options.printMode = 1;
}

// The change runs after setUpCrowded and overrides only what its case is about.
struct LimitCase {
    const char* what;
    std::function<void(GameState&)> change;
};

TEST(EventLimits, EveryEventEndsAndLeavesASavableGameAtTheLimits) {
    const std::vector<LimitCase> cases = {
        {"every system the pirates' with at most one ship",
         [](GameState& s) {
             for (int16_t n = 1; n <= 96; ++n) {
                 s.systems[static_cast<size_t>(n)].owner = PLAYER_PIRATES;
                 // Odd systems hold one ship, even ones none.
                 s.systems[static_cast<size_t>(n)].ships = static_cast<int16_t>(n % 2);
             }
             for (PlayerId p = 1; p <= 9; ++p) s.playerStatus[static_cast<size_t>(p)] = STATUS_COMPUTER;
         }},
        {"every system and fleet of the pirates full",
         [](GameState& s) {
             for (int16_t n = 1; n <= 96; ++n) {
                 s.systems[static_cast<size_t>(n)].owner = PLAYER_PIRATES;
                 s.systems[static_cast<size_t>(n)].ships = mostShipsHeld(96, PLAYER_PIRATES);
             }
             for (size_t slot = 0; slot < 999; ++slot) {
                 s.fleets[slot].owner = PLAYER_PIRATES;
                 // Even slots start one ship below the cap, odd slots exactly at it.
                 s.fleets[slot].ships = static_cast<int16_t>(PIRATE_SHIP_CAP - 1 + slot % 2);
             }
         }},
        {"the players and Ming at the ceiling", [](GameState& s) {
             for (int16_t n = 1; n <= 96; ++n) s.systems[static_cast<size_t>(n)].ships = MAX_SHIPS;
             for (size_t slot = 0; slot < 999; ++slot) {
                 // % 10 gives the owners 0 to 9 and so takes the fleets of owner 10 away.
                 s.fleets[slot].owner = static_cast<PlayerId>(slot % 10);
                 // Slot and owner are even or odd together, so owners 0, 2, 4, 6 and 8 get full
                 // fleets and the odd ones fleets of 4.
                 s.fleets[slot].ships = static_cast<int16_t>(slot % 2 == 0 ? MAX_SHIPS : 4);
             }
         }}};
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::AnsweringConsole console;
        console.answerWhenShown("Wieviel Sternenkarten", '0');
        test::MemoryPrinter printer;
        // The fixed seed makes a failing round repeatable.
        SeededRandom random(7);
        test::MemoryFiles files;
        Game game(console, printer, random, files);
        setUpCrowded(game.state);
        c.change(game.state);
        // The starting state must be valid itself, or a failure in the rounds would say nothing
        // about the events.
        ASSERT_TRUE(savedFieldsValid(game.state));
        // HasFailure covers the whole test: after a failure the later cases run no round, and
        // their check of the key waits fails too.
        for (int round = 0; round < 200 && !::testing::Test::HasFailure(); ++round) {
            // At factor 9 the space quake draws from a range of 1 (10 / 9), so it can't fail to
            // strike.
            game.state.options.disasterFactor = 9;
            // Runs through 1 to 9 and starts again, so the fleet events draw from wide and narrow
            // ranges, such as 700 at factor 1 and 77 at 9.
            game.state.options.fleetDisasterFactor = static_cast<int16_t>(round % 9 + 1);
            allEvents(game);
            EXPECT_TRUE(savedFieldsValid(game.state)) << "round " << round;
        }
        // More than one key wait per round on average shows that the events really reported
        // something and did not just end early.
        EXPECT_GT(console.keyWaits(), 200);
    }
}

}  // namespace
}  // namespace korvane

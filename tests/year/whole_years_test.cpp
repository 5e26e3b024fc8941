// SPDX-License-Identifier: GPL-3.0-or-later
// Whole years played by the computer with the real generator, turns and
// random events included, the disasters made likelier in some years: the
// state of the game stays sound year after year.
#include <gtest/gtest.h>

#include "admin/save_file.h"
#include "core/game.h"
#include "core/star_grid.h"
#include "support/answering_console.h"
#include "support/memory_files.h"
#include "support/memory_printer.h"
#include "support/test_game.h"
#include "year/year_loop.h"

namespace korvane {
namespace {

void expectSound(const GameState& state, int year) {
    SCOPED_TRACE("after year " + std::to_string(year));
    int players = 0;
    for (PlayerId p = 1; p <= 9; ++p) {
        if (state.playerStatus[static_cast<size_t>(p)] != STATUS_ABSENT) ++players;
    }
    EXPECT_EQ(state.numPlayers, players);
    for (int16_t n = 1; n <= state.numSystems; ++n) {
        const StarSystem& system = state.systems[static_cast<size_t>(n)];
        EXPECT_GE(system.owner, 0);
        EXPECT_LE(system.owner, 10);
        EXPECT_GE(system.ships, 0);
        // Above 9999 only the pirates, by one reinforcement at most.
        EXPECT_LE(system.ships, mostShipsHeld(state.numSystems, system.owner));
        EXPECT_GE(system.shipyards, 0);
        EXPECT_LE(system.shipyards, MAX_SHIPYARDS_PER_SYSTEM);
    }
    for (const FleetMovement& fleet : state.fleets) {
        if (fleet.active == 0) continue;
        EXPECT_GE(fleet.ships, 0);
        EXPECT_LE(fleet.ships, mostShipsHeld(state.numSystems, fleet.owner));
        EXPECT_GE(fleet.target, 1);
        EXPECT_LE(fleet.target, state.numSystems);
        EXPECT_GE(fleet.owner, 0);
        EXPECT_LE(fleet.owner, 10);
        // A fleet still in flight has not reached its arrival year.
        EXPECT_GT(fleet.arrivalYear, state.year);
        // Nobody who left the game still has a fleet in flight.
        EXPECT_NE(state.playerStatus[static_cast<size_t>(fleet.owner)], STATUS_ABSENT);
    }
    EXPECT_GE(state.mingHoldings, 0);
    // Ming and the pirates are played by the computer or have left.
    EXPECT_LE(state.playerStatus[PLAYER_MING], STATUS_COMPUTER);
    EXPECT_LE(state.playerStatus[PLAYER_PIRATES], STATUS_COMPUTER);
    // A rogue star in the universe stands inside the grid, on its way.
    const RogueStar& star = state.rogueStar;
    if (star.active != 0) {
        EXPECT_TRUE(onGrid(star.x, star.y)) << star.x << "," << star.y;
        EXPECT_TRUE(star.dx != 0 || star.dy != 0);
    }
    // And the year's end is a game the save file takes.
    EXPECT_TRUE(savedFieldsValid(state));
    // The last fleet record is never filled by an order.
    EXPECT_EQ(state.fleets[MAX_FLEET_MOVEMENTS - 1].active, 0);
}

int activeFleets(const GameState& state) {
    int count = 0;
    for (const FleetMovement& fleet : state.fleets) count += fleet.active != 0 ? 1 : 0;
    return count;
}

// Nine computer-played powers on 96 systems, with fleets to many targets in flight.
void setUpBusyUniverse(GameState& state, SeededRandom& random) {
    test::setUpUniverse(state, 9, 96);
    for (PlayerId p = 1; p <= 9; ++p) state.playerStatus[static_cast<size_t>(p)] = STATUS_COMPUTER;
    for (int16_t n = 1; n <= 96; ++n) {
        StarSystem& system = state.systems[static_cast<size_t>(n)];
        system.shipyards = static_cast<int16_t>(n <= 9 ? 10 : random.below(10));
        system.ships = static_cast<int16_t>(n <= 9 ? 100 : random.below(200));
        if (n % 7 == 0) system.ships = 9990;
    }
    for (size_t slot = 0; slot < 900; ++slot) {
        FleetMovement& fleet = state.fleets[slot];
        fleet.active = 1;
        fleet.owner = random.below(10);
        fleet.target = static_cast<int16_t>(random.below(96) + 1);
        fleet.ships = static_cast<int16_t>(random.below(3000) + 1);
        fleet.arrivalYear = static_cast<int16_t>(random.below(40) + 1);
        // Every fourth a small reinforcement, which the pirates may hijack.
        if (slot % 4 == 0) {
            fleet.owner = state.systems[static_cast<size_t>(fleet.target)].owner;
            fleet.ships = static_cast<int16_t>(random.below(100) + 1);
        }
    }
}

// The menu keys that raise both factors for one year: play-by-mail mode on
// if it is off, the master functions, the two factors, back, the mode off
// again if it was off, back to the menu between years.
std::string raiseFactors(bool playByMail, char disasters, char fleetDisasters) {
    const std::string factors = std::string("31") + disasters + "2" + fleetDisasters + "0";
    return playByMail ? "P" + factors + "0" : "P1" + factors + "10";
}

TEST(WholeYears, TheStateStaysSoundForManyYearsOfComputerPlay) {
    for (uint32_t seed : {1u, 77u, 4242u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // W leaves the menu between years, passes every report and answers
        // the disk prompt that ends a play-by-mail year; no star maps are
        // printed when a rogue star strikes.
        test::AnsweringConsole console('W');
        console.answerWhenShown("Wieviel Sternenkarten", '0');
        test::MemoryPrinter printer;
        SeededRandom random(seed);
        test::MemoryFiles files;
        Game game(console, printer, random, files);
        setUpBusyUniverse(game.state, random);
        game.state.options.printMode = seed == 77u ? 1 : 0;
        bool piratesCame = false;
        for (int year = 1; year <= 60; ++year) {
            // Every third year the disasters are likelier, up to the highest factors.
            const bool raised = year % 3 == 0;
            const char factor = static_cast<char>('1' + year % 9);
            if (raised) console.queue(raiseFactors(game.state.options.printMode != 0, factor, '9'));
            runYear(game);
            if (raised) {
                EXPECT_EQ(game.state.options.disasterFactor, factor - '0') << "year " << year;
                EXPECT_EQ(game.state.options.fleetDisasterFactor, 9) << "year " << year;
            }
            piratesCame = piratesCame || game.state.playerStatus[PLAYER_PIRATES] == STATUS_COMPUTER;
            expectSound(game.state, year);
            if (::testing::Test::HasFailure()) return;
        }
        EXPECT_TRUE(piratesCame);
        EXPECT_EQ(game.state.year, 60);
        // The fleets set up at the start have all arrived by year 40: those in
        // flight now were sent by the computer player.
        EXPECT_GT(activeFleets(game.state), 0);
        EXPECT_GT(console.keyWaits(), 0);
        EXPECT_GT(console.pauses(), 0);  // battles were fought
    }
}

}  // namespace
}  // namespace korvane

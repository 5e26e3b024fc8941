// Whole years played by the computer with the real generator, turns
// included: the state of the game stays sound year after year.
#include <gtest/gtest.h>

#include "core/game.h"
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
        EXPECT_LE(system.ships, MAX_SHIPS);
        EXPECT_GE(system.shipyards, 0);
    }
    for (const FleetMovement& fleet : state.fleets) {
        if (fleet.active == 0) continue;
        EXPECT_GE(fleet.ships, 0);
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
    }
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
        for (int year = 1; year <= 60; ++year) {
            runYear(game);
            expectSound(game.state, year);
            if (::testing::Test::HasFailure()) return;
        }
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "turn/computer_player.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/travel.h"
#include "support/answering_console.h"
#include "support/memory_files.h"
#include "support/memory_printer.h"
#include "support/test_game.h"

namespace korvane {
namespace {

class ComputerPlayerTest : public ::testing::Test {
protected:
    ComputerPlayerTest() {
        test::setUpUniverse(t.state(), 2, 16);
        t.state().year = 4;
    }

    void own(int16_t system, int16_t ships, int16_t shipyards) {
        StarSystem& s = t.state().systems[static_cast<size_t>(system)];
        s.owner = 1;
        s.ships = ships;
        s.shipyards = shipyards;
    }

    FleetMovement fleetTo(int16_t from, int16_t to, int16_t ships) {
        return {1, static_cast<int16_t>(4 + travelYears(t.game, from, to)), 1, to, ships};
    }

    test::TestGame t;
};

// The pattern puts system n at row (n - 1) / 5 and column (n - 1) % 5 * 6: a
// row step is 1 year, a column step 5 years.
TEST_F(ComputerPlayerTest, TheFourNearestTargetsTakeTheLowerNumberOnATie) {
    // From system 1: 6, 11 and 16 below it, then 2 and 7 both at 5 years.
    EXPECT_EQ(nearestTargets(t.game, 1), (std::array<int16_t, 4>{6, 11, 16, 2}));
    // From system 7: 2 and 12 at 1 year, then 1, 3, 6, 8, 11 and 13 at 5 years.
    EXPECT_EQ(nearestTargets(t.game, 7), (std::array<int16_t, 4>{2, 12, 1, 3}));
    // Owners play no part.
    t.state().systems[6].owner = 1;
    t.state().systems[11].owner = PLAYER_PIRATES;
    EXPECT_EQ(nearestTargets(t.game, 1), (std::array<int16_t, 4>{6, 11, 16, 2}));
}

TEST_F(ComputerPlayerTest, EachOwnSystemMayMoveWithItsDrawsInOrder) {
    own(1, 1, 0);                      // one ship: never considered
    own(2, 2, 0);                      // moves, sends both ships
    own(3, 2, 4);                      // does not move: 35 is not below 35
    own(4, 60, 5);                     // spare 55: 25..50 ships
    own(5, 200, 10);                   // spare 190: 50..100 ships
    own(6, 325, 0);                    // always moves: 35 + 65 = 100
    own(8, 3, 5);                      // spare -2: the draw is still made, the fleet is 2
    t.state().systems[9].ships = 500;  // Ming's, not considered

    t.random.expect(100, 34).expect(4, 3).expect(2, 0);                                  // system 2
    t.random.expect(100, 35);                                                            // system 3
    t.random.expect(100, 46).expect(4, 0).expect(55, 54).expect(26, 25);                 // system 4
    t.random.expect(100, 74).expect(4, 1).expect(190, 3).expect(26, 0).expect(51, 50);   // system 5
    t.random.expect(100, 99).expect(4, 2).expect(325, 100).expect(26, 3).expect(51, 0);  // system 6
    t.random.expect(100, 0).expect(4, 0).expect(-2, -1);                                 // system 8

    t.console.recordScreensAtPauses();
    computerTurn(t.game, 1);

    EXPECT_EQ(t.random.drawsLeft(), 0u);
    EXPECT_EQ(t.console.transcript(), "\n Jahr 4 : Computer zieht für Spieler1 \n\n ?\n ?\n ?\n ?\n ?\n");
    // No key is awaited; the finished screen is shown for a moment all the same.
    ASSERT_EQ(t.console.screensAtPauses().size(), 1u);
    EXPECT_EQ(t.console.screensAtPauses()[0].rfind("\n Jahr 4 : Computer zieht für Spieler1\n\n ?\n ?\n ?\n ?\n ?\n", 0), 0u)
        << t.console.screensAtPauses()[0];
    const auto& fleets = t.state().fleets;
    EXPECT_EQ(fleets[0], fleetTo(2, nearestTargets(t.game, 2)[3], 2));
    EXPECT_EQ(fleets[1], fleetTo(4, nearestTargets(t.game, 4)[0], 50));
    EXPECT_EQ(fleets[2], fleetTo(5, nearestTargets(t.game, 5)[1], 100));
    EXPECT_EQ(fleets[3], fleetTo(6, nearestTargets(t.game, 6)[2], 50));
    EXPECT_EQ(fleets[4], fleetTo(8, nearestTargets(t.game, 8)[0], 2));
    EXPECT_EQ(fleets[5].active, 0);
    const int16_t left[] = {1, 0, 2, 10, 100, 275, 0, 1};
    for (int16_t n = 1; n <= 8; ++n) {
        if (n == 7) continue;  // Ming's
        EXPECT_EQ(t.state().systems[static_cast<size_t>(n)].ships, left[n - 1]) << n;
    }
    EXPECT_EQ(t.state().nearTargets, nearestTargets(t.game, 8));
}

// A draw below(n) and the result the script gives it.
struct Draw {
    int16_t n;
    int16_t result;
};

// A system moves when the chance draw is below 35 + ships / 5: each row is
// tried with the draw just below its bound (it sends a fleet) and at the
// bound (it does not). The shipyards keep the fleet-size draws short.
TEST_F(ComputerPlayerTest, TheChanceOfAMoveGrowsWithTheShipsByAFifth) {
    struct Case {
        int16_t ships;
        int16_t shipyards;
        int bound;  // 35 + ships / 5
        std::vector<Draw> sizeDraws;
    };
    const Case cases[] = {
        {2, 0, 35, {{2, 0}}},     {4, 2, 35, {{2, 0}}},     {5, 3, 36, {{2, 0}}},
        {9, 7, 36, {{2, 0}}},     {10, 8, 37, {{2, 0}}},    {100, 98, 55, {{2, 0}}},
        {324, 99, 99, {{225, 0}, {26, 0}, {51, 0}}},        {325, 99, 100, {{226, 0}, {26, 0}, {51, 0}}},
    };
    for (const Case& c : cases) {
        for (const bool atBound : {false, true}) {
            if (atBound && c.bound >= 100) continue;  // no draw below 100 reaches it
            SCOPED_TRACE(std::to_string(c.ships) + " ships, chance draw " + std::to_string(c.bound - (atBound ? 0 : 1)));
            t.state().fleets.fill(FleetMovement{});
            own(2, c.ships, c.shipyards);
            t.random.expect(100, static_cast<int16_t>(c.bound - (atBound ? 0 : 1)));
            if (!atBound) {
                t.random.expect(4, 0);
                for (const Draw& d : c.sizeDraws) t.random.expect(d.n, d.result);
            }
            computerTurn(t.game, 1);
            EXPECT_EQ(t.random.drawsLeft(), 0u);
            EXPECT_EQ(t.state().fleets[0].active, atBound ? 0 : 1);
        }
    }
}

// The fleet size at the edges of its three rules: spare ships (ships less
// shipyards) up to 50 give 2..spare, 51 to 100 give 25..50, more than 100
// give 50..100; the later draws are made only where their rule applies.
TEST_F(ComputerPlayerTest, TheFleetSizeChangesRuleAbove50AndAbove100SpareShips) {
    struct Case {
        int16_t ships;
        int16_t shipyards;
        std::vector<Draw> draws;  // after the chance and the target
        int16_t fleet;
    };
    const Case cases[] = {
        {3, 0, {{3, 2}}, 3},                              // spare 3: the draw plus one
        {3, 1, {{2, 0}}, 2},                              // spare 2: 1 is raised to 2
        {60, 10, {{50, 49}}, 50},                         // spare 50: still the first rule
        {61, 10, {{51, 0}, {26, 25}}, 50},                // spare 51: 25..50
        {61, 10, {{51, 50}, {26, 0}}, 25},                //   whatever the first draw gave
        {110, 10, {{100, 99}, {26, 0}}, 25},              // spare 100: still 25..50
        {111, 10, {{101, 0}, {26, 25}, {51, 50}}, 100},   // spare 101: 50..100
        {111, 10, {{101, 100}, {26, 0}, {51, 0}}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ships) + " ships, " + std::to_string(c.shipyards) + " shipyards");
        t.state().fleets.fill(FleetMovement{});
        own(2, c.ships, c.shipyards);
        t.random.expect(100, 0).expect(4, 0);
        for (const Draw& d : c.draws) t.random.expect(d.n, d.result);
        computerTurn(t.game, 1);
        EXPECT_EQ(t.random.drawsLeft(), 0u);
        EXPECT_EQ(t.state().fleets[0].ships, c.fleet);
        EXPECT_EQ(t.state().systems[2].ships, c.ships - c.fleet);
    }
}

TEST_F(ComputerPlayerTest, AFullFleetTableStopsTheFleetsButNotTheChanceDraws) {
    own(2, 400, 0);
    own(3, 2, 0);
    for (int16_t slot = 0; slot < 999; ++slot) t.state().fleets[static_cast<size_t>(slot)] = {1, 7, 0, 1, 1};
    const GameState before = t.state();
    t.random.expect(100, 0).expect(100, 0);
    computerTurn(t.game, 1);
    EXPECT_EQ(t.random.drawsLeft(), 0u);
    EXPECT_EQ(t.console.transcript(), "\n Jahr 4 : Computer zieht für Spieler1 \n\n");
    EXPECT_EQ(t.state().fleets, before.fleets);
    EXPECT_EQ(t.state().systems, before.systems);
}

TEST_F(ComputerPlayerTest, MingAndThePiratesMoveLikeAnyOther) {
    t.state().systems[16].ships = 2;  // Ming's
    t.state().systems[15].owner = PLAYER_PIRATES;
    t.state().systems[15].ships = 2;
    t.random.expect(100, 10).expect(4, 0).expect(2, 1);
    computerTurn(t.game, PLAYER_MING);
    t.random.expect(100, 90);
    computerTurn(t.game, PLAYER_PIRATES);
    EXPECT_EQ(t.console.transcript(),
              "\n Jahr 4 : Computer zieht für Ming \n\n ?\n"
              "\n Jahr 4 : Computer zieht für Pirat \n\n");
    EXPECT_EQ(t.state().fleets[0], (FleetMovement{1, 5, PLAYER_MING, 11, 2}));
    EXPECT_EQ(t.state().systems[16].ships, 0);
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

// Rounds of computer turns on random universes, with the torus switched
// half way: turns that keep the nearest systems across the rounds make the
// same fleets and the same draws as turns that search afresh (a new game
// context, whose table is empty, for every turn).
TEST(ComputerPlayerKeptTargets, TheSameFleetsAndDrawsAsAFreshSearchEveryTurn) {
    for (uint32_t seed : {5u, 99u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        test::AnsweringConsole console;
        test::MemoryPrinter printer;
        test::MemoryFiles files;
        SeededRandom keptRandom(seed);
        SeededRandom freshRandom(seed);
        Game kept(console, printer, keptRandom, files);
        test::setUpUniverse(kept.state, 9, 96);
        test::scatterSystems(kept.state, keptRandom);
        for (int16_t n = 1; n <= 96; ++n) {
            StarSystem& system = kept.state.systems[static_cast<size_t>(n)];
            system.owner = keptRandom.below(10);
            system.ships = keptRandom.below(400);
            system.shipyards = keptRandom.below(10);
        }
        for (PlayerId p = 1; p <= 9; ++p) kept.state.playerStatus[static_cast<size_t>(p)] = STATUS_COMPUTER;
        freshRandom = keptRandom;
        GameState fresh = kept.state;

        for (int round = 0; round < 6; ++round) {
            const int16_t torus = round < 3 ? 0 : 1;
            kept.state.options.torusMap = torus;
            fresh.options.torusMap = torus;
            for (PlayerId p = 0; p <= 9; ++p) {
                computerTurn(kept, p);
                Game once(console, printer, freshRandom, files);
                once.state = fresh;
                computerTurn(once, p);
                fresh = once.state;
            }
            ASSERT_EQ(kept.state.fleets, fresh.fleets) << "round " << round;
            ASSERT_EQ(kept.state.systems, fresh.systems) << "round " << round;
            ASSERT_EQ(kept.state.nearTargets, fresh.nearTargets) << "round " << round;
        }
        EXPECT_EQ(keptRandom.next15(), freshRandom.next15());
        int fleets = 0;
        for (const FleetMovement& fleet : kept.state.fleets) fleets += fleet.active;
        EXPECT_GT(fleets, 100);  // the rounds sent many fleets, to many targets
    }
}

}  // namespace
}  // namespace korvane

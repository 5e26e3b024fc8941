// SPDX-License-Identifier: GPL-3.0-or-later
#include "year/space_battle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/random.h"
#include "support/test_game.h"
#include "year/arrivals.h"

namespace korvane {
namespace {

// The tests check the battle odds and the live battle line directly, and whole battles through
// processArrivals. In each step a roll from 0 to 99 plus defenderEdge decides who loses one ship:
// at 50 or more the attacker, below that the defender. A second draw, 1 in 300, may then move a
// shipyard from the contested system to a drawn one. The edge is taken afresh from the remaining
// ships, and the battle ends when one side has none. Scripted draws must therefore follow the
// order roll, shipyard draw and, after a hit, receiver.
const std::string kYearRow = std::string(37, ' ') + "Jahr 5";

// Two persons on systems 1 and 2 of 16, Ming on the rest, in year 5.
struct BattleGame {
    BattleGame() {
        test::setUpUniverse(t.state(), 2, 16);
        t.state().year = 5;
    }
    // The second field equals the year the constructor sets, so processArrivals handles the fleet
    // in the same call. Setting a slot again replaces the fleet that was there.
    FleetMovement& sendFleet(int slot, PlayerId owner, int16_t target, int16_t ships) {
        FleetMovement& f = t.state().fleets[static_cast<size_t>(slot)];
        f = FleetMovement{1, 5, owner, target, ships};
        return f;
    }
    StarSystem& sys(int n) { return t.state().systems[static_cast<size_t>(n)]; }

    test::TestGame t;
};

// BattleGame is a struct of its own so that a test can also create fresh games inside a loop, as
// the shipyard test does.
class SpaceBattleTest : public ::testing::Test, protected BattleGame {};

struct EdgeCase {
    int16_t a;
    int16_t d;
    double edge;
    int attackerLossPercent;
};

TEST(DefenderEdgeTest, MatchesTheTableOfEdgesAndLossChances) {
    // The values fit 2 * (larger + 1) / (smaller + 1) plus 0.02 for each ship of difference,
    // limited to 25 and negative when the attacker has more ships. For 50 against 100 that is 2 *
    // 101 / 51 + 1 = 4.96. Equal sides give the defender 2.
    const EdgeCase cases[] = {{100, 100, 2.0, 52},  {50, 100, 4.96, 54},   {100, 50, -4.96, 45},
                              {10, 1000, 25.0, 75}, {1000, 10, -25.0, 25}, {1, 1, 2.0, 52},
                              {10, 100, 20.16, 70}, {100, 10, -20.16, 29}, {2, 1, -3.02, 46}};
    for (const auto& c : cases) {
        const double edge = defenderEdge(c.a, c.d);
        EXPECT_NEAR(edge, c.edge, 0.005) << c.a << " against " << c.d;
        // The chance that a step costs the attacker a ship: rolls 0..99 that reach 50 with the edge.
        int losses = 0;
        // With an edge of 4.96 the attacker loses on rolls 46 to 99, which is 54 of 100.
        for (int roll = 0; roll < 100; ++roll) losses += roll + edge >= 50.0 ? 1 : 0;
        EXPECT_EQ(losses, c.attackerLossPercent) << c.a << " against " << c.d;
    }
    // The limits are reached exactly where the numbers say, and not before.
    EXPECT_EQ(defenderEdge(1, 24), 25.0);
    EXPECT_LT(defenderEdge(1, 23), 25.0);
    // 2 * 2047 / 1001 + 20.92 is just above 25, while one defender fewer gives about 24.99.
    EXPECT_EQ(defenderEdge(1000, 2046), 25.0);
    EXPECT_LT(defenderEdge(1000, 2045), 25.0);
    EXPECT_EQ(defenderEdge(24, 1), -25.0);
    EXPECT_NEAR(defenderEdge(9999, 9999), 2.0, 1e-9);
}

// A person attacks with 3 ships against 2. Every draw is given: the roll
// of each step, the 1-in-300 draw and, once, the receiving system.
TEST_F(SpaceBattleTest, ScriptedBattleShowsOneLiveLineAndReportsTheConquest) {
    t.state().options.printMode = 1;
    sendFleet(3, 1, 2, 3);
    sys(2).ships = 2;
    sys(2).shipyards = 3;
    // Only a 0 in the 1-in-300 draw moves a shipyard; the 1 in the second step does not. The last
    // step makes this draw too, although the battle is already decided.
    t.random.expect(100, 60)
        .expect(300, 5)  // 60 - 2.69: the attacker loses, 2 : 2
        .expect(100, 48)
        .expect(300, 1)  // 48 + 2.00 = 50 exactly: the attacker loses, 1 : 2
        .expect(100, 46)
        .expect(300, 0)  // 46 + 3.02: the defender loses, 1 : 1; a shipyard moves
        .expect(16, 6)   // ... to system 7
        .expect(100, 47)
        .expect(300, 299);  // 47 + 2.00: the defender loses, 1 : 0
    // The J answers whether player 1 really wants to attack, the space closes the final report.
    t.console.type("J").keys({' '});

    processArrivals(t.game);

    // The star marks the side that has just lost a ship. The transcript keeps all four lines,
    // while the screen shows only the last because each overwrites the one before.
    const std::string lines =
        "\n Spieler1: 2*    Spieler2: 2   \n"
        "\n Spieler1: 1*    Spieler2: 2   \n"
        "\n Spieler1: 1     Spieler2: 1*  \n"
        "\n Spieler1: 1     Spieler2: 0*  \n";
    const std::string transcript = t.console.transcript();
    EXPECT_NE(transcript.find("\n\n Es kommt zu einer Raumschlacht!\n\n\n" + lines +
                              "\n Und Spieler1 erobert das System mit 1 verbleibenden Raumschiffen!\n"
                              "\n\n Bitte eine Taste drücken : \n"),
              std::string::npos)
        << transcript;
    // Four steps with two pauses each.
    EXPECT_EQ(t.console.pauses(), 8);

    ASSERT_EQ(t.console.screensAtKeyWaits().size(), 2u);
    EXPECT_EQ(t.console.screensAtKeyWaits()[1],
              "\n" + kYearRow +
                  "\n\n"
                  " Spieler1 greift Spieler2 im Planetensystem Nr.2\n\n"
                  " mit 3 Raumschiffen an.\n\n"
                  " Es stehen 2 Raumer zur Verteidigung bereit.\n\n\n"
                  " Spieler1, wollen Sie wirklich über Spieler2 herfallen (J/N)?\n\n\n"
                  " Es kommt zu einer Raumschlacht!\n\n"
                  " Spieler1: 1     Spieler2: 0*\n\n"
                  " Und Spieler1 erobert das System mit 1 verbleibenden Raumschiffen!\n\n\n"
                  " Bitte eine Taste drücken :\n");

    // The printer gets neither the question nor the battle lines, only the announcement and the
    // result.
    EXPECT_EQ(t.printer.bytes,
              "\n\r\n\r"
              " Spieler1 greift Spieler2 im Planetensystem Nr.2\n\r"
              " mit 3 Raumschiffen an.\n\r"
              " Es stehen 2 Raumer zur Verteidigung bereit.\n\r"
              " Es kommt zu einer Raumschlacht!\n\r"
              " Und Spieler1 erobert das System mit 1 verbleibenden Raumschiffen!\n\r");
    // Player 1 now owns the system with its one surviving ship and two of the three shipyards.
    EXPECT_EQ(sys(2), (StarSystem{0, 6, 1, 2, 1}));
    EXPECT_EQ(sys(7).shipyards, 1);
    EXPECT_EQ(t.state().fleets[3].active, 0);
    EXPECT_EQ(t.random.drawsLeft(), 0u);
    EXPECT_EQ(t.console.keysLeft(), 0u);
}

TEST_F(SpaceBattleTest, DefenderWhoWinsKeepsTheSystemWithWhatIsLeft) {
    sendFleet(0, PLAYER_MING, 2, 1);
    sys(2).ships = 4;
    // 1 against 4: edge 2*5/2 + 0.08 - 0.02 = 5.06; 45 + 5.06 reaches 50.
    t.random.expect(100, 45).expect(300, 7);
    // Ming is not asked whether to attack, so the only key is for the final report.
    t.console.keys({' '});

    processArrivals(t.game);

    EXPECT_NE(t.console.text().find(" Ming: 0*    Spieler2: 4\n\n"
                                    " Und Spieler2 verteidigt das System mit 4 verbleibenden Raumschiffen!\n\n\n"
                                    " Bitte eine Taste drücken :"),
              std::string::npos)
        << t.console.text();
    EXPECT_EQ(sys(2).owner, 2);
    EXPECT_EQ(sys(2).ships, 4);
    EXPECT_EQ(t.state().fleets[0].active, 0);
}

struct ShipyardCase {
    const char* what;
    int16_t contestedYards;
    // Holds the system number, not the draw: the test scripts the draw as one less, so receiver 7
    // is a draw of 6 out of 16.
    int16_t receiver;  // 0: no receiver is drawn
    int16_t receiverYards;
    int16_t contestedAfter;
    int16_t receiverAfter;
};

// One step (Ming loses its only ship), whose 1-in-300 draw hits.
TEST_F(SpaceBattleTest, ShipyardMovesToADrawnSystemUnlessItIsFull) {
    // A system holds at most 99 shipyards. One sent to a full system is lost: 3 becomes 2 and 99
    // stays 99. One sent back to the contested system leaves its count at 3.
    const ShipyardCase cases[] = {
        {"to another system", 3, 7, 0, 2, 1},
        {"back to the contested system", 3, 2, 3, 3, 3},
        {"lost at a full system", 3, 7, 99, 2, 99},
        {"the last one, to a system with 98", 1, 7, 98, 0, 99},
        {"none to lose: no system drawn", 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BattleGame g;  // every case on a game of its own
        g.sendFleet(0, PLAYER_MING, 2, 1);
        g.sys(2).ships = 1;
        g.sys(2).shipyards = c.contestedYards;
        // Receiver 2 is the contested system, whose count has just been set.
        if (c.receiver != 2) g.sys(c.receiver).shipyards = c.receiverYards;
        // One ship against one gives an edge of 2, and 48 + 2 = 50 costs Ming its ship, so the
        // battle ends after one step.
        g.t.random.expect(100, 48).expect(300, 0);
        if (c.receiver != 0) g.t.random.expect(16, static_cast<int16_t>(c.receiver - 1));
        g.t.console.keys({' '});

        processArrivals(g.t.game);

        EXPECT_EQ(g.sys(2).shipyards, c.contestedAfter);
        if (c.receiver != 0) {
            EXPECT_EQ(g.sys(c.receiver).shipyards, c.receiverAfter);
        }
        // In the last case this shows that no receiver was drawn, because there was no shipyard to
        // move.
        EXPECT_EQ(g.t.random.drawsLeft(), 0u);
    }
}

struct LineCase {
    int startRow;
    int lineRow;  // where the battle line stands
};

// The line goes two rows up and then down one: it overwrites itself in
// place, at the top of the screen and at the bottom as well.
TEST_F(SpaceBattleTest, BattleLineOverwritesItselfAnywhereOnTheScreen) {
    // From row 14 the cursor goes up to 12 and down to 13. From rows 1 and 2 it stops at row 1, so
    // the line lands on row 2.
    const LineCase cases[] = {{14, 13}, {1, 2}, {2, 2}, {3, 2}, {25, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startRow);
        test::ScriptedConsole& console = t.console;
        console.clearScreen();
        console.moveCursor(10, c.startRow);
        showBattleLine(t.game, 1, 2, 20, 19, 12.5);
        // The last argument is the roll with the edge added. 12.5 puts the star on the defender
        // and 50.0 on the attacker, so the second line must also blank out the star left by the
        // first.
        showBattleLine(t.game, 1, 2, 19, 19, 50.0);
        EXPECT_EQ(console.screen().rowText(c.lineRow), " Spieler1: 19*    Spieler2: 19");
        EXPECT_EQ(console.text(),
                  std::string(static_cast<size_t>(c.lineRow - 1), '\n') + " Spieler1: 19*    Spieler2: 19\n");
        // The cursor ends one row below the line, which is where the next call has to start to hit
        // the same row again.
        EXPECT_EQ(console.screen().cursorRow(), c.lineRow + 1);
        EXPECT_EQ(console.screen().cursorColumn(), 1);
    }
    // Five cases with two lines each and two pauses per line, counted on one shared console.
    EXPECT_EQ(t.console.pauses(), 20);
}

// The largest battle the ceiling allows: every step costs exactly one ship,
// the counts stay in range and the screen shows one line and the result.
TEST(LargeBattleTest, NineThousandNineHundredNinetyNineOnEachSide) {
    test::ScriptedConsole console;
    test::MemoryPrinter printer;
    test::MemoryFiles files;
    // A battle of this size takes thousands of draws, so a seeded generator replaces the script
    // and the checks hold for either winner.
    SeededRandom random(4711);
    Game game(console, printer, random, files);
    test::setUpUniverse(game.state, 2, 96);
    // A computer-played attacker is not asked to confirm, so one key is enough.
    game.state.playerStatus[1] = STATUS_COMPUTER;
    game.state.systems[2].ships = MAX_SHIPS;
    game.state.systems[2].shipyards = 50;
    game.state.fleets[999] = FleetMovement{1, 0, 1, 2, MAX_SHIPS};
    console.keys({' '});

    processArrivals(game);

    const StarSystem& contested = game.state.systems[2];
    ASSERT_GE(contested.ships, 1);
    ASSERT_LE(contested.ships, MAX_SHIPS);
    const int steps = console.pauses() / 2;
    // The loser gives up all 9999 ships and the winner those it no longer has. A winner with 100
    // left means 9999 + 9899 = 19898 steps.
    EXPECT_EQ(steps, MAX_SHIPS + (MAX_SHIPS - contested.ships));
    const char* winner = contested.owner == 1 ? "Spieler1" : "Spieler2";
    const std::string verb = contested.owner == 1 ? " erobert" : " verteidigt";
    const std::string screen = console.text();
    EXPECT_NE(screen.find(std::string(" Und ") + winner + verb + " das System mit " + std::to_string(contested.ships) +
                          " verbleibenden Raumschiffen!"),
              std::string::npos)
        << screen;
    EXPECT_EQ(console.screen().rowText(13).rfind(" Spieler1: ", 0), 0u) << screen;
    EXPECT_EQ(console.screen().rowText(14), "");
    EXPECT_EQ(game.state.fleets[999].active, 0);
    int yards = 0;
    for (const auto& s : game.state.systems) yards += s.shipyards;
    // Shipyards can move or be lost at a full system, but a battle never adds any to the 50.
    EXPECT_LE(yards, 50);
}

}  // namespace
}  // namespace korvane

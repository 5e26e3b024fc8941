// SPDX-License-Identifier: GPL-3.0-or-later
#include "turn/shipyard_destruction.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "support/test_game.h"

namespace korvane {
namespace {

// Checks the destruction of shipyards by crashing ships into them, which happens in two stages.
// The order asks for a system, tests it, asks for confirmation, takes ten ships per shipyard at
// once and adds the number destroyed to crashOrders; each destroyed shipyard may then turn up in a
// randomly drawn system. The later execution goes by crashOrders alone: it reports each marked
// system, hands it to Ming and clears the entry. Random draws must be queued before the order, one
// per shipyard destroyed.
const std::string kQuestion = "\n In welchem System sollen die Werften zerstört werden : ";
const std::string kConfirm = "\n Sind Sie sich ganz sicher (J/N)?\n";

class ShipyardDestructionTest : public ::testing::Test {
protected:
    ShipyardDestructionTest() {
        // Spieler1 holds systems 1 and 3, Spieler2 system 2.
        test::setUpUniverse(t.state(), 2, 16);
        t.state().year = 6;
        // With 25 ships only two of the three shipyards can be paid for, as 25 / 10 leaves 5 over.
        own(1, 3, 25);
        own(3, 0, 50);
        t.state().systems[2].shipyards = 4;
        t.state().systems[2].ships = 80;
    }

    // Also changes the owner, so a test can hand player 1 a system that was Ming's.
    void own(int16_t n, int16_t shipyards, int16_t ships) {
        StarSystem& system = t.state().systems[static_cast<size_t>(n)];
        system.owner = 1;
        system.shipyards = shipyards;
        system.ships = ships;
    }

    test::TestGame t;
};

TEST_F(ShipyardDestructionTest, TheFirstBrokenRuleIsReportedAndNothingChanges) {
    struct Case {
        const char* typed;
        int16_t shipyards, ships;  // of system 1
        const char* message;
    };
    // The row with no shipyards and 5 ships breaks two rules and fixes their order: the missing
    // shipyards are reported before the missing ships. Nine ships are one short of the price of a
    // single shipyard, and 65537 would wrap to system 1 in 16 bits.
    const Case cases[] = {
        {"0", 3, 25, "\n Eingabefehler!!!\n"},
        {"17", 3, 25, "\n Eingabefehler!!!\n"},
        {"x1", 3, 25, "\n Eingabefehler!!!\n"},
        {"", 3, 25, "\n Eingabefehler!!!\n"},
        {"65537", 3, 25, "\n Eingabefehler!!!\n"},
        {"2", 3, 25, "\n Dieses System gehört Ihnen nicht!!!\n"},
        {"1", 0, 5, "\n In diesem System gibt es keine Werften!!!\n"},
        {"1", 3, 9, "\n Sie besitzen in diesem System nicht genug Raumer!!!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        test::TestGame g;
        // Each case gets its own console but starts from the fixture's universe; only system 1 is
        // then adjusted.
        g.state() = t.state();
        g.state().systems[1].shipyards = c.shipyards;
        g.state().systems[1].ships = c.ships;
        const GameState before = g.state();
        g.console.type(c.typed).type("\r ");
        orderShipyardDestruction(g.game, 1);
        EXPECT_EQ(g.console.transcript(), kQuestion + c.typed + "\n\n" + c.message);
        EXPECT_EQ(g.console.keysLeft(), 0u);
        EXPECT_EQ(g.state().systems, before.systems);
        EXPECT_EQ(g.state().crashOrders, before.crashOrders);
    }
}

TEST_F(ShipyardDestructionTest, TooFewShipsForAllShipyardsDestroyWhatTheyCan) {
    // 99 is the upper limit for a system, so the shipyard drawn for it is lost and the count stays
    // as it is.
    t.state().systems[9].shipyards = 99;
    // The two shipyards turn up in system 1 itself and in the full system 9.
    t.random.expect(16, 0).expect(16, 8);
    // The x is passed over without an echo, and the question is not repeated before J is read.
    t.console.type("1\rxJ");
    orderShipyardDestruction(t.game, 1);
    EXPECT_EQ(t.console.transcript(), kQuestion + "1\n\n" +
                                          "\n Es können nicht alle Werften zerstört werden!!!\n"
                                          "\n Es müssen 20 Schiffe geopfert werden.\n" +
                                          kConfirm);
    EXPECT_EQ(t.random.drawsLeft(), 0u);
    EXPECT_EQ(t.console.keysLeft(), 0u);
    EXPECT_EQ(t.state().systems[1].ships, 5);
    EXPECT_EQ(t.state().systems[1].shipyards, 2);  // one left, one come back
    EXPECT_EQ(t.state().systems[9].shipyards, 99);
    // Counts the shipyards destroyed, including the one that came back to system 1.
    EXPECT_EQ(t.state().crashOrders[1], 2);
}

TEST_F(ShipyardDestructionTest, NoLeavesEverythingAndNoRevoltFollows) {
    const GameState before = t.state();
    t.console.type("1\rn");
    orderShipyardDestruction(t.game, 1);
    EXPECT_EQ(t.state().systems, before.systems);
    EXPECT_EQ(t.state().crashOrders, before.crashOrders);
    // Without a crash order the execution shows no report and waits for no key.
    executeShipyardDestructions(t.game);
    EXPECT_EQ(t.state().systems, before.systems);
    EXPECT_EQ(t.console.keysLeft(), 0u);
}

TEST_F(ShipyardDestructionTest, TwoOrdersOnOneSystemGiveOneReportWithTheirSum) {
    t.state().systems[1].ships = 100;
    t.state().options.printMode = 1;
    // Of the three shipyards one comes back to system 1, and the second
    // order destroys it again.
    t.random.expect(16, 4).expect(16, 0).expect(16, 5);
    t.random.expect(16, 6);
    t.console.type("1\rj").type("1\rJ");
    orderShipyardDestruction(t.game, 1);
    orderShipyardDestruction(t.game, 1);
    // The first order destroys 3 shipyards and the second the one that returned, so 3 + 1 = 4. The
    // ships pay for each of them: 100 - 30 - 10 = 60.
    EXPECT_EQ(t.state().crashOrders[1], 4);
    EXPECT_EQ(t.state().systems[1].ships, 60);
    EXPECT_EQ(t.state().systems[1].shipyards, 0);
    EXPECT_EQ(t.printer.bytes, "");  // the order itself prints nothing

    // The year has advanced when the revolt comes.
    t.state().year = 7;
    t.console.clearTranscript();
    t.console.type(" ");
    executeShipyardDestructions(t.game);
    EXPECT_EQ(t.console.transcript(),
              "\n                                     Jahr 7\n"
              "\n Spieler1 beginnt in System Nr.1 damit,\n"
              "\n Raumschiffe auf die Werftanlagen\n"
              "\n herabstürzen zu lassen.\n"
              "\n 4 Werftanlagen werden völlig zerstört.\n"
              "\n\n Die Bevölkerung findet das gar nicht gut\n"
              "\n und revoltiert!\n"
              "\n\n\n Bitte eine Taste drücken : \n");
    // The printed report leaves out the year and the request for a key, and spells umlauts with
    // two letters.
    EXPECT_EQ(t.printer.bytes,
              "\n\r\n\r Spieler1 beginnt in System Nr.1 damit,\n\r"
              " Raumschiffe auf die Werftanlagen\n\r"
              " herabstuerzen zu lassen.\n\r"
              " 4 Werftanlagen werden voellig zerstoert.\n\r"
              " Die Bevoelkerung findet das gar nicht gut\n\r"
              " und revoltiert!\n\r");
    EXPECT_EQ(t.console.keysLeft(), 0u);
    // Ming takes the system with what is left in it.
    EXPECT_EQ(t.state().systems[1], (StarSystem{0, 0, PLAYER_MING, 0, 60}));
    // The entry must be cleared, or the next execution would report the same revolt again.
    EXPECT_EQ(t.state().crashOrders[1], 0);
}

TEST_F(ShipyardDestructionTest, OneShipyardGivesTheSingularLineAndRevoltsEvenIfItCameBack) {
    own(4, 1, 10);
    t.random.expect(16, 3);  // the shipyard lands on system 4 again
    t.console.type("4\rj");
    orderShipyardDestruction(t.game, 1);
    EXPECT_EQ(t.state().systems[4].shipyards, 1);
    EXPECT_EQ(t.state().systems[4].ships, 0);
    // Set directly, without an order, so system 2 keeps its ships and shipyards until the
    // execution.
    t.state().crashOrders[2] = 3;  // Spieler2 has given an order too
    t.console.clearTranscript();
    // One key for each of the two reports.
    t.console.type("  ");
    executeShipyardDestructions(t.game);
    const std::string shown = t.console.transcript();
    const size_t second = shown.find(" Spieler1 beginnt in System Nr.4 damit,");
    // Reports follow the system numbers, not the order in which the commands were given. If the
    // second report were missing, this comparison could still pass, but the search starting from
    // it below would fail.
    EXPECT_LT(shown.find(" Spieler2 beginnt in System Nr.2 damit,"), second);
    EXPECT_NE(shown.find("\n Eine Werftanlage wird völlig zerstört.\n", second), std::string::npos);
    EXPECT_EQ(t.printer.bytes, "");  // not in play-by-mail mode
    EXPECT_EQ(t.state().systems[4].owner, PLAYER_MING);
    EXPECT_EQ(t.state().systems[2].owner, PLAYER_MING);
    // System 1 belongs to the same player as system 4 but has no crash order, so it does not
    // revolt.
    EXPECT_EQ(t.state().systems[1].owner, 1);
}

}  // namespace
}  // namespace korvane

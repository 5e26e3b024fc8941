// SPDX-License-Identifier: GPL-3.0-or-later
#include "year/arrivals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/years.h"
#include "support/test_game.h"
#include "turn/fleet_order.h"

namespace korvane {
namespace {

const std::string kYearRow = std::string(37, ' ') + "Jahr 5";

// Two persons on systems 1 and 2 of 16, Ming on the rest, in year 5.
struct ArrivalsGame {
    ArrivalsGame() {
        test::setUpUniverse(t.state(), 2, 16);
        t.state().year = 5;
    }
    FleetMovement& sendFleet(int slot, PlayerId owner, int16_t target, int16_t ships, int16_t arrival = 5) {
        FleetMovement& f = t.state().fleets[static_cast<size_t>(slot)];
        f = FleetMovement{1, arrival, owner, target, ships};
        return f;
    }
    StarSystem& sys(int n) { return t.state().systems[static_cast<size_t>(n)]; }
    const std::vector<std::string>& screens() { return t.console.screensAtKeyWaits(); }

    test::TestGame t;
};

class ArrivalsTest : public ::testing::Test, protected ArrivalsGame {};

std::string reinforcementScreen(const char* name, int system, int ships) {
    return "\n" + kYearRow + "\n\n " + name + " verstärkt Planetensystem Nr." + std::to_string(system) + " um " +
           std::to_string(ships) + " Raumschiffe.\n\n\n\n Bitte eine Taste drücken :\n";
}

std::string warpScreen(int system, int vanished) {
    return "\n" + kYearRow + "\n\n Im Planetensystem " + std::to_string(system) +
           " kam es zu einer Raumkrümmung!\n\n Es sind " + std::to_string(vanished) +
           " Raumschiffe verschwunden!!\n\n\n\n Bitte eine Taste drücken :\n";
}

struct ReinforcementCase {
    const char* what;
    PlayerStatus status;
    int16_t showComputer;
    int16_t fleetShips;
    bool reported;
    int vanished;  // 0: no warp
};

// The years go round the 16-bit word: a fleet sent just before it wraps, or
// just before 32767, arrives after exactly its travel time like any other.
TEST_F(ArrivalsTest, AFleetArrivesAfterItsTravelTimeAlsoWhereTheYearWordWraps) {
    const struct {
        int16_t sentIn;
        int16_t target;  // from system 1: a row step is a year, a column step 5
        int32_t travel;
    } cases[] = {{100, 16, 3}, {32767, 16, 3}, {32766, 5, 20}, {32760, 5, 20}, {-1, 16, 3}, {-2, 6, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentIn);
        ArrivalsGame g;
        g.t.state().playerStatus[1] = STATUS_COMPUTER;  // reinforces without a report
        g.t.state().options.showComputerReinforcements = 0;
        g.sys(c.target).owner = 1;
        g.sys(1).ships = 10;
        g.t.state().year = c.sentIn;
        launchFleet(g.t.game, 0, 1, 1, c.target, 4);
        int32_t travelled = 0;
        while (g.t.state().fleets[0].active != 0 && travelled < 100) {
            g.t.state().year = yearsAfter(g.t.state().year, 1);
            ++travelled;
            processArrivals(g.t.game);
        }
        EXPECT_EQ(travelled, c.travel);
        EXPECT_EQ(g.sys(c.target).ships, 4);
    }
}

TEST_F(ArrivalsTest, ReinforcementStopsAt9999AndIsHiddenOnlyForTheComputer) {
    const ReinforcementCase cases[] = {
        {"person to exactly 9999", STATUS_PERSON, 1, 999, true, 0},
        {"person one over", STATUS_PERSON, 1, 1000, true, 1},
        {"person, option off", STATUS_PERSON, 0, 5, true, 0},
        {"computer, option on", STATUS_COMPUTER, 1, 5, true, 0},
        {"computer, option off", STATUS_COMPUTER, 0, 999, false, 0},
        {"computer, option off, warp all the same", STATUS_COMPUTER, 0, 9999, false, 9000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ArrivalsGame g;  // every case on a game of its own
        g.t.state().playerStatus[1] = c.status;
        g.t.state().options.showComputerReinforcements = c.showComputer;
        g.sys(1).ships = 9000;
        g.sendFleet(10, 1, 1, c.fleetShips);
        std::vector<std::string> expected;
        if (c.reported) expected.push_back(reinforcementScreen("Spieler1", 1, c.fleetShips));
        if (c.vanished != 0) expected.push_back(warpScreen(1, c.vanished));
        for (size_t i = 0; i < expected.size(); ++i) g.t.console.keys({' '});

        processArrivals(g.t.game);

        EXPECT_EQ(g.screens(), expected);
        EXPECT_EQ(g.sys(1).ships, c.vanished != 0 ? MAX_SHIPS : 9000 + c.fleetShips);
        EXPECT_EQ(g.t.state().fleets[10].active, 0);
    }
}

TEST_F(ArrivalsTest, ReinforcementAndWarpArePrintedInPlayByMail) {
    t.state().options.printMode = 1;
    sys(1).ships = 9000;
    sendFleet(0, 1, 1, 1000);
    t.console.keys({' ', ' '});

    processArrivals(t.game);

    EXPECT_EQ(t.printer.bytes,
              "\n\r\n\r Spieler1 verstaerkt Planetensystem Nr.1 um 1000 Raumschiffe.\n\r"
              "\n\r\n\r Im Planetensystem 1 kam es zu einer Raumkruemmung!\n\r"
              " Es sind 1 Raumschiffe verschwunden!!\n\r");
}

// Fleets arriving at one system in one year, handled in slot order: the
// first takes Ming's empty system, the second reinforces it for the same
// owner, the third attacks the new owner. Fleets not yet due stay in flight.
TEST_F(ArrivalsTest, FleetsAtOneSystemMeetWhatTheLowerSlotsLeft) {
    t.state().playerStatus[1] = STATUS_COMPUTER;
    t.state().playerStatus[2] = STATUS_COMPUTER;
    sendFleet(4, 1, 3, 5);
    sendFleet(5, 2, 3, 50, 6);  // due next year
    sendFleet(7, 1, 3, 10, 3);  // overdue: handled as well
    sendFleet(9, 2, 3, 3);
    sendFleet(11, 2, 3, 40).active = 0;  // a free slot is never handled
    // 3 against 15: edge 2*16/4 + 0.30 - 0.06 = 8.24; three high rolls cost the attacker all.
    for (int i = 0; i < 3; ++i) t.random.expect(100, 99).expect(300, 1);
    t.console.keys({' ', ' ', ' '});

    processArrivals(t.game);

    ASSERT_EQ(screens().size(), 3u);
    EXPECT_NE(screens()[0].find(" Spieler1 erobert das System ohne Gegenwehr."), std::string::npos) << screens()[0];
    EXPECT_EQ(screens()[1], reinforcementScreen("Spieler1", 3, 10));
    EXPECT_NE(screens()[2].find(" Spieler2 greift Spieler1 im Planetensystem Nr.3\n\n mit 3 Raumschiffen an.\n\n"
                                " Es stehen 15 Raumer zur Verteidigung bereit."),
              std::string::npos)
        << screens()[2];
    EXPECT_NE(screens()[2].find(" Und Spieler1 verteidigt das System mit 15 verbleibenden Raumschiffen!"),
              std::string::npos);
    EXPECT_EQ(sys(3).owner, 1);
    EXPECT_EQ(sys(3).ships, 15);
    EXPECT_EQ(t.state().fleets[5], (FleetMovement{1, 6, 2, 3, 50}));
    EXPECT_EQ(t.state().fleets[11].ships, 40);
    for (int slot : {4, 7, 9}) EXPECT_EQ(t.state().fleets[static_cast<size_t>(slot)].active, 0) << slot;
}

TEST_F(ArrivalsTest, ConquestWithoutAFightKeepsTheShipyards) {
    t.state().options.printMode = 1;
    sys(3).shipyards = 4;
    sendFleet(0, 1, 3, 6);
    t.console.type("J ");

    processArrivals(t.game);

    ASSERT_EQ(screens().size(), 2u);
    EXPECT_EQ(screens()[1], "\n" + kYearRow +
                                "\n\n"
                                " Spieler1 greift Ming im Planetensystem Nr.3\n\n"
                                " mit 6 Raumschiffen an.\n\n"
                                " Es stehen 0 Raumer zur Verteidigung bereit.\n\n\n"
                                " Spieler1, wollen Sie wirklich über Ming herfallen (J/N)?\n\n\n\n"
                                " Spieler1 erobert das System ohne Gegenwehr.\n\n\n\n"
                                " Bitte eine Taste drücken :\n");
    EXPECT_EQ(t.printer.bytes,
              "\n\r\n\r Spieler1 greift Ming im Planetensystem Nr.3\n\r"
              " mit 6 Raumschiffen an.\n\r"
              " Es stehen 0 Raumer zur Verteidigung bereit.\n\r"
              " Spieler1 erobert das System ohne Gegenwehr.\n\r");
    EXPECT_EQ(sys(3), (StarSystem{0, 12, 1, 4, 6}));
    EXPECT_EQ(t.state().fleets[0].active, 0);
}

enum class Outcome { Retreat, Conquest, Battle };

struct DecisionCase {
    const char* what;
    PlayerStatus attackerStatus;
    bool attackerHasSystem;
    PlayerId defender;  // owner of system 3
    int16_t defenderShips;
    const char* keys;  // answers; a retreat then names system 1, a result report takes a blank
    bool attackerAsked;
    bool defenderAsked;
    Outcome outcome;
};

TEST_F(ArrivalsTest, WhoIsAskedAndWhetherTheFleetFights) {
    const DecisionCase cases[] = {
        {"person says yes", STATUS_PERSON, true, 2, 1, "J", true, false, Outcome::Battle},
        {"person says no to the computer", STATUS_PERSON, true, PLAYER_MING, 1, "n", true, false, Outcome::Retreat},
        {"defending person insists", STATUS_PERSON, true, 2, 1, "Nj", true, true, Outcome::Battle},
        {"defending person lets him go", STATUS_PERSON, true, 2, 1, "NN", true, true, Outcome::Retreat},
        {"defending person without ships", STATUS_PERSON, true, 2, 0, "N", true, false, Outcome::Retreat},
        {"person says yes to an empty system", STATUS_PERSON, true, 2, 0, "j", true, false, Outcome::Conquest},
        {"computer attacker", STATUS_COMPUTER, true, 2, 1, "", false, false, Outcome::Battle},
        {"person without a system", STATUS_PERSON, false, 2, 1, "", false, false, Outcome::Battle},
        {"other keys are ignored", STATUS_PERSON, true, 2, 1, "x1 N\x1bJ", true, true, Outcome::Battle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ArrivalsGame g;  // every case on a game of its own
        g.t.state().playerStatus[1] = c.attackerStatus;
        if (!c.attackerHasSystem) g.sys(1).owner = PLAYER_MING;
        g.sys(3).owner = c.defender;
        g.sys(3).ships = c.defenderShips;
        g.sendFleet(0, 1, 3, 1);
        g.t.console.type(c.keys);
        if (c.outcome == Outcome::Retreat) {
            g.t.console.type("1\r");
        } else {
            g.t.console.keys({' '});
        }
        // One step: 1 against 1, the roll 0 costs the defender his ship.
        if (c.outcome == Outcome::Battle) g.t.random.expect(100, 0).expect(300, 1);

        processArrivals(g.t.game);

        const std::string transcript = g.t.console.transcript();
        EXPECT_EQ(transcript.find("wollen Sie wirklich über") != std::string::npos, c.attackerAsked);
        EXPECT_EQ(transcript.find(", wollen Sie Ihr System trotzdem verteidigen (J/N)?\n") != std::string::npos,
                  c.defenderAsked);
        EXPECT_EQ(transcript.find("Wohin soll Ihr Rückzug gehen") != std::string::npos, c.outcome == Outcome::Retreat);
        EXPECT_EQ(g.t.state().fleets[0].active != 0, c.outcome == Outcome::Retreat);
        EXPECT_EQ(g.sys(3).owner, c.outcome == Outcome::Retreat ? c.defender : 1);
        EXPECT_EQ(g.t.console.keysLeft(), 0u);
        EXPECT_EQ(g.t.random.drawsLeft(), 0u);
    }
}

// Ming may hold a system while out of the game (a shipyard destruction hands
// it over; elimination no longer counts him), and a fleet may defect to him
// then. Nobody at the keyboard is asked in his place, and his reinforcements
// are hidden like the computer's.
TEST_F(ArrivalsTest, MingOutOfTheGameIsStillNeverAskedNorShownAsAPerson) {
    struct Case {
        const char* what;
        PlayerId fleetOwner;
        PlayerId targetOwner;
        const char* keys;  // the person's answers, then the retreat or the result key
        int draws;         // steps of the one-ship battle
        bool reported;
    };
    const Case cases[] = {
        {"a person calls off the attack on Ming's system", 1, PLAYER_MING, "n1\r", 0, true},
        {"Ming's fleet attacks a person", PLAYER_MING, 2, " ", 1, true},
        {"Ming's fleet reinforces his system, option off", PLAYER_MING, PLAYER_MING, "", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ArrivalsGame g;
        g.t.state().playerStatus[PLAYER_MING] = STATUS_ABSENT;
        g.t.state().options.showComputerReinforcements = 0;
        for (int n = 3; n <= 16; ++n) g.sys(n).owner = 2;
        g.sys(3).owner = c.targetOwner;
        g.sys(4).owner = PLAYER_MING;  // a system Ming could retreat to
        g.sys(3).ships = 1;
        g.sendFleet(0, c.fleetOwner, 3, 1);
        g.t.console.type(c.keys);
        for (int i = 0; i < c.draws; ++i) g.t.random.expect(100, 0).expect(300, 1);

        processArrivals(g.t.game);

        const std::string transcript = g.t.console.transcript();
        EXPECT_EQ(transcript.find("Ming, wollen Sie"), std::string::npos) << transcript;
        EXPECT_EQ(transcript.find("Jahr 5") != std::string::npos, c.reported) << transcript;
        EXPECT_EQ(g.t.console.keysLeft(), 0u);
        EXPECT_EQ(g.t.random.drawsLeft(), 0u);
    }
}

// A two-code key whose scan code is the letter's code must not answer the question.
TEST_F(ArrivalsTest, ScanCodesOfOtherKeysDoNotAnswerTheQuestions) {
    sys(3).owner = 2;
    sys(3).ships = 1;
    sendFleet(0, 1, 3, 1);
    t.console.extended('J').type("N").extended('j').type("n").type("1\r");

    processArrivals(t.game);

    EXPECT_EQ(t.state().fleets[0].target, 1);
    EXPECT_EQ(t.console.keysLeft(), 0u);
}

// Declining leaves the fleet in its slot on its way home; it is not handled
// again this year and arrives in the year its journey ends.
TEST_F(ArrivalsTest, RetreatAsksUntilAnOwnSystemAndArrivesNextYearAtTheEarliest) {
    t.state().options.printMode = 1;
    sys(3).ships = 7;
    sendFleet(500, 1, 3, 4);
    t.console.type("N");
    t.console.type("0\r").type("abc\r").type("17\r").type("2\r").type("999999\r").type("\r").type("1\r");

    processArrivals(t.game);

    const std::string expectedDialogue =
        " Spieler1, wollen Sie wirklich über Ming herfallen (J/N)?\n"
        "\n"
        "\n Wohin soll Ihr Rückzug gehen, Spieler1 :\n 0\n"
        "\n Falsche Eingabe!\n"
        "\n Wohin soll Ihr Rückzug gehen, Spieler1 :\n abc\n"
        "\n Falsche Eingabe!\n"
        "\n Wohin soll Ihr Rückzug gehen, Spieler1 :\n 17\n"
        "\n Falsche Eingabe!\n"
        "\n Wohin soll Ihr Rückzug gehen, Spieler1 :\n 2\n"
        "\n Bei 2 handelt es sich nicht um eines Ihrer Systeme!\n"
        "\n Wohin soll Ihr Rückzug gehen, Spieler1 :\n 999999\n"
        "\n Falsche Eingabe!\n"
        "\n Wohin soll Ihr Rückzug gehen, Spieler1 :\n \n"
        "\n Falsche Eingabe!\n"
        "\n Wohin soll Ihr Rückzug gehen, Spieler1 :\n 1\n";
    const std::string transcript = t.console.transcript();
    ASSERT_GE(transcript.size(), expectedDialogue.size());
    EXPECT_EQ(transcript.substr(transcript.size() - expectedDialogue.size()), expectedDialogue);
    EXPECT_EQ(t.console.keysLeft(), 0u);
    // System 3 (row 0, column 12) to system 1 (row 0, column 0): 12 / 1.1861 rounds to 10 years.
    EXPECT_EQ(t.state().fleets[500], (FleetMovement{1, 15, 1, 1, 4}));
    EXPECT_EQ(sys(3).ships, 7);
    EXPECT_EQ(t.printer.bytes,
              "\n\r\n\r Spieler1 greift Ming im Planetensystem Nr.3\n\r"
              " mit 4 Raumschiffen an.\n\r"
              " Es stehen 7 Raumer zur Verteidigung bereit.\n\r"
              " Spieler1 zieht sich zurueck!\n\r");
    EXPECT_GE(t.printer.flushes, 1);

    // Nothing happens until the year of its arrival; then it reinforces.
    t.state().year = 14;
    processArrivals(t.game);
    EXPECT_EQ(t.state().fleets[500].active, 1);
    t.state().year = 15;
    t.console.keys({' '});
    processArrivals(t.game);
    EXPECT_EQ(t.state().fleets[500].active, 0);
    EXPECT_EQ(sys(1).ships, 4);
}

}  // namespace
}  // namespace korvane

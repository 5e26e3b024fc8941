// SPDX-License-Identifier: GPL-3.0-or-later
#include "year/elimination.h"

#include <gtest/gtest.h>

#include <string>

#include "core/cp437.h"
#include "core/report.h"
#include "support/test_game.h"

namespace korvane {
namespace {

// Each test arranges who owns systems and fleets, queues the keys that answer the reports, runs
// eliminateDefeated and compares the game state, the screen transcript and the printer bytes. A
// party still in play drops to STATUS_ABSENT once it has neither a system nor an active fleet.
// Players and pirates leave with a report that waits for a key, Ming leaves without one, so the
// queued keys must match the reported departures. The fixture sets the year to 12, which report()
// repeats in its expected text.
const std::string NL = "\n\r";

std::string report(const std::string& name) {
    return "\n" + std::string(37, ' ') + "Jahr 12\n" + "\n " + name +
           " hat alle Planeten und Raumschiffe verloren\n\n" + " und muß leider ausscheiden!\n" + KEY_PROMPT;
}

// The printed copy has no year line and spells muß as muss, while the screen keeps the ß.
std::string printed(const std::string& name) {
    return NL + NL + " " + name + " hat alle Planeten und Raumschiffe verloren" + NL + " und muss leider ausscheiden!" +
           NL;
}

class EliminationTest : public ::testing::Test {
protected:
    EliminationTest() {
        test::setUpUniverse(t.state(), 3, 6);  // players own 1..3, Ming 4..6
        t.state().year = 12;
        t.state().options.printMode = 1;
        // This text stays on the screen but not in the transcript, so a report that did not clear
        // the screen first would show it in screensAtKeyWaits().
        t.console.printText("alter Bildschirm");
        t.console.clearTranscript();
    }
    void giveToMing(int n) { t.state().systems[static_cast<size_t>(n)].owner = PLAYER_MING; }
    void fleet(int slot, int16_t active, PlayerId owner) {
        t.state().fleets[static_cast<size_t>(slot)] = FleetMovement{active, 20, owner, 4, 30};
    }
    PlayerStatus status(int slot) { return t.state().playerStatus[static_cast<size_t>(slot)]; }
    test::TestGame t;
};

TEST_F(EliminationTest, AFleetInFlightKeepsAPlayerInAndAFreeSlotDoesNot) {
    giveToMing(1);
    giveToMing(2);
    fleet(5, 1, 1);    // player 1 still has ships on the way
    fleet(7, 0, 2);    // a free slot: its owner means nothing
    fleet(999, 1, 0);  // Ming's fleet in the last slot counts for Ming
    // One key for one departure: player 1 has lost its only system and stays in through the fleet
    // in slot 5 alone.
    t.console.keys({' '});

    eliminateDefeated(t.game);

    EXPECT_EQ(status(1), STATUS_PERSON);
    EXPECT_EQ(status(2), STATUS_ABSENT);
    EXPECT_EQ(status(3), STATUS_PERSON);
    EXPECT_EQ(t.state().numPlayers, 2);
    EXPECT_EQ(t.state().mingHoldings, 6);  // systems 1, 2, 4, 5, 6 and one fleet
    EXPECT_EQ(t.console.transcript(), report("Spieler2"));
    ASSERT_EQ(t.console.screensAtKeyWaits().size(), 1u);
    EXPECT_EQ(t.console.screensAtKeyWaits()[0],
              "\n" + std::string(37, ' ') +
                  "Jahr 12\n\n Spieler2 hat alle Planeten und Raumschiffe verloren\n\n"
                  " und muß leider ausscheiden!\n\n\n\n Bitte eine Taste drücken :\n");
    EXPECT_EQ(t.printer.bytes, printed("Spieler2"));
    EXPECT_EQ(t.console.keysLeft(), 0u);
}

TEST_F(EliminationTest, AllRemainingPlayersFallInOneYearInSlotOrder) {
    giveToMing(1);
    giveToMing(2);
    t.state().systems[3].owner = PLAYER_PIRATES;
    t.state().playerStatus[PLAYER_PIRATES] = STATUS_COMPUTER;
    t.state().playerStatus[3] = STATUS_COMPUTER;  // computer-played players leave alike
    // Three departures take three keys. The extended key delivers two codes, and the second report
    // must take both, or the leftover code would answer the third report and leave a key unused.
    t.console.keys({' '}).extended(SCAN_RIGHT).keys({' '});

    eliminateDefeated(t.game);

    EXPECT_EQ(t.state().numPlayers, 0);
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(status(p), STATUS_ABSENT) << p;
    EXPECT_EQ(status(PLAYER_PIRATES), STATUS_COMPUTER);
    // System 3 went to the pirates and keeps them in, so Ming's count is systems 1, 2, 4, 5 and 6,
    // with no fleet.
    EXPECT_EQ(t.state().mingHoldings, 5);
    EXPECT_EQ(t.console.transcript(), report("Spieler1") + report("Spieler2") + report("Spieler3"));
    EXPECT_EQ(t.printer.bytes, printed("Spieler1") + printed("Spieler2") + printed("Spieler3"));
    EXPECT_EQ(t.console.keysLeft(), 0u);
}

TEST_F(EliminationTest, MingLeavesSilentlyAndStaysUncounted) {
    for (int n = 4; n <= 6; ++n) t.state().systems[static_cast<size_t>(n)].owner = 1;

    eliminateDefeated(t.game);

    EXPECT_EQ(status(PLAYER_MING), STATUS_ABSENT);
    EXPECT_EQ(t.state().mingHoldings, 0);
    // numPlayers leaves Ming out, so it stays at 3 when Ming goes.
    EXPECT_EQ(t.state().numPlayers, 3);
    EXPECT_EQ(t.console.transcript(), "");
    EXPECT_EQ(t.printer.bytes, "");

    // A system that falls to Ming later does not bring Ming's count back.
    giveToMing(4);
    eliminateDefeated(t.game);
    EXPECT_EQ(t.state().mingHoldings, 0);
    EXPECT_EQ(status(PLAYER_MING), STATUS_ABSENT);
}

TEST_F(EliminationTest, PiratesLeaveWithAReportButDoNotCountAsPlayers) {
    t.state().playerStatus[PLAYER_PIRATES] = STATUS_COMPUTER;
    t.console.keys({' '});

    eliminateDefeated(t.game);

    EXPECT_EQ(status(PLAYER_PIRATES), STATUS_ABSENT);
    EXPECT_EQ(t.state().numPlayers, 3);
    EXPECT_EQ(t.state().mingHoldings, 3);
    EXPECT_EQ(t.console.transcript(), report("Pirat"));
    EXPECT_EQ(t.printer.bytes, printed("Pirat"));
}

TEST_F(EliminationTest, WithoutPlayByMailNothingIsPrinted) {
    t.state().options.printMode = 0;
    giveToMing(3);
    t.console.keys({' '});

    eliminateDefeated(t.game);

    EXPECT_EQ(status(3), STATUS_ABSENT);
    EXPECT_EQ(t.console.transcript(), report("Spieler3"));
    EXPECT_EQ(t.printer.bytes, "");
}

}  // namespace
}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "turn/turn_phase.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "support/test_game.h"

namespace korvane {
namespace {

const std::string kMenu =
    "\n"
    "                                     Jahr 4\n"
    " Spieler2\n"
    "\n"
    " Esc   : Anzeigetafel darstellen\n"
    " A     : aktuelle Anzeigetafel\n"
    " L     : Entfernungstabelle\n"
    " F     : Flottenbewegungen\n"
    " K     : Sternenkarte darstellen\n"
    " Space : Zug eingeben\n"
    " U     : unsichtbare Zugeingabe\n"
    " Z     : Werftanlagen zerstören\n"
    " B     : Eingabe beenden\n";

std::string computerScreen(const char* name) { return std::string("\n Jahr 4 : Computer zieht für ") + name + " \n\n"; }

class TurnPhaseTest : public ::testing::Test {
protected:
    TurnPhaseTest() {
        // Nobody has ships, so the computer's turns draw nothing.
        test::setUpUniverse(t.state(), 3, 16);
        t.state().year = 4;
    }
    test::TestGame t;
};

TEST_F(TurnPhaseTest, EveryPresentSlotMovesOnceInTheDrawnOrder) {
    // Present: Ming, the person Spieler2, the pirates. Player 1 has left the
    // game, player 3 was handed to the computer.
    GameState& state = t.state();
    state.playerStatus[1] = STATUS_ABSENT;
    state.playerStatus[3] = STATUS_ABSENT;
    state.playerStatus[PLAYER_PIRATES] = STATUS_COMPUTER;
    state.numPlayers = 1;
    // Draws of absent slots (5, 1, 3) and of slots that have moved (10) are
    // thrown away.
    t.random.expect(11, 5).expect(11, 10).expect(11, 10).expect(11, 1).expect(11, 2);
    t.random.expect(11, 3).expect(11, 10).expect(11, 0);
    t.console.type("b");

    runTurnPhase(t.game);

    EXPECT_EQ(t.random.drawsLeft(), 0u);
    EXPECT_EQ(t.console.keysLeft(), 0u);
    ASSERT_EQ(t.console.screensAtKeyWaits().size(), 1u);
    EXPECT_EQ(t.console.screensAtKeyWaits()[0], kMenu);
    const std::string transcript = t.console.transcript();
    const size_t pirates = transcript.find(computerScreen("Pirat"));
    const size_t menu = transcript.find(" Spieler2\n");
    const size_t ming = transcript.find(computerScreen("Ming"));
    ASSERT_NE(pirates, std::string::npos);
    ASSERT_NE(ming, std::string::npos);
    EXPECT_LT(pirates, menu);
    EXPECT_LT(menu, ming);
    EXPECT_EQ(transcript.find(" Esc"), transcript.rfind(" Esc"));  // the menu came once
    for (int16_t pending : state.turnPending) EXPECT_EQ(pending, 0);
}

TEST_F(TurnPhaseTest, AYearWithNobodyLeftToMoveEndsAtOnce) {
    // Ming and the last player fell in the same year of a play-by-mail game.
    t.state().playerStatus.fill(STATUS_ABSENT);
    t.state().numPlayers = 0;
    runTurnPhase(t.game);
    EXPECT_EQ(t.console.transcript(), "");
}

TEST_F(TurnPhaseTest, TheMenuTakesItsKeysInEitherCaseAndIgnoresTheRest) {
    // x, a function key and Enter change nothing; k shows the map, K again,
    // and B ends the turn without a question.
    t.console.type("x").extended(SCAN_F1).keys({KEY_ENTER}).type("k ").type("K ").type("B");
    playerMenu(t.game, 2);

    const auto& screens = t.console.screensAtKeyWaits();
    // The function key is two reads: 0 and its scan code.
    ASSERT_EQ(screens.size(), 9u);
    for (size_t i : {0u, 1u, 2u, 3u, 4u, 6u, 8u}) EXPECT_EQ(screens[i], kMenu) << i;
    for (size_t i : {5u, 7u}) {
        EXPECT_EQ(screens[i].find(" Esc"), std::string::npos) << i;
        EXPECT_NE(screens[i].find("\n          01          02"), std::string::npos) << i;
    }
    EXPECT_EQ(t.console.keysLeft(), 0u);
}

TEST_F(TurnPhaseTest, EveryMenuKeyRunsItsScreenAndReturnsToTheMenu) {
    GameState& state = t.state();
    state.systems[2].ships = 30;
    state.systems[2].shipyards = 1;
    state.systemsAtYearStart = state.systems;
    t.console.keys({KEY_ESCAPE, ' '});  // the year-start board
    t.console.type("a ");               // the current board
    t.console.type("l0\r ");            // the distance table, a wrong source
    t.console.type(" 2\r1\r7\r");       // an order with echo
    t.console.type("U2\r3\r8\r");       // an order without echo
    t.console.type("f ");               // the fleet list
    t.console.type("z2\rn");            // a destruction called off
    t.console.type("B");
    playerMenu(t.game, 2);
    EXPECT_EQ(t.console.keysLeft(), 0u);

    const std::string shown = t.console.transcript();
    const char* steps[] = {
        " 2 Spieler2  1   30█",
        " 2 Spieler2  1   30█",
        " Lichtjahren bestimmt werden : 0\n\n\n Eingabefehler!!!\n",
        "\n von Planetensystem Nr.  : 2\n\n nach Planetensystem Nr. : 1\n\n Anzahl der Raumschiffe  : 7\n",
        "\n von Planetensystem Nr.  : \n\n nach Planetensystem Nr. : \n\n Anzahl der Raumschiffe  : \n",
        " Jahr 4 : Die Flottenbewegungen von Spieler2\n\n  1: Ziel     7: Anzahl der Raumschiffe     9: Jahr der "
        "Ankunft\n  3: Ziel     8: Anzahl der Raumschiffe     9: Jahr der Ankunft\n",
        " In welchem System sollen die Werften zerstört werden : 2\n\n\n Es müssen 10 Schiffe geopfert werden.\n",
    };
    size_t at = 0;
    for (const char* step : steps) {
        at = shown.find(step, at);
        ASSERT_NE(at, std::string::npos) << step;
        at = shown.find(" B     : Eingabe beenden\n", at);  // the menu again
        ASSERT_NE(at, std::string::npos) << step;
    }
    EXPECT_EQ(state.systems[2].ships, 15);
    EXPECT_EQ(state.systems[2].shipyards, 1);
}

}  // namespace
}  // namespace korvane

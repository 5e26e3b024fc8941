// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/program.h"

#include <gtest/gtest.h>

#include "admin/save_file.h"
#include "support/saved_fields.h"
#include "support/test_game.h"

namespace korvane {
namespace {

const std::string kTitle =
    "\n\n\n"
    "                              K O R V A N E\n"
    "                             ===============\n"
    "\n"
    "                       Eine Strategiespiel-Simulation\n"
    "\n"
    "                              Version " KORVANE_VERSION "\n"
    "\n\n\n\n"
    " Bitte Taste W drücken.\n";

// A war decided before the year runs: player 1 holds every system.
GameState wonWar() {
    GameState state;
    test::setUpUniverse(state, 1, 16);
    for (int16_t n = 1; n <= 16; ++n) state.systems[static_cast<size_t>(n)].owner = 1;
    state.playerStatus[PLAYER_MING] = STATUS_ABSENT;
    state.mingHoldings = 0;
    state.year = 41;
    return state;
}

class ProgramRun : public ::testing::Test {
protected:
    // The draws and keys of one year on 16 systems without a strike or an
    // event in which the statistics show: the table, then the ownership map.
    // The spy looks at system 1, which may be Ming's.
    void yearWithStatistics(bool spiedSystemIsMings = false) {
        t.random.expect(10, 5);   // no strike
        t.random.expect(10, 5);   // no space quake
        t.random.expect(16, 0);   // the spy service looks at system 1
        if (spiedSystemIsMings) t.random.expect(10, 9);
        t.random.expect(20, 5);   // Kane stays away
        t.random.expect(700, 0);  // no fleet in the radiation storm
        t.random.expect(700, 0);  // nor at the black hole
        t.random.expect(20, 5);   // no rogue star enters
        t.random.expect(700, 0);  // no fleet at the press agency
        t.random.expectRepeated(7, 3, 2);  // no revolt in the systems 10..16
        t.random.expect(500, 0);  // no fleet for the space surveillance
        t.console.keys({' ', ' '});
    }
    test::TestGame t;
};

TEST_F(ProgramRun, TitleRetryAfterAFailedLoadThenTheDecidedWarEndsAfterOneYear) {
    t.files.files[SAVE_FILE_NAME] = test::saveFileBytes(wonWar());
    t.files.failCall(test::FileCall::Open, 1, -1);
    t.console.type("xW").type("qL").keys({' '}).type("51").keys({' '});
    t.console.keys({' '});  // leaves the menu between years
    // Player 1 ends his turn at once.
    t.random.expect(PLAYER_SLOTS, 1);
    t.console.type("B");
    yearWithStatistics();
    t.console.type("E");

    EXPECT_EQ(runProgram(t.game), 0);

    const auto& screens = t.console.screensAtKeyWaits();
    ASSERT_EQ(screens.size(), 13u);
    EXPECT_EQ(screens[0], kTitle);
    EXPECT_EQ(screens[1], kTitle);  // x is ignored
    EXPECT_EQ(screens[2], "\n Wollen Sie ein altes Spiel laden, oder ein neues Spiel beginnen (L/N)?\n");
    EXPECT_EQ(screens[4],
              "\n Die Daten des alten Spieles werden geladen!\n"
              "\n KORVANE2.DTA - Fehler beim Öffnen der Datei!\n"
              "\n\n\n Bitte eine Taste drücken :\n");
    EXPECT_EQ(screens[5],
              "\n Wollen Sie es noch einmal versuchen : 1\n"
              "\n Oder ein neues Spiel beginnen       : 0\n");
    EXPECT_EQ(screens[7],
              "\n Die Daten des alten Spieles werden geladen!\n"
              "\n\n\n Bitte eine Taste drücken :\n");
    EXPECT_NE(screens[8].find(" Spielereingabe :"), std::string::npos);
    // The year is played: player 1's turn, the statistics of the last year, then the winner.
    EXPECT_NE(screens[9].find("Jahr 41\n Spieler1\n"), std::string::npos);
    EXPECT_NE(screens[10].find("Jahr 42"), std::string::npos);
    EXPECT_NE(screens[10].find("Intergalaktischer Statistiken-Dienst"), std::string::npos);
    EXPECT_NE(screens[12].find(" Nach 42 langen Jahren des Krieges ist es unserem Admiral Spieler1"),
              std::string::npos);
    EXPECT_EQ(t.console.text(), "");
    // The cursor is hidden while the game runs and given back at its end.
    for (bool visible : t.console.cursorAtKeyWaits()) EXPECT_FALSE(visible);
    EXPECT_TRUE(t.console.screen().cursorVisible());
    EXPECT_EQ(t.random.seeds(), 1);
    EXPECT_EQ(t.random.drawsLeft(), 0u);
    EXPECT_EQ(t.console.keysLeft(), 0u);
    EXPECT_EQ(t.files.files.count(SAVE_FILE_NAME), 1u);  // only play by mail removes it
}

TEST_F(ProgramRun, AllPlayersBeatenWhileMingHoldsOnGivesMingsText) {
    GameState state;
    test::setUpUniverse(state, 2, 16);
    for (int16_t n = 1; n <= 16; ++n) state.systems[static_cast<size_t>(n)].owner = PLAYER_MING;
    state.playerStatus[1] = STATUS_ABSENT;
    state.playerStatus[2] = STATUS_ABSENT;
    state.numPlayers = 0;
    state.mingHoldings = 16;
    state.year = 7;
    t.files.files[SAVE_FILE_NAME] = test::saveFileBytes(state);
    t.console.type("wl").keys({' '});
    t.console.keys({' '});  // leaves the menu between years
    // Ming, the only power left, moves without a key: it has no ships to send.
    t.random.expect(PLAYER_SLOTS, PLAYER_MING);
    yearWithStatistics(true);
    t.console.type("e");

    runProgram(t.game);
    const auto& screens = t.console.screensAtKeyWaits();
    ASSERT_EQ(screens.size(), 7u);
    EXPECT_NE(screens[6].find(" Nach 8 langen Jahren des Krieges ist es unserem Admiral Ming"), std::string::npos);
}

TEST_F(ProgramRun, FailedLoadCanStartANewUniverseInstead) {
    // No save file at all: retry once, then choose a new game and give up at
    // the first question of the new universe.
    t.console.type("WL").keys({' '}).type("1").keys({' '}).type("0").endQuietly();
    EXPECT_THROW(runProgram(t.game), test::ScriptExhausted);
    EXPECT_EQ(t.console.screensAtKeyWaits().back(), "\n Geben Sie die Anzahl der Spieler ein (1 bis 9):\n");
}

}  // namespace
}  // namespace korvane

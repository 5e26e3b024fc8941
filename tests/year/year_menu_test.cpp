// SPDX-License-Identifier: GPL-3.0-or-later
// The menu between years as the year loop runs it: the factors it starts
// from and the end of the game chosen there.
#include <gtest/gtest.h>

#include <string>

#include "admin/save_file.h"
#include "support/saved_fields.h"
#include "support/test_game.h"
#include "year/year_loop.h"

namespace korvane {
namespace {

class YearMenuTest : public ::testing::Test {
protected:
    YearMenuTest() {
        test::setUpUniverse(t.state(), 3, 16);
        t.state().year = 6;
    }
    test::TestGame t;
};

// No key wait of the turns and no draw may follow: the scripts end with the dialogue.
TEST(YearMenu, EndingTheGameSkipsTheTurnsTheNewYearAndEveryPhase) {
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "E J J" : "E J N");
        test::TestGame g;
        test::setUpUniverse(g.state(), 3, 16);
        g.state().year = 6;
        g.state().options.printMode = 1;
        const GameState before = g.state();
        g.console.keys({'E', 'J', save ? 'J' : 'N'});
        if (save) g.console.keys({' '});

        runYear(g.game);

        EXPECT_EQ(g.state().quitRequested, 1);
        EXPECT_EQ(g.state().numPlayers, 0);
        EXPECT_EQ(g.state().mingHoldings, 0);
        EXPECT_EQ(g.state().year, 6);
        EXPECT_EQ(g.state().systems, before.systems);
        EXPECT_EQ(g.printer.bytes, "");  // no year heading, no scoreboard
        EXPECT_EQ(g.console.keysLeft(), 0u);
        EXPECT_EQ(g.console.transcript().find("Einen Augenblick bitte"), std::string::npos);
        // The save before the end holds the real counts, not the zeros of the end.
        ASSERT_EQ(g.files.files.count(SAVE_FILE_NAME), save ? 1u : 0u);
        if (save) {
            EXPECT_EQ(g.files.files[SAVE_FILE_NAME], test::saveFileBytes(before));
        }
    }
}

TEST_F(YearMenuTest, TheMenuOpensWithBothFactorsAtOneWhateverTheyWereBefore) {
    t.state().options.printMode = 1;
    t.state().options.disasterFactor = 9;
    t.state().options.fleetDisasterFactor = 4;
    t.console.keys({'p', '3', '0', '0', 'e', 'j', 'n'});
    runYear(t.game);
    const std::string shown = t.console.screensAtKeyWaits().at(2);
    EXPECT_NE(shown.find(" 1 : Wahrscheinlichkeit der Naturkatastrophen (1) für eine Runde erhöhen."),
              std::string::npos);
    EXPECT_NE(shown.find(" 2 : Wahrscheinlichkeit der Flottenkatastrophen (1) für eine Runde erhöhen."),
              std::string::npos);
}

// Nobody has ships, so the computer's turns draw nothing but the order.
TEST_F(YearMenuTest, AControlChangedInTheMenuHoldsForTheTurnsOfTheSameYear) {
    t.state().playerStatus[3] = STATUS_COMPUTER;
    t.console.keys({'c', '1', '0', 'Z', '3', '0', ' '});
    t.random.expect(PLAYER_SLOTS, 1).expect(PLAYER_SLOTS, 3);
    t.console.endQuietly();  // the script ends at player 3's command menu

    EXPECT_THROW(runYear(t.game), test::ScriptExhausted);

    EXPECT_EQ(t.random.drawsLeft(), 0u);
    EXPECT_NE(t.console.transcript().find("\n Jahr 6 : Computer zieht für Spieler1 \n"), std::string::npos);
    const std::string menu = t.console.screensAtKeyWaits().back();
    EXPECT_NE(menu.find("Jahr 6\n Spieler3\n"), std::string::npos);
    EXPECT_NE(menu.find(" B     : Eingabe beenden"), std::string::npos);
}

}  // namespace
}  // namespace korvane

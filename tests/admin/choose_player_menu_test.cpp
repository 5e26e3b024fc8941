// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/choose_player_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "core/console.h"
#include "support/screen_text.h"
#include "support/test_game.h"

namespace korvane {
namespace {

// Drives the player menu through scripted keys and compares the screens and the player statuses it
// leaves. Each test queues its keys first, runs the menu to its end and then reads back screen(i),
// the text that stood when key number i, counted from 0, was awaited. The expected texts come from
// list(), with the echoed key and a message appended where one is due. The key 0 has to be queued
// last, because it ends the menu.
const std::string kPrompt = "\n\n\n Bitte Taste 0 bis 9 drücken : ";
const std::string kAbsent = "\n\n Diesen Spieler gibt es nicht (mehr)!!!\n";

// Slots 1, 3 and 5 in the game, 3 played by the computer; 2 eliminated, the rest never there.
class ChoosePlayerMenuTest : public ::testing::Test {
protected:
    ChoosePlayerMenuTest() {
        test::setUpUniverse(t.state(), 5, 16);
        // Slots 2 and 4 are emptied by hand, so numPlayers has to come down from 5 to 3 below to
        // agree with slots 1, 3 and 5.
        status(2) = STATUS_ABSENT;
        status(4) = STATUS_ABSENT;
        status(3) = STATUS_COMPUTER;
        t.state().playerStatus[PLAYER_PIRATES] = STATUS_COMPUTER;  // never offered
        t.state().numPlayers = 3;
    }
    PlayerStatus& status(int slot) { return t.state().playerStatus[static_cast<size_t>(slot)]; }
    static std::string list(const std::string& lines) { return "\n 0 : zurück zum Spiel!\n" + lines + kPrompt; }
    const std::string& screen(size_t i) { return t.console.screensAtKeyWaits().at(i); }
    test::TestGame t;
};

TEST_F(ChoosePlayerMenuTest, TheListKeepsItsGapsAndMarksTheComputersPlayers) {
    t.console.keys({'0'});
    choosePlayerMenu(t.game, ChooseMode::Computer);
    EXPECT_EQ(screen(0), test::screenOf(list("\n 1 : Spieler1\n 3 : Spieler3 Computer\n 5 : Spieler5")));
    // One wait in all: 0 leaves the menu at once, with no pause behind it.
    EXPECT_EQ(t.console.screensAtKeyWaits().size(), 1u);
}

TEST_F(ChoosePlayerMenuTest, ToTheComputerSeveralChangesBeforeZeroAndTheTwoMessages) {
    // A letter is echoed and ignored; Esc, Enter and an arrow key leave nothing behind.
    t.console.keys({'x', KEY_ESCAPE, KEY_ENTER}).extended(SCAN_DOWN).keys({'1'});  // 1 to the computer
    t.console.keys({'3', ' '});                                                    // already the computer's
    t.console.keys({'2', 'q'});                                                    // eliminated
    t.console.keys({'7'}).extended(SCAN_F1);                                       // never there
    t.console.keys({'5', '0'});

    choosePlayerMenu(t.game, ChooseMode::Computer);

    const std::string first = list("\n 1 : Spieler1\n 3 : Spieler3 Computer\n 5 : Spieler5");
    const std::string second = list("\n 1 : Spieler1 Computer\n 3 : Spieler3 Computer\n 5 : Spieler5");
    // The indices count key waits, and an extended key takes two of them: x is read at wait 0, Esc
    // at 1, Enter at 2, the arrow at 3 and 4, and the 1 at wait 5.
    EXPECT_EQ(screen(1), test::screenOf(first + "x"));
    EXPECT_EQ(screen(4), test::screenOf(first + "x"));
    EXPECT_EQ(screen(5), test::screenOf(first + "x"));
    EXPECT_EQ(screen(6), test::screenOf(second));  // the change shows at once
    EXPECT_EQ(screen(7), test::screenOf(second + "3\n\n Dieser Spieler wird bereits vom Computer gespielt!\n"));
    EXPECT_EQ(screen(9), test::screenOf(second + "2" + kAbsent));
    EXPECT_EQ(screen(11), test::screenOf(second + "7" + kAbsent));
    EXPECT_EQ(t.console.keysLeft(), 0u);
    EXPECT_EQ(status(1), STATUS_COMPUTER);
    EXPECT_EQ(status(2), STATUS_ABSENT);
    EXPECT_EQ(status(3), STATUS_COMPUTER);
    EXPECT_EQ(status(5), STATUS_COMPUTER);
    EXPECT_EQ(status(7), STATUS_ABSENT);
    EXPECT_EQ(status(PLAYER_MING), STATUS_COMPUTER);
    // Handing a slot to the computer changes who plays it, not how many take part.
    EXPECT_EQ(t.state().numPlayers, 3);
}

TEST_F(ChoosePlayerMenuTest, BackToThePersonAndTheMessageForAPersonsPlayer) {
    // The 3 goes back to a person without a pause, while the refused 1 and the absent 4 each need
    // a space to dismiss their message.
    t.console.keys({'3', '1', ' ', '4', ' ', '0'});
    choosePlayerMenu(t.game, ChooseMode::Person);
    const std::string all = list("\n 1 : Spieler1\n 3 : Spieler3\n 5 : Spieler5");
    EXPECT_EQ(screen(1), test::screenOf(all));
    EXPECT_EQ(screen(2), test::screenOf(all + "1\n\n Dieser Spieler wird nicht vom Computer gespielt!\n"));
    EXPECT_EQ(screen(4), test::screenOf(all + "4" + kAbsent));
    EXPECT_EQ(status(3), STATUS_PERSON);
    EXPECT_EQ(status(1), STATUS_PERSON);
    EXPECT_EQ(t.console.keysLeft(), 0u);
}

}  // namespace
}  // namespace korvane

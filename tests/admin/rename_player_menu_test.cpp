// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/rename_player_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "core/console.h"
#include "support/screen_text.h"
#include "support/test_game.h"

namespace korvane {
namespace {

// Renames players through the menu with scripted keys and checks the stored bytes as well as the
// screens. A digit picks a slot, the line input behind it takes characters until Enter, and the
// list is drawn again with the result; an absent slot gives a message and a pause instead. Names
// are fixed arrays of nine bytes, so the comparisons also cover what lies behind the last
// character.
const std::string kPrompt = "\n\n\n Bitte Taste 0 bis 9 drücken : ";

class RenamePlayerMenuTest : public ::testing::Test {
protected:
    RenamePlayerMenuTest() {
        test::setUpUniverse(t.state(), 3, 16);
        t.state().playerStatus[2] = STATUS_ABSENT;
        t.state().playerStatus[3] = STATUS_COMPUTER;  // no mark in this list
        // Slot 2 is gone, so two of the three players are left.
        t.state().numPlayers = 2;
        // Leftovers of an earlier input: the name is read into a cleared buffer.
        t.state().inputBuffer.fill('#');
    }
    const std::string& screen(size_t i) { return t.console.screensAtKeyWaits().at(i); }
    const PlayerName& name(int slot) { return t.state().playerNames[static_cast<size_t>(slot)]; }
    test::TestGame t;
};

TEST_F(RenamePlayerMenuTest, ANewNameOfAtMostEightCharactersWithZeroBytesBehindIt) {
    t.console.keys({'x', '3'}).type("Jürgen").keys({KEY_ENTER});
    t.console.keys({'1'}).type("Abcdefghij").keys({KEY_BACKSPACE}).type("Z").keys({KEY_ENTER});
    t.console.keys({'0'});

    renamePlayerMenu(t.game);

    const std::string list = "\n 0 : zurück zum Spiel!\n\n 1 : Spieler1\n 3 : Spieler3";
    EXPECT_EQ(screen(0), test::screenOf(list + kPrompt));
    EXPECT_EQ(screen(2), test::screenOf(list + kPrompt + "x3\n\n Geben Sie den neuen Namen von Spieler3 ein : \n\n "));
    const std::string renamed = "\n 0 : zurück zum Spiel!\n\n 1 : Spieler1\n 3 : Jürgen";
    // The ninth and tenth characters are neither stored nor shown.
    EXPECT_EQ(screen(18), test::screenOf(renamed + kPrompt +
                                         "1\n\n Geben Sie den neuen Namen von Spieler1 ein : \n\n " + "Abcdefgh"));
    // The ü becomes the single byte 0x81, as in the DOS code page, so six characters take six
    // bytes.
    EXPECT_EQ(name(3), (PlayerName{'J', '\x81', 'r', 'g', 'e', 'n', 0, 0, 0}));
    // The h is the eighth character; i and j find no room, so the backspace takes h away and Z
    // moves into its place. Had i and j counted, the backspace would have removed j.
    EXPECT_EQ(name(1), (PlayerName{'A', 'b', 'c', 'd', 'e', 'f', 'g', 'Z', 0}));
    EXPECT_EQ(t.console.keysLeft(), 0u);
}

TEST_F(RenamePlayerMenuTest, AnEmptyEntryGivesAnEmptyNameAndAnAbsentSlotChangesNothing) {
    t.console.keys({'2', ' ', '9'}).extended(SCAN_F1).keys({'1', KEY_ENTER, '0'});
    renamePlayerMenu(t.game);
    const std::string list = "\n 0 : zurück zum Spiel!\n\n 1 : Spieler1\n 3 : Spieler3";
    const std::string absent = "\n\n Diesen Spieler gibt es nicht (mehr)!!!\n";
    EXPECT_EQ(screen(1), test::screenOf(list + kPrompt + "2" + absent));
    EXPECT_EQ(screen(3), test::screenOf(list + kPrompt + "9" + absent));
    EXPECT_EQ(screen(7), test::screenOf("\n 0 : zurück zum Spiel!\n\n 1 : \n 3 : Spieler3" + kPrompt));
    // Enter alone does not keep the old name: all nine bytes are zero, and neither Spieler1 nor
    // the # filling is left.
    EXPECT_EQ(name(1), PlayerName{});
    EXPECT_EQ(name(2), (PlayerName{'S', 'p', 'i', 'e', 'l', 'e', 'r', '2', 0}));
    EXPECT_EQ(name(PLAYER_MING), (PlayerName{'M', 'i', 'n', 'g', 0, 0, 0, 0, 0}));
}

TEST_F(RenamePlayerMenuTest, ControlKeysInANameAreStoredAndShownAsGlyphs) {
    // Ctrl-A and Esc are characters of the line input; an arrow key is not.
    t.console.keys({'1', 'A', 1, KEY_ESCAPE}).extended(SCAN_UP).keys({'\t', KEY_ENTER, '0'});
    renamePlayerMenu(t.game);
    EXPECT_EQ(name(1), (PlayerName{'A', 1, 27, '\t', 0, 0, 0, 0, 0}));
    // The glyphs are compared directly, without screenOf: byte 1 shows as ☺, 27 as ← and the tab
    // as ○, and the blank at the end of the prompt is dropped.
    EXPECT_EQ(t.console.screensAtKeyWaits().back(),
              "\n 0 : zurück zum Spiel!\n\n 1 : A☺←○\n 3 : Spieler3\n\n\n Bitte Taste 0 bis 9 drücken :\n");
}

}  // namespace
}  // namespace korvane

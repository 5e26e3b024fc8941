// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/master_functions_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "core/console.h"
#include "support/screen_text.h"
#include "support/test_game.h"

namespace korvane {
namespace {

// Runs the master functions menu on scripted keys and checks its screens and the options it
// changes. menu() rebuilds the expected text from the two factors and the map setting, so a
// changed option has to show in the next drawing of the menu. A screen index counts key waits from
// 0, and an extended key takes two of them.
const std::string kFactorPrompt = "\n\n Bitte Faktor 1 bis 9 wählen : ";

std::string menu(int disasters, int fleetDisasters, bool torus) {
    // Adjacent literals join before + is applied, so the first + has a std::string on its right.
    // The choice near the end needs its parentheses because + binds tighter than ?:.
    return "\n 0 : zurück zum Spiel!\n"
           "\n 1 : Wahrscheinlichkeit der Naturkatastrophen (" +
           std::to_string(disasters) +
           ") für eine Runde erhöhen.\n"
           "\n 2 : Wahrscheinlichkeit der Flottenkatastrophen (" +
           std::to_string(fleetDisasters) +
           ") für eine Runde erhöhen.\n"
           "\n 3 : Spielernamen verändern.\n" +
           (torus ? "\n 4 : Torus-Karte ist aktiviert.\n" : "\n 4 : Normale Karte mit Rand.\n") +
           "\n\n\n Bitte Taste 0 bis 4 drücken : ";
}

class MasterFunctionsMenuTest : public ::testing::Test {
protected:
    MasterFunctionsMenuTest() {
        test::setUpUniverse(t.state(), 2, 16);
        // Play-by-mail mode is on, as it is when the play-by-mail menu leads here.
        t.state().options.printMode = 1;
        t.state().options.disasterFactor = 1;
        t.state().options.fleetDisasterFactor = 1;
    }
    const std::string& screen(size_t i) { return t.console.screensAtKeyWaits().at(i); }
    test::TestGame t;
};

TEST_F(MasterFunctionsMenuTest, FactorsAreSetWithTheDigitsOneToNineOnly) {
    // 0, a letter, Esc and an arrow are refused at the factor prompt; digits 5..9 at the menu.
    t.console.keys({'7', '1', '0', 'a', KEY_ESCAPE}).extended(SCAN_UP).keys({'9'});
    t.console.keys({'2', '3', '2', '3'});  // set, not added
    t.console.keys({'0'});

    masterFunctionsMenu(t.game);

    EXPECT_EQ(screen(0), test::screenOf(menu(1, 1, false)));
    EXPECT_EQ(screen(1), test::screenOf(menu(1, 1, false) + "7"));
    // Wait 7 comes after both halves of the arrow key. The refused 0 and a stay on the screen, Esc
    // and the arrow leave no trace, and the 9 then ends the prompt.
    EXPECT_EQ(screen(7), test::screenOf(menu(1, 1, false) + "71" + kFactorPrompt + "0a"));
    EXPECT_EQ(screen(8), test::screenOf(menu(9, 1, false)));
    EXPECT_EQ(screen(10), test::screenOf(menu(9, 3, false)));
    EXPECT_EQ(screen(12), test::screenOf(menu(9, 3, false)));
    EXPECT_EQ(t.state().options.disasterFactor, 9);
    EXPECT_EQ(t.state().options.fleetDisasterFactor, 3);
    EXPECT_EQ(t.console.keysLeft(), 0u);
}

TEST_F(MasterFunctionsMenuTest, TheTorusSwitchAndTheWayToTheRename) {
    // Three presses of 4 turn the torus on, off and on again. The first 0 leaves the rename list,
    // the second this menu.
    t.console.keys({'4', '4', '4', '3', '0', '0'});
    masterFunctionsMenu(t.game);
    EXPECT_EQ(screen(1), test::screenOf(menu(1, 1, true)));
    EXPECT_EQ(screen(2), test::screenOf(menu(1, 1, false)));
    EXPECT_EQ(screen(4), test::screenOf("\n 0 : zurück zum Spiel!\n\n 1 : Spieler1\n 2 : Spieler2"
                                        "\n\n\n Bitte Taste 0 bis 9 drücken : "));
    EXPECT_EQ(screen(5), test::screenOf(menu(1, 1, true)));
    EXPECT_EQ(t.state().options.torusMap, 1);
}

}  // namespace
}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/play_by_mail_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/console.h"
#include "platform/file_printer.h"
#include "platform/temp_directory.h"
#include "support/screen_text.h"
#include "support/test_game.h"

namespace korvane {
namespace {

// Checks the play-by-mail menu: two switches, and a way into the master functions that is open
// only while the first switch is on. Switching that mode on asks the printer whether it is ready,
// and a refusal shows kTrouble and leaves the mode off. The fixture's tests use the printer of
// TestGame, whose readiness can be set and whose queries are counted; the last test puts a
// FilePrinter on a real directory behind the same menu. screen(i) is what stood at key wait i,
// counted from 0.
const std::string kTrouble = "\n\n Mit dem Drucker stimmt etwas nicht!\n";

std::string menu(bool printMode, bool reinforcements) {
    // The line for key 3 is there in both modes; only the range in the prompt follows the mode, 0
    // to 3 or 0 to 2.
    return std::string("\n 0 : zurück zum Spiel!\n") + "\n 1 : Play-By-Mail-Modus " +
           (printMode ? "(ist eingeschaltet).\n" : "(ist ausgeschaltet).\n") +
           "\n 2 : Vom Computer getätigte Verstärkungen werden " +
           (reinforcements ? "angezeigt.\n" : "nicht angezeigt.\n") +
           "\n 3 : Masterfunktionen (nur im Play-By-Mail-Modus möglich).\n" +
           (printMode ? "\n\n\n Bitte Taste 0 bis 3 drücken : " : "\n\n\n Bitte Taste 0 bis 2 drücken : ");
}

class PlayByMailMenuTest : public ::testing::Test {
protected:
    PlayByMailMenuTest() { test::setUpUniverse(t.state(), 2, 16); }
    const std::string& screen(size_t i) { return t.console.screensAtKeyWaits().at(i); }
    test::TestGame t;
};

TEST_F(PlayByMailMenuTest, TheTextsFollowTheSettingsAndModeOffNeedsNoPrinter) {
    // 9 and x are echoed and ignored, Esc and an arrow leave nothing behind.
    t.console.keys({'9', 'x', KEY_ESCAPE}).extended(SCAN_RIGHT).keys({'1', '2', '1', '2', '0'});
    playByMailMenu(t.game);
    EXPECT_EQ(screen(0), test::screenOf(menu(false, true)));
    EXPECT_EQ(screen(3), test::screenOf(menu(false, true) + "9x"));
    EXPECT_EQ(screen(5), test::screenOf(menu(false, true) + "9x"));
    // The first 1 and 2 flip both settings and the second pair flips them back, so waits 6 to 9
    // show the four combinations in turn.
    EXPECT_EQ(screen(6), test::screenOf(menu(true, true)));
    EXPECT_EQ(screen(7), test::screenOf(menu(true, false)));
    EXPECT_EQ(screen(8), test::screenOf(menu(false, false)));
    EXPECT_EQ(screen(9), test::screenOf(menu(false, true)));
    // Switching off asks nothing of the printer.
    EXPECT_EQ(t.printer.readyQueries, 1);
    EXPECT_EQ(t.state().options.printMode, 0);
    EXPECT_EQ(t.state().options.showComputerReinforcements, 1);
    EXPECT_EQ(t.console.keysLeft(), 0u);
}

TEST_F(PlayByMailMenuTest, APrinterNotReadyKeepsTheModeOffAndKeyThreeDoesNothingThen) {
    t.printer.isReady = false;
    // F10 dismisses the trouble message with both of its halves, waits 1 and 2, so the 3 is the
    // next key the menu sees.
    t.console.keys({'1'}).extended(SCAN_F10).keys({'3', '0'});
    playByMailMenu(t.game);
    EXPECT_EQ(screen(1), test::screenOf(menu(false, true) + "1" + kTrouble));
    EXPECT_EQ(screen(3), test::screenOf(menu(false, true)));  // still off
    EXPECT_EQ(screen(4), test::screenOf(menu(false, true)));  // 3 only draws the menu again
    EXPECT_EQ(t.state().options.printMode, 0);
    EXPECT_EQ(t.console.keysLeft(), 0u);
}

TEST_F(PlayByMailMenuTest, KeyThreeOpensTheMasterFunctionsWhileTheModeIsOn) {
    t.state().options.printMode = 1;
    t.console.keys({'3', '0', '0'});
    playByMailMenu(t.game);
    EXPECT_NE(screen(1).find(" 1 : Wahrscheinlichkeit der Naturkatastrophen (1) für eine Runde erhöhen."),
              std::string::npos);
    EXPECT_EQ(screen(2), test::screenOf(menu(true, true)));
}

// The printer file of the real file layer: a directory in its place is a
// printer that is not ready; an empty working directory is a ready one.
TEST(PlayByMailMenuPrinterFile, ReadyOnlyWhenThePrinterFileCanBeOpenedForAppending) {
    for (bool blocked : {true, false}) {
        SCOPED_TRACE(blocked ? "a directory named KORVANE.PRN" : "an empty working directory");
        // A fresh directory for each round keeps the blocking directory of the first round out of
        // the second.
        test::TempDirectory dir;
        if (blocked) std::filesystem::create_directory(dir.path() / PRINTER_FILE_NAME);
        FilePrinter printer(dir.file(PRINTER_FILE_NAME));
        test::TestGame t;
        // A second Game is built around the real printer. It shares the console, random source and
        // files of t but has its own state, so that state is set up and checked here, not
        // t.state().
        Game game(t.console, printer, t.random, t.files);
        test::setUpUniverse(game.state, 2, 16);
        t.console.keys({'1'});
        // The message about the blocked printer waits for a key of its own before the menu
        // returns.
        if (blocked) t.console.keys({' '});
        t.console.keys({'0'});

        playByMailMenu(game);

        EXPECT_EQ(game.state.options.printMode, blocked ? 0 : 1);
        const std::string expected = blocked ? menu(false, true) + "1" + kTrouble : menu(true, true);
        EXPECT_EQ(t.console.screensAtKeyWaits()[1], test::screenOf(expected));
        // Asking leaves the place as it was: no file is made before the first byte.
        EXPECT_EQ(std::filesystem::is_directory(dir.path() / PRINTER_FILE_NAME), blocked);
        EXPECT_EQ(std::filesystem::exists(dir.path() / PRINTER_FILE_NAME), blocked);
    }
}

}  // namespace
}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/between_years_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "admin/save_file.h"
#include "core/console.h"
#include "core/report.h"
#include "support/saved_fields.h"
#include "support/screen_text.h"
#include "support/test_game.h"

namespace korvane {
namespace {

// Drives the menu between years with scripted keys and compares the screen recorded at each key
// wait with the expected text. Each test queues its keys first, because betweenYearsMenu returns
// only after a key that leaves the menu or a confirmed end. The number of recorded screens
// therefore tells how many keys were read, and in which step. Game state, files and printer bytes
// are checked afterwards to show what an action changed or left alone. Tests that loop over keys
// build a new game for each one, so no screens or files carry over.
const std::string kMenu =
    "\n Spielereingabe :                     beliebige Taste\n"
    " Computer spielt für Spieler weiter : C\n"
    " Spieler spielt wieder selbst :       Z\n"
    " Play-By-Mail :                       P\n"
    " Spiel abspeichern :                  S\n"
    " Sternenkarte drucken :               D\n"
    " Spiel beenden :                      E\n"
    "\n Bitte Taste drücken : ";
const std::string kMenuScreen = test::screenOf(kMenu);

// Kept as plain text, not as a finished screen, because the save question is printed below this
// one and both are then rendered together.
const std::string kReallyEnd = "\n Wollen Sie das Spiel wirklich beenden (J/N)?\n";
const std::string kSaveFirst = "\n Wollen Sie das Spiel vorher abspeichern (J/N)?\n";
const std::string kSaveScreen =
    test::screenOf("\n Die Daten des Spieles werden gespeichert!\n" + std::string(KEY_PROMPT));

// The test framework builds a new fixture for each test, so every test starts with three players
// and empty recordings.
class BetweenYearsMenuTest : public ::testing::Test {
protected:
    BetweenYearsMenuTest() { test::setUpUniverse(t.state(), 3, 16); }
    test::TestGame t;
};

TEST_F(BetweenYearsMenuTest, TheKeyLettersStandInColumn39UnderTheHeader) {
    t.console.keys({' '});
    betweenYearsMenu(t.game);
    ASSERT_EQ(t.console.screensAtKeyWaits().size(), 1u);
    EXPECT_EQ(t.console.screensAtKeyWaits()[0], kMenuScreen);
    const Screen& screen = t.console.screen();
    // The leading line feed puts the first menu line in row 2, where "beliebige" starts in column
    // 39.
    EXPECT_EQ(screen.cell(39, 2), 'b');
    const char letters[] = "CZPSDE";
    // Row 3 maps to letters[0], C, and row 8 to letters[5], E. The row of C contains an ü, which
    // must fill exactly one cell or the letter would stand in column 40.
    for (int row = 3; row <= 8; ++row) EXPECT_EQ(screen.cell(39, row), letters[row - 3]) << "row " << row;
}

struct KeyCase {
    int key;
    std::vector<int> then;  // keys that leave the action again
    std::string screen;     // what the action shows at its first key wait
};

TEST_F(BetweenYearsMenuTest, EveryMenuKeyInBothCasesRunsItsActionAndComesBack) {
    const std::string chooser = test::screenOf(
        "\n 0 : zurück zum Spiel!\n\n 1 : Spieler1\n 2 : Spieler2\n 3 : Spieler3\n\n\n Bitte Taste 0 bis 9 drücken : ");
    const std::string playByMail = test::screenOf(
        "\n 0 : zurück zum Spiel!\n"
        "\n 1 : Play-By-Mail-Modus (ist ausgeschaltet).\n"
        "\n 2 : Vom Computer getätigte Verstärkungen werden angezeigt.\n"
        "\n 3 : Masterfunktionen (nur im Play-By-Mail-Modus möglich).\n"
        "\n\n\n Bitte Taste 0 bis 2 drücken : ");
    // Each entry needs exactly one key to leave its action: 0 for the choosers and for no star
    // maps, a space for the key prompt, n for the question about ending.
    const KeyCase cases[] = {
        {'C', {'0'}, chooser},
        {'Z', {'0'}, chooser},
        {'P', {'0'}, playByMail},
        {'S', {' '}, kSaveScreen},
        {'D', {'0'}, test::screenOf("\n Wieviel Sternenkarten sollen ausgedruckt werden (0-9): ")},
        {'E', {'n'}, test::screenOf(kReallyEnd)},
    };
    for (const KeyCase& c : cases) {
        // The second value is the lower-case letter: 'C' is 67, and 67 - 65 + 97 gives 99, 'c'.
        for (int key : {c.key, c.key - 'A' + 'a'}) {
            SCOPED_TRACE(std::string("key ") + static_cast<char>(key));
            test::TestGame g;
            test::setUpUniverse(g.state(), 3, 16);
            const GameState before = g.state();
            g.console.keys({key});
            for (int k : c.then) g.console.keys({k});
            // Enter belongs to no menu action, so it leaves the menu once the action has come back
            // to it.
            g.console.keys({KEY_ENTER});

            betweenYearsMenu(g.game);

            const auto& screens = g.console.screensAtKeyWaits();
            // Three waits: the menu, the action, the menu again. An action that needs two keys to
            // leave would raise this number. The assertion stops the test before a missing screen
            // is indexed.
            ASSERT_EQ(screens.size(), 3u);
            EXPECT_EQ(screens[0], kMenuScreen);
            EXPECT_EQ(screens[1], c.screen);
            EXPECT_EQ(screens[2], kMenuScreen);  // back in the menu
            EXPECT_EQ(g.console.keysLeft(), 0u);
            EXPECT_EQ(g.state().quitRequested, 0);
            EXPECT_EQ(g.state().playerStatus, before.playerStatus);
            EXPECT_EQ(g.state().options, before.options);
            // S is the one key here that may write a save.
            EXPECT_EQ(g.files.files.count(SAVE_FILE_NAME), c.key == 'S' ? 1u : 0u);
            // This holds for D as well, because the answer 0 asks for no copies.
            EXPECT_EQ(g.printer.bytes, "");
        }
    }
}

TEST_F(BetweenYearsMenuTest, EveryOtherKeyLeavesAtOnceWithoutAMessageOrAStrayKey) {
    // A key without a character code is taken whole: F9's scan code is the
    // code of C, Up's that of H.
    const std::vector<std::vector<int>> leaving = {
        {KEY_ENTER},  {' '},          {'x'}, {'W'}, {'0'},          {'9'}, {KEY_ESCAPE},
        {1},          {'\t'},         {8},   {127}, {0x84 /* ä */}, {255}, {0, 67 /* F9 */},
        {0, SCAN_UP}, {0, SCAN_LEFT},
    };
    for (const auto& keys : leaving) {
        SCOPED_TRACE("key " + std::to_string(keys.back()));
        test::TestGame g;
        test::setUpUniverse(g.state(), 3, 16);
        for (int k : keys) g.console.keys({k});
        // Drops what was written before the menu starts, so text() can be compared with the menu
        // alone.
        g.console.clearTranscript();

        betweenYearsMenu(g.game);

        // For F9 both 0 and 67 must be gone; a 67 left in the queue would reach the next reader as
        // the letter C.
        EXPECT_EQ(g.console.keysLeft(), 0u);
        // The scan code of a key without a character code is read at once.
        EXPECT_EQ(g.console.screensAtKeyWaits().size(), keys.size());
        EXPECT_EQ(g.console.text(), kMenuScreen);  // nothing written after the key
        EXPECT_EQ(g.state().quitRequested, 0);
    }
}

TEST_F(BetweenYearsMenuTest, EndThenNoShowsTheMenuAgainWithNothingChanged) {
    // Keys other than j, J, n, N are ignored without a message.
    t.console.keys({'E', 'x', KEY_ESCAPE, KEY_ENTER}).extended(SCAN_F1).keys({'N', ' '});
    betweenYearsMenu(t.game);
    const auto& screens = t.console.screensAtKeyWaits();
    // The menu reads E, then the question reads x, Escape, Enter, the two codes of F1 and N, which
    // makes six waits; the menu reads the space. That is 1 + 6 + 1 = 8.
    ASSERT_EQ(screens.size(), 8u);
    for (size_t i = 1; i <= 6; ++i) EXPECT_EQ(screens[i], test::screenOf(kReallyEnd));
    EXPECT_EQ(screens[7], kMenuScreen);
    EXPECT_EQ(t.state().quitRequested, 0);
}

TEST_F(BetweenYearsMenuTest, EndWithoutSavingSetsTheQuitRequestAndWritesNothing) {
    t.console.keys({'e', 'J', 'x', 'n'});
    betweenYearsMenu(t.game);
    const auto& screens = t.console.screensAtKeyWaits();
    // The menu takes e, the first question J, and the save question both x and n, since x is no
    // answer.
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_EQ(screens[2], test::screenOf(kReallyEnd + kSaveFirst));  // below the first question
    EXPECT_EQ(t.state().quitRequested, 1);
    // Not even an attempt to open a file is allowed here, which is stricter than finding no save
    // afterwards.
    EXPECT_EQ(t.files.calls(test::FileCall::Open), 0);
    EXPECT_EQ(t.console.keysLeft(), 0u);
}

TEST_F(BetweenYearsMenuTest, EndWithSavingShowsTheSaveScreenThenEndsWithTheRealCounts) {
    t.console.keys({'E', 'j', 'J', ' '});
    betweenYearsMenu(t.game);
    const auto& screens = t.console.screensAtKeyWaits();
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_EQ(screens[3], kSaveScreen);
    EXPECT_EQ(t.state().quitRequested, 1);
    ASSERT_EQ(t.files.files.count(SAVE_FILE_NAME), 1u);
    // runYear sets the player counts to 0 only after the menu has returned, so the file is
    // compared with a state that still has them.
    EXPECT_EQ(t.files.files[SAVE_FILE_NAME], test::saveFileBytes(t.state()));
}

TEST_F(BetweenYearsMenuTest, AFailedSaveBeforeTheEndBringsTheMenuBackInsteadOfLosingTheGame) {
    // The save fails, the menu comes back; the players then end without saving.
    t.files.failCall(test::FileCall::Open, 1, -1);
    // The first four keys lead through the failed save to its error screen and past it; the last
    // three end the game from the menu that follows.
    t.console.keys({'E', 'J', 'J', ' ', 'E', 'J', 'N'});
    betweenYearsMenu(t.game);
    const auto& screens = t.console.screensAtKeyWaits();
    ASSERT_EQ(screens.size(), 7u);
    EXPECT_EQ(screens[3], test::screenOf("\n Die Daten des Spieles werden gespeichert!\n"
                                         "\n KORVANE2.DTA - Fehler beim Öffnen der Datei!\n" +
                                         std::string(KEY_PROMPT)));
    EXPECT_EQ(screens[4], kMenuScreen);
    // The request comes from the second round; after the failed save the menu was still shown and
    // took another E.
    EXPECT_EQ(t.state().quitRequested, 1);
    EXPECT_EQ(t.files.files.count(SAVE_FILE_NAME), 0u);
    EXPECT_EQ(t.console.keysLeft(), 0u);
}

TEST_F(BetweenYearsMenuTest, StarMapsStartOnACleanScreenAndTheMenuFollows) {
    t.console.keys({'d', 'x', '1', 'W', 'q'});
    betweenYearsMenu(t.game);
    const auto& screens = t.console.screensAtKeyWaits();
    // One wait per key: the menu, the number question twice because x is no digit, the prompt for
    // W, and the menu again.
    ASSERT_EQ(screens.size(), 5u);
    // The rejected x stays visible in front of the accepted 1, and nothing of the menu remains
    // above the question.
    EXPECT_EQ(screens[3], test::screenOf("\n Wieviel Sternenkarten sollen ausgedruckt werden (0-9): x1\n"
                                         "\n Bitte Taste W drücken."));
    EXPECT_EQ(screens[4], kMenuScreen);
    // A form feed as the last byte shows that the printout ended with a page eject.
    EXPECT_EQ(t.printer.bytes.back(), '\f');  // one copy printed
}

}  // namespace
}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/closing_texts.h"

#include <gtest/gtest.h>

#include "support/test_game.h"

namespace korvane {
namespace {

// Runs the two closing texts of a war against a scripted console, a recording printer and an
// in-memory file store, then compares the results with literal expectations. The fixture sets the
// year and puts a save in place; each test chooses the print mode and queues its keys before the
// call, because the closing text waits for E. Print mode 1 adds a printout and removes the save,
// while the test that leaves the mode alone expects neither.
std::string lineEnd() { return "\n\r"; }

class ClosingTexts : public ::testing::Test {
protected:
    // The save has to exist beforehand, or finding it gone or kept after the call would prove
    // nothing. The year 1234 turns up twice in each text: in the date 03.08.1234 and in the count
    // of years.
    ClosingTexts() {
        test::setUpUniverse(t.state(), 2, 16);
        t.state().year = 1234;
        t.files.files["KORVANE2.DTA"] = "saved";
    }
    test::TestGame t;
};

TEST_F(ClosingTexts, MingsTextOnScreenAndOnPaperThenTheSaveIsGone) {
    t.state().options.printMode = 1;
    t.console.type("xE");
    showMingClosingText(t.game);
    // The front entry is the screen at the first key wait, before x is read, so the whole text
    // must already stand there.
    EXPECT_EQ(t.console.screensAtKeyWaits().front(),
              "\n"
              " Auszug aus der Enzyklopädie des bekannten Universums, 03.08.1234\n"
              "\n"
              "\n"
              " Nach 1234 langen Jahren des Krieges ist es unserem Admiral Ming\n"
              " nun gelungen, die Aufstände im bekannten Universum\n"
              " niederzuschlagen.\n"
              " Ming ist wieder unumschränkter Herrscher über alle\n"
              " bewohnbaren Welten und bereit, jeden neuen Aufstand\n"
              " im Keim zu ersticken.\n"
              "\n"
              " Aber glimmt da nicht schon wieder der Funke der\n"
              " Unabhängigkeit in den Augen einiger Kolonisten?\n"
              "\n"
              " Man wird sehen, was die Zukunft bringt.\n"
              "\n\n\n\n\n"
              " Bitte Taste E drücken.\n");
    EXPECT_EQ(t.console.screensAtKeyWaits().size(), 2u);  // x is ignored
    const std::string le = lineEnd();
    // Paper differs from the screen: umlauts are spelled out (Aufstände becomes Aufstaende), the
    // blank lines between paragraphs and the key prompt are missing, and a form feed ends the
    // page.
    EXPECT_EQ(t.printer.bytes, le + le + " Auszug aus der Enzyklopaedie des bekannten Universums, 03.08.1234" + le +
                                   " Nach 1234 langen Jahren des Krieges ist es unserem Admiral Ming" + le +
                                   " nun gelungen, die Aufstaende im bekannten Universum" + le + " niederzuschlagen." +
                                   le + " Ming ist wieder unumschraenkter Herrscher ueber alle" + le +
                                   " bewohnbaren Welten und bereit, jeden neuen Aufstand" + le +
                                   " im Keim zu ersticken." + le + " Aber glimmt da nicht schon wieder der Funke der" +
                                   le + " Unabhaengigkeit in den Augen einiger Kolonisten?" + le +
                                   " Man wird sehen, was die Zukunft bringt." + le + "\f");
    EXPECT_EQ(t.files.files.count("KORVANE2.DTA"), 0u);
}

TEST_F(ClosingTexts, WinnersTextNamesTheWinnerAndKeepsTheSaveOutsidePlayByMail) {
    // The byte 0x94 is the ö of the game's character set, shown on screen as Kröger. The escape
    // ends before g only because g is no hex digit.
    setPlayerName(t.state(), 2, "Kr\x94ger");
    t.state().winnerSlot = 2;
    // A small e is accepted as well as the capital.
    t.console.type("e");
    showWinnerClosingText(t.game);
    EXPECT_EQ(t.console.text(),
              "\n"
              " Auszug aus der Enzyklopädie des bekannten Universums, 03.08.1234\n"
              "\n"
              "\n"
              " Nach 1234 langen Jahren des Krieges ist es unserem Admiral Kröger\n"
              " nun gelungen, Ming den Schrecklichen und einige aufsässige\n"
              " Sternenreiche zu besiegen.\n"
              " Kröger ist jetzt unumschränkter Herrscher über alle\n"
              " bewohnbaren Welten.\n"
              "\n"
              " Eine lange Zeit des Friedens und der Ruhe ist zu erwarten.\n"
              "\n\n\n\n\n"
              " Bitte Taste E drücken.\n");
    EXPECT_EQ(t.printer.bytes, "");
    EXPECT_EQ(t.files.files.count("KORVANE2.DTA"), 1u);
}

TEST_F(ClosingTexts, WinnersPrintoutAndAMissingSaveIsNoProblem) {
    t.state().options.printMode = 1;
    t.state().winnerSlot = 1;
    // Takes away the save the fixture stored, so the removal finds no file.
    t.files.files.clear();
    t.console.type("E");
    showWinnerClosingText(t.game);
    const std::string le = lineEnd();
    EXPECT_EQ(t.printer.bytes,
              le + le + " Auszug aus der Enzyklopaedie des bekannten Universums, 03.08.1234" + le +
                  " Nach 1234 langen Jahren des Krieges ist es unserem Admiral Spieler1" + le +
                  " nun gelungen, Ming den Schrecklichen und einige aufsaessige" + le + " Sternenreiche zu besiegen." +
                  le + " Spieler1 ist jetzt unumschraenkter Herrscher ueber alle" + le + " bewohnbaren Welten." + le +
                  " Eine lange Zeit des Friedens und der Ruhe ist zu erwarten." + le + "\f");
    // Removal is still tried exactly once, and its failure neither stops the text nor changes the
    // printout.
    EXPECT_EQ(t.files.calls(test::FileCall::Remove), 1);
}

}  // namespace
}  // namespace korvane

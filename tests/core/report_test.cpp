// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/test_game.h"

namespace korvane {
namespace {

const std::string NL = "\n\r";

// Texts and 16-bit game numbers go to the printer; a wider or another kind
// of number does not compile, so nothing is cut silently.
static_assert(PrinterPiece<char[4]>);
static_assert(PrinterPiece<const char*>);
static_assert(PrinterPiece<int16_t>);
static_assert(!PrinterPiece<int>);
static_assert(!PrinterPiece<int32_t>);
static_assert(!PrinterPiece<uint16_t>);
static_assert(!PrinterPiece<char>);
static_assert(!PrinterPiece<bool>);

// The three frames in play-by-mail mode: what each writes above its lines on
// the screen and the printer, and that the lines are printed where the frame
// has a printer copy.
TEST(ReportScreen, EachFrameOpensItsScreenAndItsPrinterCopy) {
    const std::string yearHeader = "\n                                     Jahr 7\n";
    const struct {
        ReportFrame frame;
        std::string screen;
        std::string printer;
    } cases[] = {
        {ReportFrame::YearReport, yearHeader + " Zeile 3\n", NL + NL + " Zeile 3" + NL + " 12 3" + NL},
        {ReportFrame::OwnHeading, " Zeile 3\n", NL + NL + " Zeile 3" + NL + " 12 3" + NL},
        {ReportFrame::ScreenOnly, " Zeile 3\n", ""},
    };
    for (const auto& c : cases) {
        test::TestGame t;
        t.state().year = 7;
        t.state().options.printMode = 1;
        t.console.type("x");
        t.console.print("alter Bildschirm");
        t.console.clearTranscript();
        ReportScreen report(t.game, c.frame);
        report.screen(" Zeile %d\n", 3);
        report.printer(" Zeile ", int16_t{3});
        report.printerPart(" ", int16_t{12});
        report.printerPart(" ", int16_t{3});
        report.printer();
        EXPECT_EQ(report.printing(), c.frame != ReportFrame::ScreenOnly);
        report.waitForKey();
        EXPECT_EQ(t.console.transcript(), c.screen + KEY_PROMPT);
        EXPECT_EQ(t.console.screensAtKeyWaits().at(0).find("alter"), std::string::npos) << "screen not cleared";
        EXPECT_EQ(t.printer.bytes, c.printer);
        EXPECT_EQ(t.printer.flushes, 1) << "the printer copy is complete at the key wait";
    }
}

// The year word counts on past 32767 to 65535: it is shown and printed so.
TEST(ReportScreen, YearsPast32767AreShownAndPrintedAsTheyCount) {
    for (const auto& [word, shown] : {std::pair<int16_t, std::string>{32767, "32767"}, {-32768, "32768"}, {-1, "65535"}}) {
        test::TestGame t;
        t.state().year = word;
        t.state().options.printMode = 1;
        t.console.type("x");
        ReportScreen report(t.game);
        report.printer(" im Jahre ", PrintedYear{word});
        report.waitForKey();
        EXPECT_EQ(t.console.transcript(), "\n" + std::string(37, ' ') + "Jahr " + shown + "\n" + KEY_PROMPT);
        EXPECT_EQ(t.printer.bytes, NL + NL + " im Jahre " + shown + NL);
    }
}

TEST(ReportScreen, NothingIsPrintedOutsidePlayByMailMode) {
    test::TestGame t;
    ReportScreen report(t.game, ReportFrame::OwnHeading);
    report.printer(" Zeile ", int16_t{3});
    report.printerPart(" ", int16_t{12});
    EXPECT_FALSE(report.printing());
    EXPECT_EQ(t.printer.bytes, "");
}

// A prompt of its own waits for one of its keys; the others are ignored.
TEST(ReportScreen, OwnPromptWaitsForItsKeys) {
    test::TestGame t;
    t.console.type("xW").extended(SCAN_F1).type("e");
    ReportScreen report(t.game, ReportFrame::OwnHeading);
    report.waitForKey("\n Bitte Taste E drücken.\n", "eE");
    EXPECT_EQ(t.console.keysLeft(), 0u);
    EXPECT_EQ(t.console.transcript(), "\n Bitte Taste E drücken.\n");
}

}  // namespace
}  // namespace korvane

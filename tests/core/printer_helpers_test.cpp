// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/printer_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/report.h"
#include "support/test_game.h"

namespace korvane {
namespace {

TEST(PrinterHelpers, NumbersWithoutLeadingZeros) {
    const std::pair<int16_t, const char*> cases[] = {{0, "0"},         {7, "7"},         {1000, "1000"},
                                                     {10001, "10001"}, {32767, "32767"}, {90, "90"}};
    for (const auto& [number, text] : cases) {
        test::TestGame t;
        printerNumber(t.game, number);
        EXPECT_EQ(t.printer.bytes, text);
    }
    test::TestGame t;
    printerLong(t.game, 0);
    printerLong(t.game, 2147483647);
    printerLong(t.game, 1000000);
    EXPECT_EQ(t.printer.bytes, "021474836471000000");
}

TEST(PrinterHelpers, LineEndIsLineFeedThenCarriageReturnAndTextGoesOutUntouched) {
    test::TestGame t;
    printerText(t.game, "Ae\x84");
    printerNewLine(t.game);
    EXPECT_EQ(t.printer.bytes, std::string("Ae\x84\n\r"));
}

TEST(PrinterHelpers, ReadyAsksThePrinter) {
    test::TestGame t;
    t.printer.isReady = false;
    EXPECT_FALSE(printerReady(t.game));
    t.printer.isReady = true;
    EXPECT_TRUE(printerReady(t.game));
}

// The end of a printout tells the players what the printer did: a stuck
// printer at once (and shown, though no key is awaited), then that it went
// on or that the printout is lost; a loss waits for W. Keys typed while the
// game waited for the printer are thrown away.
TEST(PrinterHelpers, TheEndOfAPrintoutSaysWhatThePrinterDid) {
    const std::string waiting = "\n Der Drucker nimmt nichts an, bitte warten ...\n";
    const std::string lost =
        "\n Mit dem Drucker stimmt etwas nicht: der Ausdruck ist verloren!\n\n Bitte Taste W drücken : \n";
    const struct {
        const char* what;
        bool stalls;
        bool loses;
        std::string keys;
        std::string transcript;
    } cases[] = {
        {"all printed", false, false, "", ""},
        {"stuck for a while", true, false, "", waiting + " Der Drucker druckt weiter.\n"},
        {"stuck, then given up", true, true, "xw", waiting + lost},
        {"refused at once", false, true, " W", lost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestGame t;
        t.console.recordScreensAtPauses();
        t.printer.stalls = c.stalls;
        t.printer.losesPrintouts = c.loses;
        t.console.type(c.keys);
        printerText(t.game, "Karte");
        flushPrinter(t.game);
        EXPECT_EQ(t.console.transcript(), c.transcript);
        EXPECT_EQ(t.console.keysLeft(), 0u);
        EXPECT_EQ(t.console.discards(), c.stalls ? 1 : 0);
        ASSERT_EQ(t.console.screensAtPauses().size(), c.stalls ? 1u : 0u);
        if (c.stalls) {
            EXPECT_NE(t.console.screensAtPauses()[0].find(" Der Drucker nimmt nichts an"), std::string::npos);
        }
    }
}

// One notice for each fault: the first printout lost is said, the ones lost
// after it are not, nor is one after a printout with nothing in it; once the
// printer has taken a printout whole, the next loss is said again.
TEST(PrinterHelpers, ALossIsSaidOnceUntilThePrinterHasPrintedAgain) {
    const std::string notice = " Mit dem Drucker stimmt etwas nicht: der Ausdruck ist verloren!";
    test::TestGame t;
    t.console.type("WW");
    const struct {
        bool sends;
        bool loses;
        int noticesSoFar;
    } printouts[] = {
        {true, true, 1}, {true, true, 1}, {false, false, 1}, {true, true, 1}, {true, false, 1}, {true, true, 2},
        {true, true, 2},
    };
    int step = 0;
    for (const auto& printout : printouts) {
        SCOPED_TRACE(++step);
        t.printer.losesPrintouts = printout.loses;
        if (printout.sends) printerText(t.game, "Karte");
        flushPrinter(t.game);
        const std::string shown = t.console.transcript();
        int notices = 0;
        for (auto at = shown.find(notice); at != std::string::npos; at = shown.find(notice, at + 1)) ++notices;
        EXPECT_EQ(notices, printout.noticesSoFar);
    }
    EXPECT_EQ(t.console.keysLeft(), 0u) << "one W for each notice";
}

// A report whose printout is lost: the notice stands under the report's own
// prompt where the screen has room, and the report's key answers both; on a
// full screen it comes after that key on a screen of its own with its W, and
// the report was shown whole until then. A printer that got stuck first is
// said under the prompt too, where there is room, and not at all on a full
// screen.
TEST(PrinterHelpers, TheNoticeOfALostReportNeverPushesTheReportAway) {
    const std::string notice = " Mit dem Drucker stimmt etwas nicht: der Ausdruck ist verloren!";
    const std::string stuck = " Der Drucker nimmt nichts an, bitte warten ...";
    for (const auto& [lines, stalls] : {std::pair{3, false}, std::pair{18, false}, std::pair{3, true}, std::pair{18, true}}) {
        SCOPED_TRACE(std::to_string(lines) + (stalls ? " stuck" : ""));
        test::TestGame t;
        t.state().year = 10;
        t.state().options.printMode = 1;
        t.printer.losesPrintouts = true;
        t.printer.stalls = stalls;
        t.console.type(lines == 3 ? " " : " W");
        ReportScreen report(t.game);
        for (int i = 1; i <= lines; ++i) report.screen(" Zeile %d\n", i);
        report.printer(" Zeile");
        report.waitForKey();
        const auto& screens = t.console.screensAtKeyWaits();
        ASSERT_EQ(screens.size(), lines == 3 ? 1u : 2u);
        // The report at its key: whole, from its year header to its prompt.
        EXPECT_EQ(screens[0].rfind("\n" + std::string(37, ' ') + "Jahr 10\n Zeile 1\n", 0), 0u) << screens[0];
        EXPECT_NE(screens[0].find(" Bitte eine Taste drücken :"), std::string::npos);
        const size_t prompt = screens[0].find(" Bitte eine Taste drücken :");
        if (lines == 3) {
            EXPECT_GT(screens[0].find(notice), prompt) << screens[0];
            if (stalls) {
                EXPECT_GT(screens[0].find(stuck), prompt) << screens[0];
                EXPECT_LT(screens[0].find(stuck), screens[0].find(notice));
            }
        } else {
            EXPECT_EQ(screens[0].find(stuck), std::string::npos);
            EXPECT_EQ(screens[0].find(notice), std::string::npos);
            EXPECT_EQ(screens[1], "\n" + notice + "\n\n Bitte Taste W drücken :\n");
        }
        EXPECT_EQ(t.console.keysLeft(), 0u);
    }
}

}  // namespace
}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/printer_helpers.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace korvane

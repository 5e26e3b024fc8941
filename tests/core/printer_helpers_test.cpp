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

}  // namespace
}  // namespace korvane

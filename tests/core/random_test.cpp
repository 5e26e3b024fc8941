// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/random.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

// Checks how a raw draw of 0 to 32767 becomes a number below n, first with fixed raw values, then
// through a seeded generator.
TEST(RandomDraw, ScalesFifteenBitsToTheRange) {
    EXPECT_EQ(scaleDraw(0, 10), 0);
    EXPECT_EQ(scaleDraw(32767, 10), 9);
    EXPECT_EQ(scaleDraw(32767, 300), 299);
    // 16384 is half of 32768, so it gives half of 100.
    EXPECT_EQ(scaleDraw(16384, 100), 50);
    for (int r : {0, 1, 20000, 32767}) {
        EXPECT_EQ(scaleDraw(r, 1), 0);
        EXPECT_EQ(scaleDraw(r, 0), 0);
    }
    // A negative n gives n + 1 .. 0, truncated toward zero.
    EXPECT_EQ(scaleDraw(32767, -5), -4);
    EXPECT_EQ(scaleDraw(1, -5), 0);
    EXPECT_EQ(scaleDraw(32767, -32768), -32767);
}

TEST(RandomDraw, SeededGeneratorCoversTheRangeAndNeverReachesN) {
    SeededRandom random(12345);
    int seen[7] = {};
    for (int i = 0; i < 7000; ++i) {
        const int16_t v = random.below(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
        ++seen[v];
    }
    // 7000 draws over 7 values average 1000 each; 800 leaves room for chance but catches a value
    // drawn too rarely.
    for (int count : seen) EXPECT_GT(count, 800);
    for (int i = 0; i < 1000; ++i) {
        const int raw = random.next15();
        ASSERT_GE(raw, 0);
        ASSERT_LE(raw, 32767);
    }
}

}  // namespace
}  // namespace korvane

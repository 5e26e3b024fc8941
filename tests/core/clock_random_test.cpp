// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock_random.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace korvane {
namespace {

std::vector<int> drawsOf(SeededRandom& random) {
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(random.next15());
    return draws;
}

// The seed is the low 16 bits of the clock's seconds; a second may pass
// while it is read, so either of the two seconds around it will do.
TEST(ClockRandomTest, SeedsWithTheLowSixteenBitsOfTheClock) {
    const auto before = static_cast<uint32_t>(std::time(nullptr));
    ClockRandom random;
    random.seedFromClock();
    const auto after = static_cast<uint32_t>(std::time(nullptr));
    const std::vector<int> drawn = drawsOf(random);
    SeededRandom first(before & 0xFFFFu);
    SeededRandom second(after & 0xFFFFu);
    EXPECT_TRUE(drawn == drawsOf(first) || drawn == drawsOf(second));
}

}  // namespace
}  // namespace korvane

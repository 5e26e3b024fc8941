// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/travel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/test_game.h"

namespace korvane {
namespace {

// Puts two systems on the map and compares the travel time between them with known years, on the
// plain map and on the torus. The tests go through the fixture's between, which rewrites the
// coordinates of systems 1 and 2 in one shared game, so the torus option stays as the test last
// set it.
struct TravelCase {
    int dx;
    int dy;
    int16_t years;
};

class TravelTest : public ::testing::Test {
protected:
    // Puts system 1 at (x1, y1) and system 2 at (x2, y2).
    int16_t between(int x1, int y1, int x2, int y2) {
        auto& s = t.state().systems;
        s[1].x = static_cast<int16_t>(x1);
        s[1].y = static_cast<int16_t>(y1);
        s[2].x = static_cast<int16_t>(x2);
        s[2].y = static_cast<int16_t>(y2);
        return travelYears(t.game, 1, 2);
    }
    test::TestGame t;
};

TEST_F(TravelTest, MatchesTheTableOfDistancesBothWays) {
    // A step in y counts for less than one in x: 29 in y take 24 years, 19 in x take 19.
    const TravelCase cases[] = {{0, 0, 0}, {1, 0, 1},    {0, 1, 1},   {1, 1, 1},   {0, 2, 2},   {3, 0, 3},
                                {5, 5, 7}, {10, 15, 16}, {19, 0, 19}, {0, 29, 24}, {19, 29, 31}};
    for (const auto& c : cases) {
        EXPECT_EQ(between(0, 0, c.dx, c.dy), c.years) << c.dx << "," << c.dy;
        EXPECT_EQ(between(c.dx, c.dy, 0, 0), c.years) << "swapped " << c.dx << "," << c.dy;
    }
}

TEST_F(TravelTest, TorusWrapsBothAxesButNotTheHalfway) {
    t.state().options.torusMap = 1;
    // Across the edge, 19 becomes 20 - 19 = 1.
    EXPECT_EQ(between(0, 5, 19, 5), 1);
    EXPECT_EQ(between(3, 0, 3, 29), 1);
    EXPECT_EQ(between(0, 0, 19, 29), 1);
    EXPECT_EQ(between(0, 0, 10, 15), 16);  // exactly half the map stays as it is
    EXPECT_EQ(between(0, 0, 11, 16), 15);  // dx 9, dy 14
}

TEST_F(TravelTest, LongestJourneyIs31YearsOnTheMapAnd16OnTheTorus) {
    int16_t longest = 0;
    int16_t longestTorus = 0;
    for (int dx = 0; dx < 20; ++dx) {
        for (int dy = 0; dy < 30; ++dy) {
            // Set again on each turn, because the turn before left the torus on.
            t.state().options.torusMap = 0;
            longest = std::max(longest, between(0, 0, dx, dy));
            t.state().options.torusMap = 1;
            const int16_t years = between(0, 0, dx, dy);
            longestTorus = std::max(longestTorus, years);
            // Only the offset 0, 0 may take no time.
            if (dx + dy > 0) {
                EXPECT_GE(years, 1);
            }
        }
    }
    EXPECT_EQ(longest, 31);
    EXPECT_EQ(longestTorus, 16);
}

}  // namespace
}  // namespace korvane

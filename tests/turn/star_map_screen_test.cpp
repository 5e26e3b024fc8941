// SPDX-License-Identifier: GPL-3.0-or-later
#include "turn/star_map_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "support/test_game.h"

namespace korvane {
namespace {

// The picture built from the layout: two empty lines, then rows 19 down to 0,
// each 10 blanks and 30 cells of two characters.
std::string expectedMap(const GameState& state, int starRow, int starColumn) {
    std::string cells[MAP_ROWS][MAP_COLUMNS];
    for (auto& row : cells)
        for (auto& cell : row) cell = "  ";
    for (int n = 1; n <= state.numSystems; ++n) {
        const StarSystem& s = state.systems[static_cast<size_t>(n)];
        cells[s.x][s.y] = std::string(n < 10 ? "0" : "") + std::to_string(n);
    }
    if (state.rogueStar.active != 0) cells[starRow][starColumn] = "ST";
    std::string out = "\n\n";
    for (int x = MAP_ROWS - 1; x >= 0; --x) {
        std::string line = "          ";
        for (int y = 0; y < MAP_COLUMNS; ++y) line += cells[x][y];
        out += line + "\n";
    }
    return out;
}

class StarMapScreenTest : public ::testing::Test {
protected:
    StarMapScreenTest() {
        test::setUpUniverse(t.state(), 2, 26);
        // System 3 at the top left corner, system 7 where the star will stand.
        t.state().systems[3].x = 19;
        t.state().systems[3].y = 0;
        t.state().systems[7].x = 8;
        t.state().systems[7].y = 29;
        t.state().rogueStar = {1, 8, 29, -1, 0};
    }
    test::TestGame t;
};

TEST_F(StarMapScreenTest, TheStoredStarHidesTheSystemUnderIt) {
    t.console.extended(SCAN_F1);  // a key without a character code is taken whole
    showStarMap(t.game);
    EXPECT_EQ(t.console.transcript(), expectedMap(t.state(), 8, 29));
    const auto& screen = t.console.screensAtKeyWaits().at(0);
    // Row 19 is the third screen line: system 3 right after the indentation.
    EXPECT_NE(screen.find("\n\n          03"), std::string::npos);
    EXPECT_EQ(t.console.screen().rowText(3 + 19 - 8), std::string(68, ' ') + "ST");
    EXPECT_EQ(t.console.keysLeft(), 0u);
}

TEST_F(StarMapScreenTest, TheStarIsShownWhereTheCallerSays) {
    t.console.type("x");
    showStarMapAt(t.game, 0, 0);
    EXPECT_EQ(t.console.transcript(), expectedMap(t.state(), 0, 0));
    EXPECT_NE(t.console.transcript().find("\n          ST  "), std::string::npos);
}

TEST_F(StarMapScreenTest, AnAbsentStarIsNotDrawnWhateverItsPosition) {
    t.state().rogueStar.active = 0;
    t.console.type(" ");
    showStarMap(t.game);
    const std::string map = t.console.transcript();
    EXPECT_EQ(map, expectedMap(t.state(), 8, 29));
    EXPECT_EQ(map.find("ST"), std::string::npos);
    EXPECT_NE(map.find("07"), std::string::npos);
}

TEST_F(StarMapScreenTest, APositionOffTheGridDrawsNoStarAndWritesNothingOutside) {
    const auto gridBefore = t.state();
    for (auto [row, column] : {std::pair{-1, 0}, {20, 5}, {3, 30}, {3, -7}, {32767, -32768}}) {
        test::TestGame g;
        g.state() = gridBefore;
        drawStarMap(g.game, static_cast<int16_t>(row), static_cast<int16_t>(column));
        GameState withoutStar = gridBefore;
        withoutStar.rogueStar.active = 0;
        EXPECT_EQ(g.console.transcript(), expectedMap(withoutStar, 0, 0)) << row << "," << column;
        // No star mark in the grid, and the fields around it untouched.
        for (const auto& cells : g.state().mapGrid) {
            for (int16_t cell : cells) EXPECT_NE(cell, 1000);
        }
        EXPECT_EQ(g.state().inputBuffer, gridBefore.inputBuffer);
        EXPECT_EQ(g.state().numPlayers, gridBefore.numPlayers);
        EXPECT_EQ(g.state().winnerSlot, gridBefore.winnerSlot);
        EXPECT_EQ(g.state().rogueStar, gridBefore.rogueStar);
    }
}

}  // namespace
}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "turn/scoreboards.h"

#include <gtest/gtest.h>

#include <string>

#include "core/cp437.h"
#include "core/game.h"
#include "support/golden.h"
#include "support/test_game.h"

namespace korvane {
namespace {

// A war in progress: nine players, names of every length (an empty one and
// one with an umlaut too), the pirates holding a few systems, ships and
// shipyards up to the widths of their fields.
void setUpWar(GameState& state, int16_t systems) {
    test::setUpUniverse(state, 9, systems);
    setPlayerName(state, 2, utf8ToCp437("Jürgen").c_str());
    setPlayerName(state, 3, "Achtzehn");
    setPlayerName(state, 4, "");
    setPlayerName(state, 5, "Al");
    for (int16_t n = 1; n <= systems; ++n) {
        StarSystem& s = state.systems[static_cast<size_t>(n)];
        if (n > 9) s.owner = static_cast<PlayerId>(n % 3 == 0 ? PLAYER_MING : n % 11);
        s.shipyards = static_cast<int16_t>(n * 7 % 100);
        s.ships = static_cast<int16_t>(n * 1237 % 10000);
    }
    state.systems[1].ships = 9999;
    state.systems[2].ships = 0;
    state.systemsAtYearStart = state.systems;
}

// The first two lines of a screen.
std::string twoLines(const std::string& screen) {
    return screen.substr(0, screen.find('\n', screen.find('\n') + 1) + 1);
}

std::string boardShown(test::TestGame& t) {
    EXPECT_EQ(t.console.keysLeft(), 0u);
    return t.console.screensAtKeyWaits().at(0);
}

TEST(Scoreboards, SixteenSystemsMakeOneColumnWithItsSeparator) {
    test::TestGame t;
    setUpWar(t.state(), 16);
    t.console.type(" ");
    showYearStartScoreboard(t.game);
    EXPECT_EQ(boardShown(t),
              " 1 Spieler1  7 9999█\n"
              " 2 Jürgen   14    0█\n"
              " 3 Achtzehn 21 3711█\n"
              " 4          28 4948█\n"
              " 5 Al       35 6185█\n"
              " 6 Spieler6 42 7422█\n"
              " 7 Spieler7 49 8659█\n"
              " 8 Spieler8 56 9896█\n"
              " 9 Spieler9 63 1133█\n"
              "10 Pirat     ?    ?█\n"
              "11 Ming      ?    ?█\n"
              "12 Ming      ?    ?█\n"
              "13 Jürgen   91 6081█\n"
              "14 Achtzehn 98 7318█\n"
              "15 Ming      ?    ?█\n"
              "16 Al       12 9792█\n");
}

TEST(Scoreboards, GoldenBoardsOfThirtyAndNinetySixSystems) {
    for (int16_t systems : {30, 96}) {
        for (bool current : {false, true}) {
            test::TestGame t;
            setUpWar(t.state(), systems);
            t.console.type(" ");
            current ? showCurrentScoreboard(t.game, 3) : showYearStartScoreboard(t.game);
            const std::string board = boardShown(t);
            test::expectGolden(
                "turn/scoreboard_" + std::to_string(systems) + (current ? "_current.txt" : "_year_start.txt"), board);
            // Full rows hold four entries of 19 characters and three blocks.
            const int fullRow = systems == 96 ? 79 : 40;
            EXPECT_EQ(t.console.screen().row(1).find_last_not_of(' ') + 1, static_cast<size_t>(fullRow));
        }
    }
}

TEST(Scoreboards, TheYearStartBoardKeepsTheOldCountsAndTheCurrentOneHidesOthers) {
    test::TestGame t;
    setUpWar(t.state(), 16);
    // Spieler1 has sent 999 ships from system 1 and destroyed 2 shipyards.
    t.state().systems[1].ships = 9000;
    t.state().systems[1].shipyards = 5;
    t.console.type("   ");
    showYearStartScoreboard(t.game);
    showCurrentScoreboard(t.game, 1);
    showCurrentScoreboard(t.game, 2);
    const auto& screens = t.console.screensAtKeyWaits();
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_EQ(twoLines(screens[0]), " 1 Spieler1  7 9999█\n 2 Jürgen   14    0█\n");
    EXPECT_EQ(twoLines(screens[1]), " 1 Spieler1  5 9000█\n 2 Jürgen    ?    ?█\n");
    EXPECT_EQ(twoLines(screens[2]), " 1 Spieler1  ?    ?█\n 2 Jürgen   14    0█\n");
    // Ming's and the pirates' strengths stay hidden from everybody.
    for (const std::string& screen : screens) {
        EXPECT_NE(screen.find("10 Pirat     ?    ?█\n"), std::string::npos);
        EXPECT_NE(screen.find("12 Ming      ?    ?█\n"), std::string::npos);
    }
}

}  // namespace
}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// The saved game that the real-terminal test of a turn loads: it must stay
// the game described here.
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "support/golden.h"
#include "support/saved_fields.h"
#include "support/test_game.h"

namespace korvane {
namespace {

// Year 3 on 16 systems: the persons Anna (system 1, 2 shipyards, 50 ships)
// and Bert (system 2, 1 shipyard, 30 ships), Ming holding the rest without
// ships, so that his turn sends nothing.
GameState turnGame() {
    GameState state;
    test::setUpUniverse(state, 2, 16);
    setPlayerName(state, 1, "Anna");
    setPlayerName(state, 2, "Bert");
    state.year = 3;
    state.systems[1].shipyards = 2;
    state.systems[1].ships = 50;
    state.systems[2].shipyards = 1;
    state.systems[2].ships = 30;
    return state;
}

TEST(TurnGameFixture, TheSavedGameOfTheTerminalTestIsTheOneDescribed) {
    test::expectGolden("turn/turn_game.dta", test::saveFileBytes(turnGame()));
}

}  // namespace
}  // namespace korvane

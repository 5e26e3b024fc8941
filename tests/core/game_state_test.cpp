// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game_state.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

// A run starts, and a game loaded at start-up runs, with play-by-mail mode
// off, computer reinforcements shown, the map with edges and both disaster
// factors at 1 until the menus change them.
TEST(GameOptions, StartValuesOfARun) {
    const GameState state;
    EXPECT_EQ(state.options.printMode, 0);
    EXPECT_EQ(state.options.showComputerReinforcements, 1);
    EXPECT_EQ(state.options.torusMap, 0);
    EXPECT_EQ(state.options.disasterFactor, 1);
    EXPECT_EQ(state.options.fleetDisasterFactor, 1);
}

}  // namespace
}  // namespace korvane

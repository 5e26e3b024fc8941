// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/nearest_systems.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "support/test_game.h"

namespace korvane {
namespace {

void scatterSystems(GameState& state, int16_t count, SeededRandom& random) {
    test::setUpUniverse(state, 2, count);
    test::scatterSystems(state, random);
}

void expectKeptEqualsSearched(Game& game, NearestSystems& kept) {
    for (int16_t n = 1; n <= game.state.numSystems; ++n) {
        EXPECT_EQ(kept.of(game, n), findNearestSystems(game, n)) << "system " << n;
    }
}

// The kept four of every system are those a fresh search finds, on random
// universes with and without the torus, and stay so when the torus is
// switched, a system moves or another universe comes in under the same game.
TEST(NearestSystems, KeptAsSearchedUntilTheMapChanges) {
    test::TestGame t;
    SeededRandom random(7);
    for (int16_t count : {16, 56, 96}) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(std::to_string(count) + " systems, universe " + std::to_string(round));
            NearestSystems kept;
            scatterSystems(t.state(), count, random);
            t.state().options.torusMap = static_cast<int16_t>(round % 2);
            expectKeptEqualsSearched(t.game, kept);
            t.state().options.torusMap = static_cast<int16_t>(1 - round % 2);
            expectKeptEqualsSearched(t.game, kept);
            // System 1 moves to the cell of the last system, which moves away.
            std::swap(t.state().systems[1].x, t.state().systems[static_cast<size_t>(count)].x);
            std::swap(t.state().systems[1].y, t.state().systems[static_cast<size_t>(count)].y);
            expectKeptEqualsSearched(t.game, kept);
            scatterSystems(t.state(), count, random);
            expectKeptEqualsSearched(t.game, kept);
        }
    }
}

// A smaller universe behind a larger one: the systems beyond the new count
// are no candidates.
TEST(NearestSystems, AFewerSystemsUniverseIsSearchedAnew) {
    test::TestGame t;
    SeededRandom random(3);
    NearestSystems kept;
    scatterSystems(t.state(), 96, random);
    expectKeptEqualsSearched(t.game, kept);
    t.state().numSystems = 16;
    expectKeptEqualsSearched(t.game, kept);
    for (int16_t n = 1; n <= 16; ++n) {
        for (int16_t target : kept.of(t.game, n)) EXPECT_LE(target, 16);
    }
}

}  // namespace
}  // namespace korvane

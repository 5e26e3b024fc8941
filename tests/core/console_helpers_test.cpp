// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/console_helpers.h"

#include <gtest/gtest.h>

#include "support/test_game.h"

namespace korvane {
namespace {

// The hidden state is checked between the two calls, since restoreCursor undoes it.
TEST(ConsoleHelpers, StartUpHidesTheCursorAndSeedsOnceRestoreShowsIt) {
    test::TestGame t;
    startUpConsole(t.game);
    EXPECT_FALSE(t.console.screen().cursorVisible());
    EXPECT_EQ(t.random.seeds(), 1);
    restoreCursor(t.game);
    EXPECT_TRUE(t.console.screen().cursorVisible());
}

// Exactly one pause is expected, so a delay built from several short ones fails here.
TEST(ConsoleHelpers, DelayPausesOnce) {
    test::TestGame t;
    delay(t.game);
    EXPECT_EQ(t.console.pauses(), 1);
}

}  // namespace
}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "turn/fleet_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "support/golden.h"
#include "support/test_game.h"

namespace korvane {
namespace {

const std::string kHeading = "\n Jahr 12 : Die Flottenbewegungen von Spieler2\n\n";
const std::string kClosing = "\n Das war es schon! Bitte eine Taste drücken!\n";

void setUpGame(GameState& state) {
    test::setUpUniverse(state, 3, 96);
    state.year = 12;
}

// `count` fleets of player 2 spread over the table up to its last record,
// between fleets of another owner and freed records that still hold old
// values of player 2.
void sendFleets(GameState& state, int count) {
    auto& fleets = state.fleets;
    for (int i = 0; i < count; ++i) {
        const size_t slot = i == count - 1 ? 999 : static_cast<size_t>(i * 3);
        fleets[slot] = {1, static_cast<int16_t>(13 + i % 9), 2, static_cast<int16_t>(96 - i * 4),
                        static_cast<int16_t>(i * 457 % 10000)};
        if (slot + 2 < fleets.size()) {
            fleets[slot + 1] = {1, 20, 1, 5, 100};
            fleets[slot + 2] = {0, 20, 2, 5, 100};
        }
    }
}

int linesOn(const std::string& screen) {
    int lines = 0;
    for (size_t at = screen.find(": Ziel"); at != std::string::npos; at = screen.find(": Ziel", at + 1)) ++lines;
    return lines;
}

TEST(FleetList, WithoutFleetsOnlyTheHeadingAndTheClosingLine) {
    test::TestGame t;
    setUpGame(t.state());
    t.state().fleets[0] = {1, 20, 1, 5, 100};
    t.console.type(" ");
    showFleetMovements(t.game, 2);
    EXPECT_EQ(t.console.transcript(), kHeading + kClosing);
    EXPECT_EQ(t.console.keysLeft(), 0u);
}

TEST(FleetList, GoldenPagesOfTwentyToTwentyTwoFleets) {
    for (int count : {20, 21, 22}) {
        SCOPED_TRACE(count);
        test::TestGame t;
        setUpGame(t.state());
        sendFleets(t.state(), count);
        t.console.type("  ");
        showFleetMovements(t.game, 2);
        EXPECT_EQ(t.console.keysLeft(), 0u);

        // Twenty lines leave no room for the closing line; the 21st line ends
        // the page itself; the 22nd goes on the second page with the closing line.
        const std::vector<std::string>& screens = t.console.screensAtKeyWaits();
        ASSERT_EQ(screens.size(), 2u);
        test::expectGolden("turn/fleet_list_" + std::to_string(count) + ".txt",
                           screens[0] + "--- next page ---\n" + screens[1]);
        EXPECT_EQ(screens[1].find(kHeading), 0u);
        EXPECT_EQ(screens[1].rfind(kClosing), screens[1].size() - kClosing.size());
        EXPECT_EQ(linesOn(screens[0]), count == 20 ? 20 : 21);
        EXPECT_EQ(linesOn(screens[1]), count == 22 ? 1 : 0);
    }
}

}  // namespace
}  // namespace korvane

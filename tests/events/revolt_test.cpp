// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/revolt.h"

#include <gtest/gtest.h>

#include "event_test.h"

namespace korvane {
namespace {

class RevoltTest : public test::EventTest {
protected:
    // One draw for each of the systems 10..26, 0 (an uprising) for those given.
    void uprisingsIn(std::initializer_list<int> systems) {
        for (int n = 10; n <= 26; ++n) {
            bool up = false;
            for (int s : systems) up = up || s == n;
            random.expect(3, up ? 0 : 2);
        }
    }
};

// System 12 qualifies, 15 has 10 ships, 20 is the pirates' with none, 22 is
// Ming's, 24's draw fails: the highest qualifying uprising, 20, revolts.
// Systems below 10 have no draw, whatever they hold.
TEST_F(RevoltTest, TheHighestQualifyingUprisingRevoltsAndBringsMingBack) {
    state().options.printMode = 1;
    state().playerStatus[PLAYER_MING] = STATUS_ABSENT;
    state().playerStatus[PLAYER_PIRATES] = STATUS_COMPUTER;
    state().mingHoldings = 0;
    for (int n = 3; n <= 26; ++n) set(n, 1, 5, 100);
    set(9, 2, 5, 0);
    set(12, 2, 5, 9);
    set(15, 2, 5, 10);
    set(20, PLAYER_PIRATES, 3, 0);
    set(22, PLAYER_MING, 3, 0);
    set(24, 1, 3, 3);
    uprisingsIn({12, 15, 20, 22});
    console.keys({' '});
    // The system changes hands only after the key.
    console.atKeyWait = [&] {
        EXPECT_EQ(system(20).owner, PLAYER_PIRATES);
        EXPECT_EQ(state().playerStatus[PLAYER_MING], STATUS_COMPUTER);
        EXPECT_EQ(state().mingHoldings, 1);
    };

    revoltEvent(game);

    EXPECT_EQ(system(20).owner, PLAYER_MING);
    EXPECT_EQ(system(20).shipyards, 3);
    EXPECT_EQ(system(12).owner, 2);
    EXPECT_EQ(console.transcript(), test::reportText(7,
                                                     "\n Mitteilung an Pirat :\n"
                                                     "\n Im Planetensystem Nr.20 gab es eine Revolte!\n"
                                                     "\n Ming hat wieder die Macht übernommen.\n"));
    EXPECT_EQ(printer.bytes,
              test::printedReport({" Mitteilung an Pirat :", " Im Planetensystem Nr.20 gab es eine Revolte!",
                                   " Ming hat wieder die Macht uebernommen."}));
}

TEST_F(RevoltTest, NoRevoltWithoutAQualifyingUprising) {
    set(15, 2, 5, 10);
    set(16, 1, 5, 0);
    uprisingsIn({15, 22});  // 22 is Ming's
    const GameState before = state();

    revoltEvent(game);

    EXPECT_EQ(state().systems, before.systems);
    EXPECT_EQ(state().mingHoldings, before.mingHoldings);
    EXPECT_EQ(console.transcript(), "");
}

}  // namespace
}  // namespace korvane

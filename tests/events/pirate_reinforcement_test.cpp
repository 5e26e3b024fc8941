// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/pirate_reinforcement.h"

#include <gtest/gtest.h>

#include "admin/save_file.h"
#include "event_test.h"

namespace korvane {
namespace {

// Checks the ships the pirates receive from outside and the limit this sets for saved games. The
// event wants the pirates in play and a draw of 0 out of 2, then looks for a pirate fleet below
// the cap and after that for a system, and draws the number of ships last. The fixture puts system
// 21 at the cap of 9900, which leaves system 20 as the highest that can receive ships. The final
// test builds its own game of 96 systems and ties the largest result to the check on saved games.
class PirateReinforcementTest : public test::EventTest {
protected:
    PirateReinforcementTest() {
        state().playerStatus[PLAYER_PIRATES] = STATUS_COMPUTER;
        set(20, PLAYER_PIRATES, 1, 100);
        set(21, PLAYER_PIRATES, 1, 9900);
    }
};

TEST_F(PirateReinforcementTest, NoDrawWhileThePiratesAreAbsent) {
    state().playerStatus[PLAYER_PIRATES] = STATUS_ABSENT;
    pirateReinforcementEvent(game);
    EXPECT_EQ(console.transcript(), "");
}

// The highest pirate fleet below the cap gets 2..numSystems + 39 ships, even
// when the pirates own systems; a fleet at the cap is passed over.
TEST_F(PirateReinforcementTest, TheLastFleetBelowTheCapComesFirst) {
    state().options.printMode = 1;
    fleet(3) = FleetMovement{1, 9, PLAYER_PIRATES, 5, 50};
    fleet(7) = FleetMovement{1, 9, PLAYER_PIRATES, 5, 9899};
    // Slots 8, 9 and 10 come after 7, and each fails one condition: at the cap, another owner,
    // free.
    fleet(8) = FleetMovement{1, 9, PLAYER_PIRATES, 5, 9900};
    fleet(9) = FleetMovement{1, 9, 1, 5, 50};
    fleet(10) = FleetMovement{0, 9, PLAYER_PIRATES, 5, 50};
    // From 2 to 65 ships are 64 values, hence the range 26 + 39 - 1. The answer 63 gives 65 ships
    // and takes the fleet to 9964: the cap bounds it before the gift, not after.
    random.expect(2, 0).expect(64, 63);
    console.keys({' '});

    pirateReinforcementEvent(game);

    EXPECT_EQ(fleet(7).ships, 9899 + 65);
    EXPECT_EQ(fleet(3).ships, 50);
    EXPECT_EQ(fleet(8).ships, 9900);
    EXPECT_EQ(system(20).ships, 100);
    EXPECT_EQ(console.transcript(), test::reportText(7,
                                                     "\n Achtung! Achtung! "
                                                     "\n ================= \n"
                                                     "\n Die Piraten haben Verstärkung aus einem anderen \n"
                                                     "\n Universum erhalten. \n"
                                                     "\n Die zivile Raumfahrt befindet sich in großer Gefahr! \n"));
    EXPECT_EQ(printer.bytes,
              test::printedReport({" Achtung! Achtung!",
                                   " =================", " Die Piraten haben Verstaerkung aus einem anderen",
                                   " Universum erhalten. ", " Die zivile Raumfahrt befindet sich in grosser Gefahr!"}));
}

// Without a fleet below the cap, the highest pirate system below it gets 2..39.
TEST_F(PirateReinforcementTest, OtherwiseTheLastSystemBelowTheCap) {
    fleet(8) = FleetMovement{1, 9, PLAYER_PIRATES, 5, 9900};
    set(18, PLAYER_PIRATES, 1, 9899);
    // From 2 to 39 ships are 38 values. The answer 37 gives 39 ships, so 100 becomes 139.
    random.expect(2, 0).expect(38, 37);
    console.keys({' '});

    pirateReinforcementEvent(game);

    EXPECT_EQ(system(20).ships, 139);
    EXPECT_EQ(system(18).ships, 9899);
    // The last line ends right after the exclamation mark, while the report for a fleet has a
    // blank there.
    EXPECT_EQ(console.transcript(), test::reportText(7,
                                                     "\n Achtung! Achtung! "
                                                     "\n ================= \n"
                                                     "\n Die Piraten haben Verstärkung aus einem anderen \n"
                                                     "\n Universum erhalten. \n"
                                                     "\n Die zivile Raumfahrt befindet sich in großer Gefahr!\n"));
}

TEST_F(PirateReinforcementTest, NothingBelowTheCapOrAFailedDrawChangesNothing) {
    set(20, PLAYER_PIRATES, 1, 9900);
    // The 1 in 2 is drawn before the search, so it is used up even here; the number of ships is
    // not drawn.
    random.expect(2, 0);  // nothing below the cap: no report
    pirateReinforcementEvent(game);
    set(20, PLAYER_PIRATES, 1, 10);
    random.expect(2, 1);  // the 1 in 2 fails
    pirateReinforcementEvent(game);
    EXPECT_EQ(system(20).ships, 10);
    EXPECT_EQ(console.transcript(), "");
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

// The biggest reinforcement of the biggest universe is the most ships a
// saved game may hold, and only for the pirates: such a game still loads.
TEST(PirateReinforcementLimits, TheBiggestReinforcementIsTheMostASaveMayHold) {
    test::TestGame t;
    test::setUpUniverse(t.state(), 2, 96);
    t.state().playerStatus[PLAYER_PIRATES] = STATUS_COMPUTER;
    t.state().fleets[998] = FleetMovement{1, 9, PLAYER_PIRATES, 5, PIRATE_SHIP_CAP - 1};
    // 96 systems give the range 96 + 39 - 1 = 134. The answer 133 means 135 ships, and 9899 + 135
    // = 10034.
    t.random.expect(2, 0).expect(134, 133);
    t.console.keys({' '});

    pirateReinforcementEvent(t.game);

    EXPECT_EQ(t.state().fleets[998].ships, 10034);
    EXPECT_EQ(mostShipsHeld(96, PLAYER_PIRATES), 10034);
    EXPECT_EQ(mostShipsHeld(96, PLAYER_MING), MAX_SHIPS);
    EXPECT_EQ(mostShipsHeld(66, PLAYER_PIRATES), 9899 + 66 + 39);
    EXPECT_EQ(mostShipsHeld(56, PLAYER_PIRATES), MAX_SHIPS);  // 9899 + 95 stays below the ceiling
    EXPECT_TRUE(savedFieldsValid(t.state()));
    // One ship more, with the rest as in the game just accepted, shows that the ship limit alone
    // causes the refusal.
    t.state().fleets[998].ships = 10035;
    EXPECT_FALSE(savedFieldsValid(t.state()));
}

}  // namespace
}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/intelligence.h"

#include <gtest/gtest.h>

#include "event_test.h"

namespace korvane {
namespace {

// Checks two events that tell something and change nothing: a spy's view of one of Ming's systems
// and the sighting of a fleet on its way. A test queues the draws and the key, runs the event and
// compares the report with the system or fleet it set up. A copy of the state taken before the
// call shows that systems or fleets stay as they were. The silent cases queue no key, as no report
// waits for one.
class IntelligenceTest : public test::EventTest {};

TEST_F(IntelligenceTest, SpyServiceRevealsAMingSystemInThreeOfTen) {
    state().options.printMode = 1;
    set(17, PLAYER_MING, 0, 9999);
    // The draw of 16 counts from 0 and means system 17. In the second draw 2 is the highest answer
    // that lets the report through; 3 fails in the next test.
    random.expect(26, 16).expect(10, 2);
    console.keys({' '});
    const GameState before = state();

    spyServiceEvent(game);

    EXPECT_EQ(console.transcript(), test::reportText(7,
                                                     "\n Wie der Intergalaktische Spionagedienst berichtet,\n"
                                                     "\n betreibt Ming im Planetensystem Nr.17 0 Werften.\n"
                                                     "\n Es sind dort 9999 Raumschiffe stationiert.\n"));
    EXPECT_EQ(printer.bytes, test::printedReport({" Wie der Intergalaktische Spionagedienst berichtet,",
                                                  " betreibt Ming im Planetensystem Nr.17 0 Werften.",
                                                  " Es sind dort 9999 Raumschiffe stationiert."}));
    EXPECT_EQ(state().systems, before.systems);
}

TEST_F(IntelligenceTest, SpyServiceSilentForOtherOwnersAndAFailedChance) {
    set(3, PLAYER_PIRATES, 1, 1);
    random.expect(26, 0);  // a player's system: no second draw
    spyServiceEvent(game);
    random.expect(26, 2);  // the pirates'
    spyServiceEvent(game);
    random.expect(26, 5).expect(10, 3);  // Ming's, but the chance fails
    spyServiceEvent(game);
    EXPECT_EQ(console.transcript(), "");
}

TEST_F(IntelligenceTest, SurveillanceRevealsAFleetButNotItsOwner) {
    state().options.printMode = 1;
    // The whole report is compared below, so a line that gave the pirates away as owners would
    // fail the test.
    fleet(499) = FleetMovement{1, 31, PLAYER_PIRATES, 26, 9964};
    random.expect(500, 499);
    console.keys({' '});
    const GameState before = state();

    spaceSurveillanceEvent(game);

    EXPECT_EQ(console.transcript(), test::reportText(7,
                                                     "\n Wie die Intergalaktische Raumüberwachung meldet,\n"
                                                     "\n ist eine Flotte von 9964 Raumschiffen ins\n"
                                                     "\n Planetensystem Nr.26 unterwegs, und wird\n"
                                                     "\n im Jahre 31 dort ankommen!\n"));
    EXPECT_EQ(printer.bytes,
              test::printedReport({" Wie die Intergalaktische Raumueberwachung meldet,",
                                   " ist eine Flotte von 9964 Raumschiffen ins",
                                   " Planetensystem Nr.26 unterwegs, und wird", " im Jahre 31 dort ankommen!"}));
    EXPECT_EQ(state().fleets, before.fleets);
}

TEST_F(IntelligenceTest, SurveillanceSilentOnAFreeSlot) {
    fleet(3) = FleetMovement{1, 9, 1, 5, 10};
    // Slot 4 differs from slot 3 only in its first field, where 0 marks it free. Reading the draw
    // one slot too low would find slot 3 and give a report.
    fleet(4) = FleetMovement{0, 9, 1, 5, 10};
    random.expect(500, 4);
    spaceSurveillanceEvent(game);
    EXPECT_EQ(console.transcript(), "");
}

}  // namespace
}  // namespace korvane

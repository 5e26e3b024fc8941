// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/years.h"

#include "event_test.h"
#include "events/black_hole.h"
#include "events/radiation_storm.h"

namespace korvane {
namespace {

// Checks what a radiation storm and a black hole do to one fleet in flight. A test fills a fleet
// slot, queues the draws the event is to make, each as a range and its answer, and the keys it
// waits for, then runs the event and compares the slot, the screen text and, with printMode 1, the
// printed bytes. Both events first draw a slot out of 700. The draws are queued in the order in
// which the event asks for them, so a new order there needs the same change here.
class FleetDisastersTest : public test::EventTest {};

// System 3 stands at row 0, column 12, system 18 at row 3, column 12: three years apart.
TEST_F(FleetDisastersTest, StormSendsAFleetOnFromItsOldTargetAndHidesTheNewOne) {
    state().options.printMode = 1;
    fleet(699) = FleetMovement{1, 9, 1, 3, 40};
    // Slot 699 is the last one a draw below 700 can give. The draw below 26 counts systems from 0,
    // so 17 means system 18, and the arrival moves from year 9 to 9 + 3 = 12.
    random.expect(700, 699).expect(26, 17);
    console.keys({' '});

    radiationStormEvent(game);

    EXPECT_EQ(fleet(699), (FleetMovement{1, 12, 1, 18, 40}));
    EXPECT_EQ(console.transcript(), test::reportText(7,
                                                     "\n Wie die Intergalaktische Supernova-Kommission meldet,\n"
                                                     "\n ist ein Flottenverband von Spieler1, der zum\n"
                                                     "\n Planetensystem Nr.3 unterwegs war, in einen\n"
                                                     "\n Strahlensturm geraten und aufgrund des Ausfalls\n"
                                                     "\n jeglicher Navigationsinstrumente vom Kurs abgekommen!\n"
                                                     "\n Neues Ziel unbekannt!\n"));
    EXPECT_EQ(
        printer.bytes,
        test::printedReport(
            {" Wie die Intergalaktische Supernova-Kommission meldet,", " ist ein Flottenverband von Spieler1, der zum",
             " Planetensystem Nr.3 unterwegs war, in einen", " Strahlensturm geraten und aufgrund des Ausfalls",
             " jeglicher Navigationsinstrumente vom Kurs abgekommen!", " Neues Ziel unbekannt!"}));
}

TEST_F(FleetDisastersTest, StormOnItsOwnTargetAgainStillReportsAndLateArrivalsGoRoundTheYearWord) {
    fleet(5) = FleetMovement{1, 9, PLAYER_PIRATES, 3, 40};
    fleet(6) = FleetMovement{1, 32765, PLAYER_MING, 1, 40};
    random.expect(700, 5).expect(26, 2);   // system 3 again: no year added
    random.expect(700, 6).expect(26, 25);  // system 1 to 26: 5 years, past 32767
    random.expect(700, 7);                 // a free slot: no storm
    console.keys({' ', ' '});

    radiationStormEvent(game);
    radiationStormEvent(game);
    radiationStormEvent(game);

    EXPECT_EQ(fleet(5), (FleetMovement{1, 9, PLAYER_PIRATES, 3, 40}));
    EXPECT_EQ(fleet(6), (FleetMovement{1, yearsAfter(32765, 5), PLAYER_MING, 26, 40}));
    // 32765 + 5 goes past 32767, the largest signed 16-bit value, so shownYear has to turn what
    // yearsAfter stored back into 32770.
    EXPECT_EQ(shownYear(fleet(6).arrivalYear), 32770);
    // The free slot adds no screen to the two reports. ASSERT ends the test on a wrong count,
    // because the next line indexes the list.
    ASSERT_EQ(screens().size(), 2u);
    EXPECT_NE(screens()[0].find(" ist ein Flottenverband von Pirat, der zum"), std::string::npos);
}

struct BlackHoleCase {
    int16_t ships;
    int16_t draw;  // of randomBelow(ships - 1); -1: no draw
    int16_t left;
};

// Three ships pass unharmed; a draw of 1 costs 2 ships; at least 2 are left.
TEST_F(FleetDisastersTest, BlackHoleNeverTakesExactlyOneShip) {
    // The loss equals the draw, except that 1 becomes 2: of 4 ships a draw of 0 leaves 4, and
    // draws of 1 and 2 both leave 2.
    const BlackHoleCase cases[] = {{3, -1, 3}, {4, 0, 4}, {4, 1, 2}, {4, 2, 2}, {100, 98, 2}, {9964, 5000, 4964}};
    for (const BlackHoleCase& c : cases) {
        SCOPED_TRACE(c.ships);
        fleet(3) = FleetMovement{1, 9, 2, 12, c.ships};
        random.expect(700, 3);
        if (c.draw >= 0) {
            // The range of ships - 1 keeps two ships alive: its highest answer is ships - 2.
            random.expect(static_cast<int16_t>(c.ships - 1), c.draw);
            console.keys({' '});
        }
        // The screens add up from case to case, so each case counts from here. A draw of 0 costs
        // no ship and still brings a report.
        const size_t before = screens().size();
        blackHoleEvent(game);
        EXPECT_EQ(fleet(3).ships, c.left);
        EXPECT_EQ(screens().size(), before + (c.draw >= 0 ? 1 : 0));
    }
}

TEST_F(FleetDisastersTest, BlackHoleReportNamesOwnerTargetAndLoss) {
    state().options.printMode = 1;
    fleet(0) = FleetMovement{1, 9, PLAYER_MING, 12, 50};
    random.expect(700, 0).expect(49, 7);
    console.keys({' '});

    blackHoleEvent(game);

    EXPECT_EQ(console.transcript(), test::reportText(7,
                                                     "\n Wie das Intergalaktische Gravitationsamt meldet,\n"
                                                     "\n ist ein Flottenverband von Ming, der zum\n"
                                                     "\n Planetensystem Nr.12 unterwegs war, zu nah an\n"
                                                     "\n ein Schwarzes Loch gekommen!\n"
                                                     "\n Es sind 7 Raumschiffe hineingestürzt!\n"));
    EXPECT_EQ(printer.bytes,
              test::printedReport({" Wie das Intergalaktische Gravitationsamt meldet,",
                                   " ist ein Flottenverband von Ming, der zum",
                                   " Planetensystem Nr.12 unterwegs war, zu nah an", " ein Schwarzes Loch gekommen!",
                                   " Es sind 7 Raumschiffe hineingestuerzt!"}));
    EXPECT_EQ(fleet(0).ships, 43);
}

}  // namespace
}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/kane.h"

#include <gtest/gtest.h>

#include "event_test.h"

namespace korvane {
namespace {

// Checks Kane's visit, which robs a system of ships or, if the system is Ming's, lays it waste.
// The event needs a draw of 0 out of 20, then draws a system out of 26. The moment of the change
// differs: a tenth of the ships is gone before the report waits for its key, while Ming loses his
// after it. The atKeyWait hook runs during that wait and lets the tests see on which side of the
// key a change falls.
class KaneTest : public test::EventTest {};

TEST_F(KaneTest, FlagshipTakesATenthBeforeItsReport) {
    state().options.printMode = 1;
    set(2, 2, 10, 345);
    random.expect(20, 0).expect(26, 1);
    console.keys({' '});
    // A tenth of 345 is rounded down to 34, which leaves 311 while the report still stands on the
    // screen.
    console.atKeyWait = [&] { EXPECT_EQ(system(2).ships, 311); };

    kaneEvent(game);

    EXPECT_EQ(console.transcript(), test::reportText(7,
                                                     "\n Durch das System Nr.2 von Spieler2 zieht ein\n"
                                                     "\n alter, gewaltiger Raumer. Auf seiner zernarbten\n"
                                                     "\n Außenhaut prangt der Schriftzug \"Death Angel's \n"
                                                     "\n Shadow\". Sollte es sich etwa um das Flaggschiff\n"
                                                     "\n von 'Kane dem Verfluchten' handeln?\n"
                                                     "\n Er kapert 34 Schiffe und verschwindet.\n"));
    // Paper gets ss for ß and >> and << for the double quotes, while the single quotes around
    // Kane's title stay.
    EXPECT_EQ(
        printer.bytes,
        test::printedReport(
            {" Durch das System Nr.2 von Spieler2 zieht ein", " alter, gewaltiger Raumer. Auf seiner zernarbten",
             " Aussenhaut prangt der Schriftzug >>Death Angel's", " Shadow<<. Sollte es sich etwa um das Flaggschiff",
             " von 'Kane dem Verfluchten' handeln?", " Er kapert 34 Schiffe und verschwindet."}));
    EXPECT_EQ(system(2).shipyards, 10);
}

// Below 20 ships Kane takes nothing; pirate systems with fewer than 2 ships
// are drawn again.
TEST_F(KaneTest, TakesNothingBelowTwentyAndPassesOverWeakPirates) {
    set(1, 1, 10, 19);
    set(2, 2, 10, 20);
    set(15, PLAYER_PIRATES, 3, 1);
    set(16, PLAYER_PIRATES, 3, 0);
    set(17, PLAYER_PIRATES, 3, 2);
    random.expect(20, 0).expect(26, 0);
    random.expect(20, 0).expect(26, 1);
    // Systems 15 and 16 each cost one more draw out of 26, without a new draw out of 20.
    random.expect(20, 0).expect(26, 14).expect(26, 15).expect(26, 16);
    console.keys({' ', ' ', ' '});

    kaneEvent(game);
    kaneEvent(game);
    kaneEvent(game);

    EXPECT_EQ(system(1).ships, 19);
    EXPECT_EQ(system(2).ships, 18);
    EXPECT_EQ(system(17).ships, 2);
    ASSERT_EQ(screens().size(), 3u);
    EXPECT_NE(screens()[0].find(" Er kapert 0 Schiffe und verschwindet."), std::string::npos);
    EXPECT_NE(screens()[1].find(" Er kapert 2 Schiffe und verschwindet."), std::string::npos);
    EXPECT_NE(screens()[2].find(" Durch das System Nr.17 von Pirat zieht ein"), std::string::npos);
}

TEST_F(KaneTest, MingIsWipedOutAfterTheReportAndHisShipyardsMove) {
    state().options.printMode = 1;
    set(14, PLAYER_MING, 3, 500);
    system(5).shipyards = 99;
    random.expect(20, 0).expect(26, 13);
    console.keys({' '});
    // The moves are queued inside the hook so that one drawn too early finds no expected draw. The
    // answers mean systems 14, 5, 1 and 26: the ruined system itself and system 5, already at 99
    // shipyards, gain nothing, while 1 and 26 end at 11.
    console.atKeyWait = [&] {
        EXPECT_EQ(system(14).ships, 500);
        EXPECT_EQ(system(14).shipyards, 3);
        // The moves are drawn only after the key.
        random.expect(26, 13).expect(26, 4).expect(26, 0).expect(26, 25);
    };

    kaneEvent(game);

    // Ming stays the owner of the empty system. The position is taken from the system itself, so
    // it is not tested here.
    EXPECT_EQ(system(14), (StarSystem{system(14).x, system(14).y, PLAYER_MING, 0, 0}));
    EXPECT_EQ(system(5).shipyards, 99);
    EXPECT_EQ(system(1).shipyards, 11);
    EXPECT_EQ(system(26).shipyards, 11);
    EXPECT_EQ(console.transcript(), test::reportText(7,
                                                     "\n Meldung :\n"
                                                     "\n 'Kane der Verfluchte' ist im System Nr.14\n"
                                                     "\n aufgetaucht, hat 'Ming den Schrecklichen' vernichtend\n"
                                                     "\n geschlagen und nur Trümmer zurückgelassen.\n"));
    EXPECT_EQ(printer.bytes, test::printedReport({" Meldung :", " 'Kane der Verfluchte' ist im System Nr.14",
                                                  " aufgetaucht, hat 'Ming den Schrecklichen' vernichtend",
                                                  " geschlagen und nur Truemmer zurueckgelassen."}));
}

// Every system the pirates' with fewer than 2 ships: no system can be
// chosen, so Kane does not come that year.
TEST_F(KaneTest, NoEventWhenNoSystemCanBeChosen) {
    for (int16_t n = 1; n <= 26; ++n) set(n, PLAYER_PIRATES, 99, n % 2 == 0 ? 1 : 0);
    // No draw out of 26 may follow. Drawing again until a system fits would never end here, so the
    // event has to find out beforehand that none does.
    random.expect(20, 0);
    const GameState before = state();

    kaneEvent(game);

    EXPECT_EQ(state().systems, before.systems);
    EXPECT_EQ(console.transcript(), "");
}

}  // namespace
}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/press_agency.h"

#include <gtest/gtest.h>

#include "event_test.h"

namespace korvane {
namespace {

// Checks how one fleet, drawn out of 700 slots, changes sides. The outcome depends on who owns the
// fleet and who owns its target: a fleet of up to 100 ships sent against another power goes over
// to the target's owner, and one sent to its own side falls to the pirates, who come into play if
// they were absent. Pirates bound for a pirate system and free slots are left alone without a
// report. The fixture supplies system 20 for the pirates and 21 for player 1; system 14 is Ming's.
class PressAgencyTest : public test::EventTest {
protected:
    PressAgencyTest() {
        set(20, PLAYER_PIRATES, 1, 1);
        set(21, 1, 1, 1);
    }
};

TEST_F(PressAgencyTest, AFleetSentAgainstAnotherPowerDefectsToIt) {
    state().options.printMode = 1;
    fleet(12) = FleetMovement{1, 11, 1, 14, 100};  // exactly 100 ships can defect
    random.expect(700, 12);
    console.keys({' '});

    pressAgencyEvent(game);

    // Only the owner changes, so the fleet still arrives in year 11, now as a reinforcement for
    // Ming.
    EXPECT_EQ(fleet(12), (FleetMovement{1, 11, PLAYER_MING, 14, 100}));
    // The target's number continues the third line.
    EXPECT_EQ(console.transcript(), test::reportText(7,
                                                     "\n Intergalaktische Presseagentur :\n"
                                                     "\n Wie wir soeben erfahren, ist ein Flottenverband von 100\n"
                                                     "\n Raumschiffen, den Spieler1 in das Planetensystem Nr.14\n"
                                                     "\n geschickt hat, zum Gegner übergelaufen und wird\n"
                                                     "\n Ming dort im Jahre 11 verstärken!\n"));
    EXPECT_EQ(printer.bytes,
              test::printedReport(
                  {" Intergalaktische Presseagentur :", " Wie wir soeben erfahren, ist ein Flottenverband von 100",
                   " Raumschiffen, den Spieler1 in das Planetensystem Nr.14",
                   " geschickt hat, zum Gegner uebergelaufen und wird", " Ming dort im Jahre 11 verstaerken!"}));
    // A defection to Ming leaves the pirates out of play, unlike the hijack in the next test.
    EXPECT_EQ(state().playerStatus[PLAYER_PIRATES], STATUS_ABSENT);
}

TEST_F(PressAgencyTest, AReinforcementIsHijackedAndBringsThePiratesIn) {
    state().options.printMode = 1;
    fleet(0) = FleetMovement{1, 12, PLAYER_MING, 14, 1};
    random.expect(700, 0);
    console.keys({' '});
    // The pirates have to be in play by the time the report waits for its key, not just when the
    // event returns.
    console.atKeyWait = [&] { EXPECT_EQ(state().playerStatus[PLAYER_PIRATES], STATUS_COMPUTER); };

    pressAgencyEvent(game);

    EXPECT_EQ(fleet(0), (FleetMovement{1, 12, PLAYER_PIRATES, 14, 1}));
    // The message is addressed to Ming although the slot ends up with the pirates, so the name has
    // to be that of the owner before the change.
    EXPECT_EQ(console.transcript(), test::reportText(7,
                                                     "\n Eine Notboje wurde im Weltall aufgefunden!\n"
                                                     "\n Der Inhalt der Nachricht ist leider verstümmelt :\n"
                                                     "\n\n\n ..... an Ming .....\n"
                                                     "\n ..... hier ..... Kommandant der Flotte, die im\n"
                                                     "\n Jahre 12 System Nr.14 verstärken sollte .....\n"
                                                     "\n ..... haben sich auf allen 1 Schiffen Piraten\n"
                                                     "\n eingeschlichen ..... meisten Schiffe übernommen .....\n"
                                                     "\n ..... ich werde .....\n"));
    EXPECT_EQ(printer.bytes,
              test::printedReport(
                  {" Eine Notboje wurde im Weltall aufgefunden!", " Der Inhalt der Nachricht ist leider verstuemmelt :",
                   " ..... an Ming .....", " ..... hier ..... Kommandant der Flotte, die im",
                   " Jahre 12 System Nr.14 verstaerken sollte .....", " ..... haben sich auf allen 1 Schiffen Piraten",
                   " eingeschlichen ..... meisten Schiffe uebernommen .....", " ..... ich werde ....."}));
}

// One fleet and what the event makes of it. Ships and target are expected to stay as they are in
// before.
struct ChoiceCase {
    const char* what;
    FleetMovement before;
    PlayerId ownerAfter;
    const char* reportOpening;  // nullptr: no report
};

TEST_F(PressAgencyTest, DefectionHijackOrNothingByTheFleetAndItsTarget) {
    state().playerStatus[PLAYER_PIRATES] = STATUS_COMPUTER;
    // The first row is one ship over the limit that 100 ships just meet in the first test. Player
    // 1's fleet for system 20 goes to the pirates, a pirate fleet for 21 goes to player 1, and
    // player 1's own fleet for 21 is hijacked even with 0 ships.
    const ChoiceCase cases[] = {
        {"101 ships are too many", {1, 9, 1, 14, 101}, 1, nullptr},
        {"against the pirates", {1, 9, 1, 20, 5}, PLAYER_PIRATES, "Intergalaktische Presseagentur"},
        {"a pirate fleet against a player", {1, 9, PLAYER_PIRATES, 21, 5}, 1, "Intergalaktische Presseagentur"},
        {"a player's reinforcement", {1, 9, 1, 21, 0}, PLAYER_PIRATES, "Eine Notboje"},
        {"pirates to a pirate system", {1, 9, PLAYER_PIRATES, 20, 5}, PLAYER_PIRATES, nullptr},
        {"a free slot", {0, 9, 1, 14, 5}, 1, nullptr},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        fleet(77) = c.before;
        random.expect(700, 77);
        // A key is queued only for a case with a report, since a silent one does not wait.
        if (c.reportOpening != nullptr) console.keys({' '});
        const size_t before = screens().size();
        pressAgencyEvent(game);
        EXPECT_EQ(fleet(77).owner, c.ownerAfter);
        EXPECT_EQ(fleet(77).ships, c.before.ships);
        EXPECT_EQ(fleet(77).target, c.before.target);
        // ASSERT is needed because, with a report missing, back() could return the screen of an
        // earlier case.
        ASSERT_EQ(screens().size(), before + (c.reportOpening != nullptr ? 1 : 0));
        if (c.reportOpening != nullptr) {
            EXPECT_NE(screens().back().find(c.reportOpening), std::string::npos);
        }
    }
    EXPECT_EQ(state().playerStatus[PLAYER_PIRATES], STATUS_COMPUTER);
}

}  // namespace
}  // namespace korvane

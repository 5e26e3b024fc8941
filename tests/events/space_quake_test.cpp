// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/space_quake.h"

#include <gtest/gtest.h>

#include "event_test.h"

namespace korvane {
namespace {

// Plays the quake event against a script of random draws and checks the struck system, the screen
// and the printout. Each expectation pairs the bound asked for with the number handed back, so a
// script also fixes the order of the draws: chance, system, shipyard percentage, ship percentage,
// then destinations for the shipyards lost. State, script and keys must be in place before
// spaceQuakeEvent runs.
class SpaceQuakeTest : public test::EventTest {};

TEST_F(SpaceQuakeTest, ShareOfShipyardsAndShipsLostAndTheShipyardsMoved) {
    state().options.printMode = 1;
    set(12, 2, 7, 250);
    system(20).shipyards = 99;
    // The system is the draw plus 10, a percentage the draw plus 1: 7 * 50 / 100 gives 3 shipyards
    // and 250 * 1 / 100 gives 2 ships, fractions cut off. Three shipyards take four draws here,
    // because hitting system 12 itself uses up a draw but no shipyard.
    random.expect(10, 0)
        .expect(17, 2)    // system 12
        .expect(100, 49)  // 50 % of the shipyards: 3 of 7
        .expect(100, 0)   // 1 % of the ships: 2 of 250
        .expect(26, 11)   // system 12 itself: drawn again
        .expect(26, 4)    // system 5
        .expect(26, 19)   // system 20 is full: lost
        .expect(26, 0);   // system 1
    console.keys({' '});
    // The losses and the moves are made before the prompt.
    console.atKeyWait = [&] {
        EXPECT_EQ(system(12).shipyards, 4);
        EXPECT_EQ(system(12).ships, 248);
        EXPECT_EQ(system(12).owner, 2);
        EXPECT_EQ(system(5).shipyards, 11);
        EXPECT_EQ(system(20).shipyards, 99);
        EXPECT_EQ(system(1).shipyards, 11);
    };

    spaceQuakeEvent(game);

    EXPECT_EQ(console.transcript(), test::reportText(7,
                                                     "\n Im Planetensystem Nr.12 kam es zu schweren Raumbeben!\n"
                                                     "\n Spieler2 hat dort 50 Prozent der Werften und\n"
                                                     "\n 1 Prozent der Raumschiffe verloren!\n"));
    EXPECT_EQ(printer.bytes, test::printedReport({" Im Planetensystem Nr.12 kam es zu schweren Raumbeben!",
                                                  " Spieler2 hat dort 50 Prozent der Werften und",
                                                  " 1 Prozent der Raumschiffe verloren!"}));
    EXPECT_EQ(screens().size(), 1u);
}

TEST_F(SpaceQuakeTest, NoQuakeWhenTheChanceFails) {
    random.expect(10, 1);
    const GameState before = state();
    spaceQuakeEvent(game);
    EXPECT_EQ(state().systems, before.systems);
    EXPECT_EQ(console.transcript(), "");
}

struct QuakeCase {
    const char* what;
    int16_t draw;  // of randomBelow(numSystems - 9)
    int16_t system;
    PlayerId owner;
    int16_t shipyards, ships;
    int16_t shipyardPercent, shipPercent;
    int16_t shipyardsAfter, shipsAfter;
};

// The systems struck run from 10 to the last one; a system without shipyards
// moves none; 100 % of the most ships a pirate system of 26 can hold leaves none.
TEST_F(SpaceQuakeTest, StruckSystemsAndLossesAtTheirLimits) {
    // No row loses a whole shipyard, so none needs draws for destinations: 1 * 99 / 100 and 99 * 1
    // / 100 both give 0. In the last row 9999 * 99 / 100 gives 9899 ships lost and 100 left; the
    // product 989901 does not fit in 16 bits.
    const QuakeCase cases[] = {
        {"lowest system, no shipyards", 0, 10, PLAYER_MING, 0, 100, 100, 100, 0, 0},
        {"highest system, pirates above 9999", 16, 26, PLAYER_PIRATES, 1, 9964, 99, 100, 1, 0},
        {"percentages truncated", 5, 15, 1, 99, 9999, 1, 99, 99, 100},
    };
    for (const QuakeCase& c : cases) {
        SCOPED_TRACE(c.what);
        set(c.system, c.owner, c.shipyards, c.ships);
        random.expect(10, 0).expect(17, c.draw).expect(100, static_cast<int16_t>(c.shipyardPercent - 1));
        random.expect(100, static_cast<int16_t>(c.shipPercent - 1));
        console.keys({' '});
        spaceQuakeEvent(game);
        EXPECT_EQ(system(c.system).shipyards, c.shipyardsAfter);
        EXPECT_EQ(system(c.system).ships, c.shipsAfter);
        EXPECT_EQ(system(c.system).owner, c.owner);
        // A leftover draw would shift the script of the next row.
        EXPECT_EQ(random.drawsLeft(), 0u);
    }
    // Screens pile up over the loop, one for each row, so index 1 is the pirates' row.
    EXPECT_NE(screens()[1].find(" Pirat hat dort 99 Prozent der Werften und"), std::string::npos) << screens()[1];
}

}  // namespace
}  // namespace korvane

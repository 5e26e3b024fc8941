// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/event_rules.h"

#include <gtest/gtest.h>

#include <array>

#include "event_test.h"
#include "events/black_hole.h"
#include "events/intelligence.h"
#include "events/kane.h"
#include "events/pirate_reinforcement.h"
#include "events/press_agency.h"
#include "events/radiation_storm.h"
#include "events/revolt.h"
#include "events/rogue_star.h"
#include "events/space_quake.h"

namespace korvane {
namespace {

using Bounds = std::array<int16_t, 9>;

struct ChanceCase {
    const char* event;
    void (*run)(Game&);
    bool naturalDisaster;  // false: a fleet event
    Bounds bounds;         // the range of the first draw for the factors 1..9
};

class EventRulesTest : public test::EventTest {};

// The first draw of every event whose chance a factor changes, for each
// factor: the other factor is set to another value and must not matter.
// No fleet is in flight, so the fleet events end after the slot draw; the
// natural disasters are told "no" wherever the range allows it.
TEST_F(EventRulesTest, EachFactorDividesTheRangeOfItsEventsFirstDraw) {
    const ChanceCase cases[] = {
        {"rogue star", rogueStarEvent, true, {20, 10, 6, 5, 4, 3, 2, 2, 2}},
        {"Kane's flagship", kaneEvent, true, {20, 10, 6, 5, 4, 3, 2, 2, 2}},
        {"space quake", spaceQuakeEvent, true, {10, 5, 3, 2, 2, 1, 1, 1, 1}},
        {"radiation storm", radiationStormEvent, false, {700, 350, 233, 175, 140, 116, 100, 87, 77}},
        {"black hole", blackHoleEvent, false, {700, 350, 233, 175, 140, 116, 100, 87, 77}},
        {"press agency", pressAgencyEvent, false, {700, 350, 233, 175, 140, 116, 100, 87, 77}},
        {"space surveillance", spaceSurveillanceEvent, false, {500, 250, 166, 125, 100, 83, 71, 62, 55}},
    };
    for (const ChanceCase& c : cases) {
        for (int16_t f = 1; f <= 9; ++f) {
            SCOPED_TRACE(std::string(c.event) + ", factor " + std::to_string(f));
            const int16_t bound = c.bounds[static_cast<size_t>(f - 1)];
            state().options.disasterFactor = c.naturalDisaster ? f : static_cast<int16_t>(10 - f);
            state().options.fleetDisasterFactor = c.naturalDisaster ? static_cast<int16_t>(10 - f) : f;
            if (!c.naturalDisaster) {
                random.expect(bound, static_cast<int16_t>(bound - 1));
            } else if (bound > 1) {
                random.expect(bound, 1);
            } else {
                // A range of 1 leaves no chance of escape: the quake strikes system 10.
                system(10).shipyards = 0;
                random.expect(1, 0).expect(17, 0).expect(100, 0).expect(100, 0);
                console.keys({' '});
            }
            c.run(game);
            EXPECT_EQ(random.drawsLeft(), 0u);
        }
    }
}

// The pirate reinforcements, the spy service and the revolt draw the same
// whatever the factors.
TEST_F(EventRulesTest, NoFactorChangesTheOtherEvents) {
    state().playerStatus[PLAYER_PIRATES] = STATUS_COMPUTER;
    for (int16_t f = 1; f <= 9; ++f) {
        SCOPED_TRACE(f);
        state().options.disasterFactor = f;
        state().options.fleetDisasterFactor = f;
        random.expect(2, 1);
        pirateReinforcementEvent(game);
        random.expect(26, 0);  // system 1, a player's
        spyServiceEvent(game);
        random.expectRepeated(17, 3, 1);
        revoltEvent(game);
        EXPECT_EQ(random.drawsLeft(), 0u);
    }
}

TEST_F(EventRulesTest, AFactorOutsideOneToNineCountsAsOne) {
    for (int16_t f : {int16_t{0}, int16_t{-3}, int16_t{10}}) {
        state().options.disasterFactor = f;
        state().options.fleetDisasterFactor = f;
        EXPECT_EQ(disasterRange(state(), 20), 20);
        EXPECT_EQ(fleetSlotRange(state(), 700), 700);
    }
}

// Shipyards go to other systems, never to the struck one, and never above 99.
TEST_F(EventRulesTest, RelocatedShipyardsAvoidTheStruckSystemAndFullOnes) {
    system(4).shipyards = 98;
    system(9).shipyards = 99;
    random
        .expect(26, 11)   // the struck system 12 itself: drawn again
        .expect(26, 11)   // and again
        .expect(26, 3)    // system 4: 98 -> 99
        .expect(26, 3)    // system 4 now full: this shipyard is lost
        .expect(26, 8)    // system 9 full: lost
        .expect(26, 25);  // system 26
    const GameState before = state();

    relocateShipyards(game, 4, 12);

    EXPECT_EQ(system(4).shipyards, 99);
    EXPECT_EQ(system(9).shipyards, 99);
    EXPECT_EQ(system(12).shipyards, before.systems[12].shipyards);
    EXPECT_EQ(system(26).shipyards, before.systems[26].shipyards + 1);
}

TEST_F(EventRulesTest, RelocatingNothingDrawsNothing) { relocateShipyards(game, 0, 12); }

}  // namespace
}  // namespace korvane

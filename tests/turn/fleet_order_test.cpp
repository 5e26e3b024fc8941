// SPDX-License-Identifier: GPL-3.0-or-later
#include "turn/fleet_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "support/test_game.h"

namespace korvane {
namespace {

// Checks how a player's fleet order is read, tested and booked. An order asks for source, target
// and number of ships, with or without echo; an accepted one takes the ships from the source and
// fills a free fleet record with the arrival year, while a rejected one changes neither systems
// nor fleets and waits for W. The tests queue the keys before the call and compare the game state
// afterwards, mostly together with the transcript.
const std::string kPrompts[3] = {
    "\n von Planetensystem Nr.  : ", "\n\n nach Planetensystem Nr. : ", "\n\n Anzahl der Raumschiffe  : "};
const std::string kRejected = "\n\n Fehler bei der Eingabe der Flottenbewegung!!!\n\n Bitte Taste W drücken : \n";
const std::string kTableFull = "\n\n Es sind nur 999 Flottenbewegungen möglich!!\n\n Bitte Taste W drücken : \n";

class FleetOrderTest : public ::testing::Test {
protected:
    FleetOrderTest() {
        // Player 1 holds systems 1 and 5 (at the corners of the pattern),
        // player 2 system 2; Ming's system 3 has ships too.
        test::setUpUniverse(t.state(), 2, 16);
        // Arrival years count from here: system 2 is 5 years from system 1, so a fleet sent there
        // arrives in year 9.
        t.state().year = 4;
        t.state().systems[1].ships = 10;
        t.state().systems[2].ships = 10;
        t.state().systems[3].ships = 10;
        t.state().systems[5].owner = 1;
        t.state().systems[5].ships = 3;
    }

    // Types one number the way a player ends it: Enter, except that the
    // hidden input ends by itself after six keys.
    void typeNumber(const std::string& keys, bool hidden) {
        // An Enter after the sixth hidden key would stay in the queue and be taken as the answer
        // to the next prompt. For the same reason the seventh key of "1234567" is left out here.
        if (hidden && keys.size() >= 6) {
            t.console.type(keys.substr(0, 6));
        } else {
            t.console.type(keys).keys({KEY_ENTER});
        }
    }

    test::TestGame t;
};

struct OrderCase {
    const char* what;
    std::vector<std::string> keys;  // source, target, ships as typed
    int16_t sent;                   // ships that leave system 1, 0 for a rejected order
    int16_t target;
};

// Each rejected row breaks a single rule, so a failure points to the check that is missing. The
// wrapping rows would look valid in 16 bits: 65546 - 65536 = 10, just the ships of system 1, and
// 65537 - 65536 = 1.
const OrderCase kOrders[] = {
    {"all ships of the source", {"1", "2", "10"}, 10, 2},
    {"to an own system", {"01", "5", "4"}, 4, 5},
    {"one ship more than the source has", {"1", "2", "11"}, 0, 0},
    {"source 0", {"0", "2", "5"}, 0, 0},
    {"source beyond the universe", {"17", "2", "5"}, 0, 0},
    {"target 0", {"1", "0", "5"}, 0, 0},
    {"target beyond the universe", {"1", "17", "5"}, 0, 0},
    {"source and target the same", {"1", "1", "5"}, 0, 0},
    {"no ships", {"1", "2", "0"}, 0, 0},
    {"another player's source", {"2", "1", "5"}, 0, 0},
    {"Ming's source", {"3", "1", "5"}, 0, 0},
    {"letters", {"a", "2", "5"}, 0, 0},
    {"a letter after a digit", {"1", "2", "5x"}, 0, 0},
    {"an empty line", {"", "2", "5"}, 0, 0},
    {"a minus sign", {"1", "2", "-5"}, 0, 0},
    {"a blank before the digits", {" 1", "2", "5"}, 0, 0},
    {"six digits", {"1", "2", "100000"}, 0, 0},
    {"above 32767", {"1", "2", "32768"}, 0, 0},
    {"would wrap to the source's ships", {"1", "2", "65546"}, 0, 0},
    {"would wrap to system 1", {"65537", "2", "5"}, 0, 0},
    {"seven keys", {"1", "2", "1234567"}, 0, 0},
};

TEST_F(FleetOrderTest, OrdersAreAcceptedOrRejectedAlikeWithAndWithoutEcho) {
    const GameState before = t.state();
    for (const OrderCase& order : kOrders) {
        for (bool hidden : {false, true}) {
            SCOPED_TRACE(std::string(order.what) + (hidden ? " (U)" : " (Space)"));
            // The cases share one game, so state and transcript must be reset or an accepted order
            // would leave fewer ships for the next case.
            t.state() = before;
            t.console.clearTranscript();
            for (const std::string& keys : order.keys) typeNumber(keys, hidden);
            // Accepted orders wait for no key, so a key queued for them would be left over.
            if (order.sent == 0) t.console.type("qw");  // only W ends the message

            enterFleetOrder(t.game, 1, hidden);

            EXPECT_EQ(t.console.keysLeft(), 0u);
            // Starting from the old state and changing only one ship count and record 0 also
            // proves that no other system or fleet was touched.
            GameState expected = before;
            if (order.sent != 0) {
                expected.systems[1].ships = static_cast<int16_t>(10 - order.sent);
                const int16_t arrival = order.target == 2 ? 9 : 4 + 20;  // 5 and 20 years away
                expected.fleets[0] = {1, arrival, 1, order.target, order.sent};
            }
            EXPECT_EQ(t.state().systems, expected.systems);
            EXPECT_EQ(t.state().fleets, expected.fleets);

            // The prompts always; the typed keys only with echo (up to six).
            std::string screen;
            // All three prompts appear even when the source is already wrong, because the order is
            // judged only after the last answer.
            for (int i = 0; i < 3; ++i) screen += kPrompts[i] + (hidden ? "" : order.keys[i].substr(0, 6));
            screen += "\n";
            if (order.sent == 0) screen += kRejected;
            EXPECT_EQ(t.console.transcript(), screen);
        }
    }
}

TEST_F(FleetOrderTest, LaterOrdersDrawOnWhatTheEarlierOnesLeft) {
    // The first order leaves 10 - 6 = 4 ships, so the hidden one for 5 must fail; a check against
    // the original 10 would let it through.
    t.console.type("1\r2\r6\r").type("1\r5\r5\rW");
    enterFleetOrder(t.game, 1, false);
    enterFleetOrder(t.game, 1, true);
    EXPECT_EQ(t.state().systems[1].ships, 4);
    EXPECT_EQ(t.state().fleets[0], (FleetMovement{1, 9, 1, 2, 6}));
    EXPECT_EQ(t.state().fleets[1].active, 0);
    EXPECT_NE(t.console.transcript().find(kRejected), std::string::npos);
}

TEST_F(FleetOrderTest, OrdersNeverFillTheLastFleetRecord) {
    // Fills records 0 to 998 and leaves 999 free, so only the rule about the last record can stop
    // this otherwise valid order.
    for (int16_t slot = 0; slot < 999; ++slot) t.state().fleets[static_cast<size_t>(slot)] = {1, 7, 2, 1, 1};
    const GameState before = t.state();
    t.console.type("1\r2\r5\rw");
    enterFleetOrder(t.game, 1, false);
    EXPECT_EQ(t.state().fleets, before.fleets);
    EXPECT_EQ(t.state().systems, before.systems);
    EXPECT_EQ(t.console.transcript().substr(t.console.transcript().size() - kTableFull.size()), kTableFull);

    // With one record free below the last, the order takes it.
    for (int16_t slot : {998, 17}) {
        t.state().fleets[static_cast<size_t>(slot)].active = 0;
        t.console.type("1\r2\r1\r");
        enterFleetOrder(t.game, 1, false);
        EXPECT_EQ(t.state().fleets[static_cast<size_t>(slot)], (FleetMovement{1, 9, 1, 2, 1})) << slot;
        EXPECT_EQ(t.state().fleets[999].active, 0);
    }
    EXPECT_EQ(t.state().systems[1].ships, 8);
}

}  // namespace
}  // namespace korvane

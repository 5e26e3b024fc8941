// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/printed_scoreboard.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_game.h"

namespace korvane {
namespace {

// Checks the printed scoreboard byte for byte. Each test lays out a universe in the game state,
// calls printScoreboard once and compares what the memory printer collected with text built from
// NL and RULE. Both expect Ming's block first, then the players by number, then the pirates, with
// a rule after each block. The first test compares the whole printout, the second only what
// follows the first rule.
const std::string NL = "\n\r";
const std::string RULE = " " + std::string(78, '-') + NL;

TEST(PrintedScoreboard, OneBlockPerPowerWithHiddenCountsForMingAndThePirates) {
    test::TestGame t;
    GameState& state = t.state();
    test::setUpUniverse(state, 4, 12);
    state.playerStatus[3] = STATUS_ABSENT;  // eliminated: no block at all
    state.playerStatus[4] = STATUS_COMPUTER;
    state.playerStatus[PLAYER_PIRATES] = STATUS_COMPUTER;
    // Leftovers behind a name's end are no part of it; a name of 8 fills its field.
    state.playerNames[1] = {'A', 'b', 0, 'x', 'y', 0, 0, 0, 0};
    setPlayerName(state, 4, "Achtzehn");
    // Owners are interleaved over the system numbers, so the expected text holds only if the
    // printout gathers systems by owner.
    auto set = [&state](int n, PlayerId owner, int16_t shipyards, int16_t ships) {
        state.systems[static_cast<size_t>(n)].owner = owner;
        state.systems[static_cast<size_t>(n)].shipyards = shipyards;
        state.systems[static_cast<size_t>(n)].ships = ships;
    };
    set(1, PLAYER_MING, 3, 500);
    set(2, PLAYER_MING, 99, 9999);
    set(3, PLAYER_MING, 1, 1);
    set(4, 4, 99, 9999);
    set(5, 1, 10, 1000);
    set(6, PLAYER_MING, 1, 1);
    set(7, 1, 5, 42);
    set(8, PLAYER_MING, 0, 0);
    set(9, 4, 0, 0);
    set(10, 1, 0, 7);
    set(11, PLAYER_PIRATES, 12, 345);
    set(12, PLAYER_MING, 0, 0);
    // Player 2 owns this one, so a listing that ran past system 12 would print it in place of his
    // sentence about having no base.
    state.systems[13] = {0, 0, 2, 50, 60};             // above numSystems: not listed
    // In flight to system 1, due in year 3, with 500 ships; a fleet does not count as a base.
    state.fleets[0] = FleetMovement{1, 3, 2, 1, 500};  // player 2 holds only a fleet

    printScoreboard(t.game);

    // The question marks stand right-aligned in the 2 and 4 columns of the real counts, so 99 and
    // 9999 leave no trace.
    auto ming = [](int n) {
        return " Ming    :   System: " + std::string(n < 10 ? " " : "") + std::to_string(n) +
               "   Anzahl der Werften:  ?   Anzahl der Raumschiffe:    ?" + NL;
    };
    const std::string expected =
        NL + NL + " Anzeigetafel :" + NL + " ==============" + NL + RULE +  //
        ming(1) + ming(2) + ming(3) + ming(6) + ming(8) + ming(12) + RULE +
        " Ab      :   System:  5   Anzahl der Werften: 10   Anzahl der Raumschiffe: 1000" + NL +
        " Ab      :   System:  7   Anzahl der Werften:  5   Anzahl der Raumschiffe:   42" + NL +
        " Ab      :   System: 10   Anzahl der Werften:  0   Anzahl der Raumschiffe:    7" + NL + RULE +
        " Spieler2 besitzt im Augenblick keinen Stuetzpunkt!" + NL + RULE +
        " Achtzehn:   System:  4   Anzahl der Werften: 99   Anzahl der Raumschiffe: 9999" + NL +
        " Achtzehn:   System:  9   Anzahl der Werften:  0   Anzahl der Raumschiffe:    0" + NL + RULE +
        " Pirat   :   System: 11   Anzahl der Werften:  ?   Anzahl der Raumschiffe:    ?" + NL + RULE;
    EXPECT_EQ(t.printer.bytes, expected);
    EXPECT_EQ(t.console.transcript(), "");  // nothing on screen
    EXPECT_EQ(t.printer.readyQueries, 0);
    // The year's printout ends with the form feed that the year loop sends after it.
    EXPECT_EQ(t.printer.flushes, 0);
}

TEST(PrintedScoreboard, APowerWithoutSystemsIsNamedAsStoredAndAnEmptyNameLeavesNothing) {
    test::TestGame t;
    GameState& state = t.state();
    test::setUpUniverse(state, 1, 16);
    for (int n = 1; n <= 16; ++n) state.systems[static_cast<size_t>(n)].owner = 1;
    state.playerNames[1].fill(0);
    state.playerStatus[PLAYER_PIRATES] = STATUS_COMPUTER;

    printScoreboard(t.game);

    // Starts just behind the rule that closes the heading.
    const std::string block = t.printer.bytes.substr(t.printer.bytes.find(RULE) + RULE.size());
    std::string expected = " Ming besitzt im Augenblick keinen Stuetzpunkt!" + NL + RULE;
    // An empty name still takes its 8 columns here, whereas the sentence for Ming above has no
    // padding. The zero counts rely on setUpUniverse, as this test sets only owners.
    for (int n = 1; n <= 16; ++n) {
        expected += "         :   System: " + std::string(n < 10 ? " " : "") + std::to_string(n) +
                    "   Anzahl der Werften:  0   Anzahl der Raumschiffe:    0" + NL;
    }
    expected += RULE + " Pirat besitzt im Augenblick keinen Stuetzpunkt!" + NL + RULE;
    EXPECT_EQ(block, expected);
}

}  // namespace
}  // namespace korvane

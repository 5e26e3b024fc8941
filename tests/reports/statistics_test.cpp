// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/statistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console.h"
#include "core/cp437.h"
#include "core/report.h"
#include "support/test_game.h"

namespace korvane {
namespace {

// Checks the statistics report: in which years it appears, its table on screen and paper, and the
// ownership map that follows the table on screen only. Each test sets up a universe, queues one
// key for every page that waits, runs the report and compares the console transcript and printer
// bytes with text built by the helpers here. Keys must be queued before the call, and a count of
// keys left over shows whether the report waited as often as expected.
const std::string NL = "\n\r";

// Pads on the left and never cuts: 12 in width 3 gets one blank, while a number wider than its
// column is kept whole. The comparison comes first because the unsigned subtraction would
// otherwise wrap to a huge count.
std::string rightAligned(long number, size_t width) {
    const std::string digits = std::to_string(number);
    return std::string(width > digits.size() ? width - digits.size() : 0, ' ') + digits;
}

// One line of the table, the same columns on screen and on paper.
std::string tableLine(const std::string& name, long planets, long shipyards, long ships) {
    // The name may have at most 8 characters, since the padding is an unsigned difference.
    return " " + name + std::string(8 - name.size(), ' ') + std::string(9, ' ') + rightAligned(planets, 2) +
           std::string(7, ' ') + rightAligned(shipyards, 3) + std::string(7, ' ') + rightAligned(ships, 7);
}

// The ownership map as written: two line ends, then rows 19 down to 0.
class MapPicture {
public:
    MapPicture() : rows_(MAP_ROWS, std::string(2 * MAP_COLUMNS, ' ')) {}
    // Row and column count map cells, and a cell is two characters wide, so column 6 starts at
    // character 12. The cell text must be exactly two characters long, or everything to its right
    // would shift.
    void mark(int row, int column, const std::string& cell) {
        rows_[static_cast<size_t>(row)].replace(static_cast<size_t>(2 * column), 2, cell);
    }
    std::string text() const {
        std::string out = "\n\n";
        // The highest row is written first, which puts row 0 at the bottom, and each row gets a
        // margin of 10 blanks.
        for (int row = MAP_ROWS - 1; row >= 0; --row)
            out += std::string(10, ' ') + rows_[static_cast<size_t>(row)] + "\n";
        return out;
    }

private:
    std::vector<std::string> rows_;
};

class StatisticsTest : public ::testing::Test {
protected:
    // Leaves old text on the screen but not in the transcript, so a test can tell whether the
    // report cleared the screen while its transcript holds only the report's own output.
    StatisticsTest() {
        t.console.printText("alter Bildschirm");
        t.console.clearTranscript();
    }
    StarSystem& system(int n) { return t.state().systems[static_cast<size_t>(n)]; }
    void set(int n, PlayerId owner, int16_t shipyards, int16_t ships) {
        system(n).owner = owner;
        system(n).shipyards = shipyards;
        system(n).ships = ships;
    }
    test::TestGame t;
};

// Outside the tenth years the cases show the report when exactly one side is left: no players
// while Ming still holds something, or one player while Ming holds nothing. With nobody left, or
// with two players, it stays hidden.
struct YearCase {
    int16_t year;
    int16_t numPlayers;
    int16_t mingHoldings;
    bool shown;
};

TEST_F(StatisticsTest, ShownEveryTenthYearAndWhenTheWarEnds) {
    const YearCase cases[] = {
        {7, 3, 5, false}, {10, 3, 5, true},  {20, 2, 0, true},  {30, 3, 5, true},  {13, 0, 5, true},
        {13, 1, 0, true}, {13, 0, 0, false}, {13, 1, 5, false}, {13, 2, 0, false}, {11, 3, 5, false},
        // Every tenth year, not every fifth.
        {5, 3, 5, false}, {15, 3, 5, false}, {25, 3, 5, false}, {100, 3, 5, true},
        // Years past 32767 as they are shown: 32770 (the word -32766), 65530 (-6).
        {-32766, 3, 5, true}, {-32768, 3, 5, false}, {-6, 3, 5, true},
    };
    for (const YearCase& c : cases) {
        // A fresh game for each case, because printed bytes and recorded key waits would otherwise
        // carry over from the case before.
        test::TestGame g;
        test::setUpUniverse(g.state(), 3, 16);
        g.state().options.printMode = 1;
        g.state().year = c.year;
        g.state().numPlayers = c.numPlayers;
        g.state().mingHoldings = c.mingHoldings;
        // One key for the table and one for the map, hence the two key waits expected below.
        if (c.shown) g.console.keys({' ', ' '});

        showStatistics(g.game);

        EXPECT_EQ(g.console.screensAtKeyWaits().size(), c.shown ? 2u : 0u) << "year " << c.year;
        EXPECT_EQ(g.printer.bytes.empty(), !c.shown) << "year " << c.year;
        EXPECT_EQ(g.console.keysLeft(), 0u) << "year " << c.year;
    }
}

TEST_F(StatisticsTest, TableCountsSystemsShipyardsAndFleetsOnScreenAndPaper) {
    test::setUpUniverse(t.state(), 2, 6);
    t.state().year = 10;
    t.state().options.printMode = 1;
    // Player 1's name has leftovers behind its end: they are no part of it.
    t.state().playerNames[1] = {'A', 'b', 0, 'x', 'y', 'z', 0, 0, 0};
    t.state().playerStatus[PLAYER_PIRATES] = STATUS_COMPUTER;
    set(1, 1, 5, 50);
    set(2, 1, 7, 60);
    set(3, PLAYER_MING, 99, 9999);
    set(4, PLAYER_MING, 12, 9999);
    set(5, PLAYER_MING, 0, 9999);
    set(6, PLAYER_PIRATES, 3, 100);
    auto& fleets = t.state().fleets;
    fleets[0] = FleetMovement{1, 12, 2, 3, 120};  // player 2 holds only fleets
    fleets[3] = FleetMovement{1, 11, 2, 1, 5};    // heading for a foreign system
    fleets[4] = FleetMovement{0, 11, 2, 1, 999};  // a free slot counts for nobody
    // Ming's fleets count with his garrisons: 3 times 9999 is 29997, and 9000 and 40 more make
    // 39037. The high slots also show that the count runs through slot 999.
    fleets[998] = FleetMovement{1, 14, PLAYER_MING, 1, 9000};
    fleets[999] = FleetMovement{1, 14, PLAYER_MING, 2, 40};
    // A key without a character code must dismiss the table as one key press, leaving the blank
    // for the map.
    t.console.extended(SCAN_UP).keys({' '});

    showStatistics(t.game);

    const std::string lines[] = {
        tableLine("Ming", 3, 111, 39037),  // above 32767: summed in 32 bits
        tableLine("Ab", 2, 12, 110),
        tableLine("Spieler2", 0, 0, 125),
        tableLine("Pirat", 1, 3, 100),
    };
    // The year appears on screen only, while the underlines appear on paper only; the table lines
    // differ just in their line ends.
    std::string screen = "\n" + std::string(37, ' ') + "Jahr 10\n" + "\n Intergalaktischer Statistiken-Dienst :\n" +
                         "\n Spieler:  Planeten:  Werften:  Raumschiffe:\n\n";
    std::string paper =
        NL + NL + " Intergalaktischer Statistiken-Dienst :" + NL + " ======================================" + NL +
        " Spieler:  Planeten:  Werften:  Raumschiffe:" + NL + " -------------------------------------------" + NL;
    for (const std::string& line : lines) {
        screen += line + "\n";
        paper += line + NL;
    }
    MapPicture map;
    map.mark(0, 0, "01");
    map.mark(0, 6, "01");
    map.mark(0, 12, "Mi");
    map.mark(0, 18, "Mi");
    map.mark(0, 24, "Mi");
    map.mark(1, 0, "Pi");
    EXPECT_EQ(t.console.transcript(), screen + KEY_PROMPT + map.text());
    EXPECT_EQ(t.printer.bytes, paper);
    EXPECT_EQ(t.console.keysLeft(), 0u);
}

TEST_F(StatisticsTest, OwnershipMapShowsOwnersAndTheRogueStar) {
    test::setUpUniverse(t.state(), 9, 13);  // players 1..9, Ming 10..13
    set(12, PLAYER_PIRATES, 0, 0);
    set(13, 11, 0, 0);                                // any owner from 10 on is drawn as a pirate
    t.state().rogueStar = RogueStar{1, 2, 0, 1, 1};   // over system 11, hiding Ming
    for (auto& row : t.state().mapGrid) row.fill(4);  // left over from another map
    t.console.keys({' '});

    showOwnershipMap(t.game);

    MapPicture map;
    // The test universe puts five systems in a row, 6 columns apart: system 7 lands in row 1,
    // column 6.
    for (int n = 1; n <= 9; ++n) map.mark((n - 1) / 5, (n - 1) % 5 * 6, "0" + std::to_string(n));
    map.mark(1, 24, "Mi");
    map.mark(2, 0, "ST");
    map.mark(2, 6, "Pi");
    map.mark(2, 12, "Pi");
    EXPECT_EQ(t.console.transcript(), map.text());
    ASSERT_EQ(t.console.screensAtKeyWaits().size(), 1u);
    const std::string& shown = t.console.screensAtKeyWaits()[0];
    EXPECT_EQ(shown.find("alter"), std::string::npos);
    // Row 0 of the map is the 22nd screen row, row 2 the 20th.
    EXPECT_EQ(t.console.screen().rowText(22), "          01          02          03          04          05");
    EXPECT_EQ(t.console.screen().rowText(20), "          ST          Pi          Pi");
    EXPECT_EQ(t.console.screen().rowText(3), "");
}

TEST_F(StatisticsTest, AnInactiveRogueStarLeavesTheSystemVisible) {
    test::setUpUniverse(t.state(), 1, 16);
    // The inactive star keeps the coordinates of system 1, so the map has to go by the active flag
    // and not by the position.
    t.state().rogueStar = RogueStar{0, 0, 0, 1, 1};
    t.console.keys({' '});

    showOwnershipMap(t.game);

    EXPECT_EQ(t.console.screen().rowText(22).substr(0, 12), "          01");
}

}  // namespace
}  // namespace korvane

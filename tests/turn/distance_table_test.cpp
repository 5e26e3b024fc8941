// SPDX-License-Identifier: GPL-3.0-or-later
#include "turn/distance_table.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "core/travel.h"
#include "support/golden.h"
#include "support/test_game.h"

namespace korvane {
namespace {

// Checks the table of travel times from one chosen system to the others, both on the screen and on
// the printer. The tests queue the keys first, call the table code and then compare the console
// transcript, the screen or the raw printer bytes. The printMode option decides whether the choice
// between screen and printer comes before the question for the system. A count of zero keys left
// shows that the code read every queued key, including the one that ends a wait.
const std::string kQuestion =
    "\n Von welchem Planetensystem aus sollen die Entfernungen in\n Lichtjahren bestimmt werden : ";
const std::string kChoice = "\n Entfernungstabelle drucken oder anzeigen (D/A)?\n\n ";
const std::string kWrong = "\n\n\n Eingabefehler!!!\n";

// The pattern puts system n at row (n - 1) / 5 and column (n - 1) % 5 * 6.
class DistanceTableTest : public ::testing::Test {
protected:
    DistanceTableTest() {
        // The first two systems belong to the players and the rest to Ming, so handing the last
        // one to the pirates brings every kind of owner into one table.
        test::setUpUniverse(t.state(), 2, 16);
        t.state().systems[16].owner = PLAYER_PIRATES;
    }
    test::TestGame t;
};

TEST_F(DistanceTableTest, SixteenSystemsOnScreenWithTheirOwnersAndTheSourceItself) {
    // The blank ends the wait after the table. System 3 stands at row 0, column 12, so systems 1
    // and 5, both 12 columns away, come out alike at 10.
    t.console.type("3\r ");
    distanceTable(t.game);
    EXPECT_EQ(t.console.transcript(), kQuestion + "3\n\n" +
                                          "  1 Spieler1 10█ \n"
                                          "  2 Spieler2  5█ \n"
                                          "  3 Ming      0█ \n"
                                          "  4 Ming      5█ \n"
                                          "  5 Ming     10█ \n"
                                          "  6 Ming     10█ \n"
                                          "  7 Ming      5█ \n"
                                          "  8 Ming      1█ \n"
                                          "  9 Ming      5█ \n"
                                          " 10 Ming     10█ \n"
                                          " 11 Ming     10█ \n"
                                          " 12 Ming      5█ \n"
                                          " 13 Ming      2█ \n"
                                          " 14 Ming      5█ \n"
                                          " 15 Ming     10█ \n"
                                          " 16 Pirat    11█ \n");
    EXPECT_EQ(t.console.keysLeft(), 0u);
}

TEST_F(DistanceTableTest, NinetySixSystemsFillFiveColumns) {
    test::setUpUniverse(t.state(), 9, 96);
    t.state().systems[96].owner = PLAYER_PIRATES;
    t.console.type("42\r ");
    showDistanceTable(t.game);
    test::expectGolden("turn/distance_table_96.txt", t.console.screensAtKeyWaits().back());
    // Rows 1..16 hold five entries (79 characters), rows 17..20 four.
    const auto& screen = t.console.screen();
    for (int row = 5; row <= 24; ++row) {
        const std::string cells = screen.row(row);
        // Sixteen rows of five and four rows of four make 80 + 16 = 96 entries. The fifth entry
        // adds 15 characters to the 64 of the first four.
        EXPECT_EQ(cells.find_last_not_of(' ') + 1, row - 4 <= 16 ? 79u : 64u) << row;
    }
}

TEST_F(DistanceTableTest, TheChoiceIsOfferedOnlyInPlayByMailMode) {
    t.state().options.printMode = 1;
    // The x is neither accepted nor echoed: the question must follow the choice text directly.
    t.console.type("xa").type("8\r ");
    distanceTable(t.game);
    const std::string shown = t.console.transcript();
    EXPECT_EQ(shown.substr(0, kChoice.size() + kQuestion.size()), kChoice + kQuestion);
    EXPECT_NE(shown.find("  8 Ming      0█ \n"), std::string::npos);
    EXPECT_EQ(t.printer.bytes, "");
    EXPECT_EQ(t.console.keysLeft(), 0u);
}

TEST_F(DistanceTableTest, ThePrintedTableLeavesOutTheSourceAndReturnsAtOnce) {
    t.state().options.printMode = 1;
    // No key is queued for a wait after the table, since the printed variant has none.
    t.console.type("D").type("3\r");
    distanceTable(t.game);
    std::string expected = "\n\r\n\r Entfernungstabelle :\n\r ====================\n\r";
    expected += " Entfernung von System 3 nach System  1 :  10 Lichtjahre\n\r";
    expected += " Entfernung von System 3 nach System  2 :   5 Lichtjahre\n\r";
    // These years come from travelYears itself, so only the literal checks for systems 1, 2 and 16
    // pin actual numbers.
    for (int16_t n = 4; n <= 16; ++n) {
        const int16_t years = travelYears(t.game, 3, n);
        expected += " Entfernung von System 3 nach System " + std::string(n < 10 ? " " : "") + std::to_string(n) +
                    " :  " + (years < 10 ? " " : "") + std::to_string(years) + " Lichtjahre\n\r";
    }
    EXPECT_EQ(t.printer.bytes, expected);
    EXPECT_NE(expected.find("System 16 :  11 Lichtjahre"), std::string::npos);
    EXPECT_EQ(t.console.transcript(), kChoice + kQuestion + "3\n\n");
    EXPECT_EQ(t.console.keysLeft(), 0u);

    // A source of two digits is printed as it is.
    t.printer.bytes.clear();
    t.console.type("d").type("12\r");
    distanceTable(t.game);
    // The heading takes 4 + 23 + 23 = 50 bytes, and the first entry has 59 with its line end.
    EXPECT_EQ(t.printer.bytes.substr(50, 59), " Entfernung von System 12 nach System  1 :   5 Lichtjahre\n\r");
}

TEST_F(DistanceTableTest, AWrongSourceShowsAndPrintsNothing) {
    // 65539 is 65536 + 3 and would pass as system 3 if it were cut to 16 bits.
    for (const char* answer : {"0", "17", "x", "", "-3", "100000", "65539"}) {
        for (int variant = 0; variant < 3; ++variant) {  // screen, screen in play by mail, printer
            SCOPED_TRACE(std::string(answer) + " variant " + std::to_string(variant));
            test::TestGame g;
            test::setUpUniverse(g.state(), 2, 16);
            g.state().options.printMode = variant == 0 ? 0 : 1;
            if (variant != 0) g.console.type(variant == 1 ? "A" : "D");
            // The q ends the wait after the error message, which appears on the screen even when
            // the printer was chosen.
            g.console.type(answer).type("\rq");
            distanceTable(g.game);
            const std::string prefix = variant == 0 ? "" : kChoice;
            EXPECT_EQ(g.console.transcript(), prefix + kQuestion + std::string(answer).substr(0, 6) + kWrong);
            EXPECT_EQ(g.printer.bytes, "");
            EXPECT_EQ(g.console.keysLeft(), 0u);
        }
    }
}

}  // namespace
}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/star_maps.h"

#include <gtest/gtest.h>

#include <string>

#include "core/cp437.h"
#include "core/game.h"
#include "support/test_game.h"

namespace korvane {
namespace {

// A printer that reports ready only from a given test on.
class LatePrinter : public test::MemoryPrinter {
public:
    explicit LatePrinter(int notReadyTests) : notReadyTests_(notReadyTests) {}
    bool ready() override { return ++readyQueries > notReadyTests_; }

private:
    int notReadyTests_;
};

const std::string kPrompt = "\n Wieviel Sternenkarten sollen ausgedruckt werden (0-9): ";
const std::string kTrouble =
    "\n Mit dem Drucker stimmt etwas nicht,\n drücken Sie bitte 0 für weiter oder 1 für Abbruch!\n";

// One paper copy built from the layout: column y per line, rows x across,
// "(nn)" for a system, STAR for the rogue star, two line ends a line, a form feed.
std::string expectedCopy(const GameState& state) {
    std::string cells[MAP_ROWS][MAP_COLUMNS];
    for (auto& row : cells)
        for (auto& cell : row) cell = "    ";
    for (int n = 1; n <= state.numSystems; ++n) {
        const StarSystem& s = state.systems[static_cast<size_t>(n)];
        cells[s.x][s.y] = "(" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ")";
    }
    if (state.rogueStar.active != 0) cells[state.rogueStar.x][state.rogueStar.y] = "STAR";
    std::string out;
    for (int y = 0; y < MAP_COLUMNS; ++y) {
        std::string line;
        for (int x = 0; x < MAP_ROWS; ++x) line += cells[x][y];
        EXPECT_EQ(line.size(), 80u);
        out += line + "\n\r\n\r";
    }
    return out + '\f';
}

class StarMapsTest : public ::testing::Test {
protected:
    StarMapsTest() {
        test::setUpUniverse(t.state(), 2, 16);
        // System 7 stands where the rogue star may stand: row 5, column 12.
        t.state().systems[7].x = 5;
        t.state().systems[7].y = 12;
        t.state().rogueStar = {1, 5, 12, 1, 0};
    }
    test::TestGame t;
};

TEST_F(StarMapsTest, NoCopiesPrintNothingAndShowNoMessageReadyOrNot) {
    for (bool ready : {true, false}) {
        test::TestGame g;
        g.printer.isReady = ready;
        g.console.keys({'0'});
        printStarMaps(g.game);
        EXPECT_EQ(g.printer.bytes, "") << ready;
        EXPECT_EQ(g.console.transcript(), kPrompt + "0\n") << ready;
    }
}

TEST_F(StarMapsTest, TwoCopiesAreIdenticalWithTheirNumberOnScreenOnly) {
    // A letter and a key whose scan code is the code of "2" are not digits; the
    // letter stays visible. At the W prompt other keys are ignored.
    t.console.type("x").extended('2').type("2").type("qW").type("w");
    printStarMaps(t.game);

    const std::string copy = expectedCopy(t.state());
    EXPECT_EQ(t.printer.bytes, copy + copy);
    // Line 13 (column 12) holds STAR as its sixth cell, hiding system 7.
    const size_t line13 = 12 * 84;
    EXPECT_EQ(t.printer.bytes.substr(line13 + 5 * 4, 4), "STAR");
    EXPECT_EQ(t.console.transcript(), kPrompt +
                                          "x2\n"
                                          "\n Bitte Taste W drücken.\n Karte Nr.1 wird gedruckt!\n "
                                          "\n Bitte Taste W drücken.\n Karte Nr.2 wird gedruckt!\n ");
    EXPECT_EQ(t.console.keysLeft(), 0u);
}

TEST_F(StarMapsTest, AnAbsentRogueStarLeavesTheSystemVisible) {
    t.state().rogueStar.active = 0;
    t.console.type("1W");
    printStarMaps(t.game);
    EXPECT_EQ(t.printer.bytes, expectedCopy(t.state()));
    EXPECT_EQ(t.printer.bytes.substr(12 * 84 + 5 * 4, 4), "(07)");
}

TEST_F(StarMapsTest, RetriesUntilThePrinterIsReady) {
    LatePrinter printer(2);
    Game game(t.console, printer, t.random, t.files);
    game.state = t.state();
    // Two failed tests: each asks again; a letter at that question is ignored.
    t.console.type(
        "1"
        "x0"
        "0"
        "W");
    printStarMaps(game);
    EXPECT_EQ(printer.readyQueries, 3);
    EXPECT_EQ(printer.bytes, expectedCopy(game.state));
    EXPECT_EQ(t.console.transcript(),
              kPrompt + "1\n" + kTrouble + kTrouble + "\n Bitte Taste W drücken.\n Karte Nr.1 wird gedruckt!\n ");
}

TEST_F(StarMapsTest, GivingUpPrintsNothing) {
    t.printer.isReady = false;
    t.console.type("31");
    printStarMaps(t.game);
    EXPECT_EQ(t.printer.bytes, "");
    EXPECT_EQ(t.console.transcript(), kPrompt + "3\n" + kTrouble);
}

}  // namespace
}  // namespace korvane

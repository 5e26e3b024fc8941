// SPDX-License-Identifier: GPL-3.0-or-later
#include "year/production.h"

#include <gtest/gtest.h>

#include <string>

#include "core/console.h"
#include "core/cp437.h"
#include "core/report.h"
#include "support/test_game.h"

namespace korvane {
namespace {

// The tests run one year of runProduction with scripted random draws and keys, then compare ships,
// screen transcript and printer bytes. Each system first gains as many ships as it has shipyards,
// and a sum above 9999 is cut to 9999 and reported at once with a key wait. One draw then decides
// whether it is a strike year; if so, one more draw per system decides who is struck and loses
// this year's production again. The struck systems share a single list, shown after the warp
// reports. Draws must be scripted in exactly this order.
const std::string NL = "\n\r";  // a printer line end: line feed, carriage return
const std::string PROMPT = KEY_PROMPT;

std::string yearHeader(int year) { return "\n" + std::string(37, ' ') + "Jahr " + std::to_string(year) + "\n"; }

// The strike screen carries the year in its own heading, so it has no right-hand year line like
// the warp screen.
std::string strikeHeading(int year) {
    return "\n Jahr " + std::to_string(year) + " : Streik auf den Werften der folgenden Planetensysteme :\n\n";
}

// On paper the heading ends with one line end, where the screen has an empty line before the list.
std::string printedStrikeHeading(int year) {
    return NL + NL + " Jahr " + std::to_string(year) + " : Streik auf den Werften der folgenden Planetensysteme :" + NL;
}

class ProductionTest : public ::testing::Test {
protected:
    ProductionTest() {
        test::setUpUniverse(t.state(), 2, 4);
        t.state().year = 5;
        // Whatever the screen showed before must be cleared by every report.
        t.console.printText("alter Bildschirm");
        t.console.clearTranscript();
    }
    StarSystem& system(int n) { return t.state().systems[static_cast<size_t>(n)]; }
    void set(int n, int16_t ships, int16_t shipyards) {
        system(n).ships = ships;
        system(n).shipyards = shipyards;
    }
    // Leftover draws mean that fewer systems were asked than expected, leftover keys that a report
    // did not wait, so each test ends with this check.
    void expectAllUsed() {
        EXPECT_EQ(t.random.drawsLeft(), 0u);
        EXPECT_EQ(t.console.keysLeft(), 0u);
    }
    test::TestGame t;
};

TEST_F(ProductionTest, ShipsAboveTheCeilingVanishInASpaceWarpReportedAtOnce) {
    t.state().options.printMode = 1;
    set(1, 10, 3);
    set(2, 9990, 15);
    set(3, 9999, 5);
    set(4, 0, 0);
    // The first argument is the range of the draw, the second its result. Results 0 and 1 make a
    // strike year; with 5 no system is asked, so this is the only draw.
    t.random.expect(10, 5);  // no strike
    // One key for each warp report; the extended key has two codes that must be taken together.
    t.console.keys({' '}).extended(SCAN_LEFT);

    runProduction(t.game);

    EXPECT_EQ(system(1).ships, 13);
    // 9990 + 15 = 10005, so 6 ships vanish; system 3 reaches 10004 and loses 5.
    EXPECT_EQ(system(2).ships, 9999);
    EXPECT_EQ(system(3).ships, 9999);
    EXPECT_EQ(system(4).ships, 0);
    const std::string warp2 = yearHeader(5) + "\n Im Planetensystem 2 kam es zu einer Raumkrümmung!\n" +
                              "\n Es sind 6 Raumschiffe verschwunden!!\n" + PROMPT;
    const std::string warp3 = yearHeader(5) + "\n Im Planetensystem 3 kam es zu einer Raumkrümmung!\n" +
                              "\n Es sind 5 Raumschiffe verschwunden!!\n" + PROMPT;
    EXPECT_EQ(t.console.transcript(), warp2 + warp3);
    ASSERT_FALSE(t.console.screensAtKeyWaits().empty());
    EXPECT_EQ(t.console.screensAtKeyWaits()[0],
              "\n" + std::string(37, ' ') +
                  "Jahr 5\n\n Im Planetensystem 2 kam es zu einer Raumkrümmung!\n\n Es sind 6 Raumschiffe "
                  "verschwunden!!\n\n\n\n Bitte eine Taste drücken :\n");
    EXPECT_EQ(t.printer.bytes, NL + NL + " Im Planetensystem 2 kam es zu einer Raumkruemmung!" + NL +
                                   " Es sind 6 Raumschiffe verschwunden!!" + NL + NL + NL +
                                   " Im Planetensystem 3 kam es zu einer Raumkruemmung!" + NL +
                                   " Es sind 5 Raumschiffe verschwunden!!" + NL);
    expectAllUsed();
}

TEST_F(ProductionTest, StruckSystemsLoseThisYearsProductionAfterTheCeiling) {
    t.state().options.printMode = 1;
    set(1, 10, 3);
    set(2, 9990, 15);
    set(3, 40, 4);
    set(4, 7, 0);
    t.random.expect(10, 1);  // a strike year
    // One draw for each system in order, with 0 and 1 meaning struck: system 1 draws 5, system 2
    // draws 1, system 3 draws 2, system 4 draws 0. System 4 is asked although it has no shipyards.
    t.random.expect(10, 5).expect(10, 1).expect(10, 2).expect(10, 0);
    t.console.keys({' ', ' '});

    runProduction(t.game);

    EXPECT_EQ(system(1).ships, 13);
    // 9990 + 15 is cut to 9999, and 9999 - 15 = 9984. Taking the strike off before the cut would
    // leave 9990 and no warp to report.
    EXPECT_EQ(system(2).ships, 9984);  // capped at 9999 first, then the strike
    EXPECT_EQ(system(3).ships, 44);    // a draw of 2 is no strike
    EXPECT_EQ(system(4).ships, 7);     // no shipyards, nothing lost, but listed
    ASSERT_EQ(t.console.screensAtKeyWaits().size(), 2u);
    const std::string warp = yearHeader(5) + "\n Im Planetensystem 2 kam es zu einer Raumkrümmung!\n" +
                             "\n Es sind 6 Raumschiffe verschwunden!!\n" + PROMPT;
    EXPECT_EQ(t.console.transcript(), warp + strikeHeading(5) + " 2 4" + PROMPT);
    EXPECT_EQ(t.console.screensAtKeyWaits()[1],
              "\n Jahr 5 : Streik auf den Werften der folgenden Planetensysteme :\n\n 2 4\n\n\n Bitte eine Taste "
              "drücken :\n");
    EXPECT_EQ(t.printer.bytes, NL + NL + " Im Planetensystem 2 kam es zu einer Raumkruemmung!" + NL +
                                   " Es sind 6 Raumschiffe verschwunden!!" + NL + printedStrikeHeading(5) + " 2 4" +
                                   NL);
    expectAllUsed();
}

TEST_F(ProductionTest, StrikeWithNoSystemDrawnShowsTheEmptyList) {
    t.state().options.printMode = 1;
    // The arguments of expectRepeated are the count, the range and the result: four systems each
    // draw 9, so nobody is struck, yet the heading still appears and waits for a key.
    t.random.expect(10, 0).expectRepeated(4, 10, 9);
    t.console.extended(SCAN_DOWN);  // the whole two-code key continues

    runProduction(t.game);

    EXPECT_EQ(t.console.transcript(), strikeHeading(5) + PROMPT);
    // The line end that closes the list is printed even when the list is empty.
    EXPECT_EQ(t.printer.bytes, printedStrikeHeading(5) + NL);
    expectAllUsed();
}

TEST_F(ProductionTest, StrikeListBreaksAfterEvery26thNumber) {
    t.state().options.printMode = 1;
    // Setting up the larger universe must leave the year and printMode alone, since the expected
    // heading still says year 5 and the printer still gets its copy.
    test::setUpUniverse(t.state(), 2, 60);
    for (int n = 1; n <= 60; ++n) set(n, 100, 2);
    t.random.expect(10, 0).expectRepeated(60, 10, 0);
    t.console.keys({' '});

    runProduction(t.game);

    std::string lines[3];
    // Numbers 1 to 26 go to the first line, 27 to 52 to the second and 53 to 60 to the third.
    for (int n = 1; n <= 60; ++n) lines[n <= 26 ? 0 : n <= 52 ? 1 : 2] += " " + std::to_string(n);
    EXPECT_EQ(t.console.transcript(), strikeHeading(5) + lines[0] + "\n\n" + lines[1] + "\n\n" + lines[2] + PROMPT);
    EXPECT_EQ(t.console.screensAtKeyWaits().at(0),
              "\n Jahr 5 : Streik auf den Werften der folgenden Planetensysteme :\n\n" + lines[0] + "\n\n" + lines[1] +
                  "\n\n" + lines[2] + "\n\n\n Bitte eine Taste drücken :\n");
    EXPECT_EQ(t.printer.bytes, printedStrikeHeading(5) + lines[0] + NL + lines[1] + NL + lines[2] + NL);
    // Each system gains 2 ships and loses the same 2 to the strike, so it stays at 100.
    for (int n = 1; n <= 60; ++n) EXPECT_EQ(system(n).ships, 100) << n;
    expectAllUsed();
}

TEST_F(ProductionTest, ExactlyTwentySixStruckEndsWithAnEmptyPrinterLine) {
    t.state().options.printMode = 1;
    test::setUpUniverse(t.state(), 2, 26);
    t.random.expect(10, 0).expectRepeated(26, 10, 1);
    t.console.keys({' '});

    runProduction(t.game);

    std::string line;
    for (int n = 1; n <= 26; ++n) line += " " + std::to_string(n);
    EXPECT_EQ(t.console.transcript(), strikeHeading(5) + line + "\n\n" + PROMPT);
    // The break follows the 26th number at once, whether or not a 27th comes. The first line end
    // is that break, the second closes the list.
    EXPECT_EQ(t.printer.bytes, printedStrikeHeading(5) + line + NL + NL);
    expectAllUsed();
}

TEST_F(ProductionTest, NoStrikeYearOnlyProduces) {
    t.state().options.printMode = 1;
    set(1, 10, 3);
    set(2, 0, 1);
    // 2 is the lowest result that makes no strike year.
    t.random.expect(10, 2);

    runProduction(t.game);

    EXPECT_EQ(system(1).ships, 13);
    EXPECT_EQ(system(2).ships, 1);
    EXPECT_TRUE(t.console.screensAtKeyWaits().empty());
    EXPECT_EQ(t.console.transcript(), "");
    EXPECT_EQ(t.printer.bytes, "");
    expectAllUsed();
}

TEST_F(ProductionTest, ReportsGoToTheScreenOnlyWithoutPlayByMail) {
    set(1, 9999, 2);
    // A strike year, system 1 struck, the other three not. The warp and the strike list each take
    // one key, as they would with printing on.
    t.random.expect(10, 0).expect(10, 0).expectRepeated(3, 10, 5);
    t.console.keys({' ', ' '});

    runProduction(t.game);

    EXPECT_EQ(system(1).ships, 9997);
    EXPECT_EQ(t.console.screensAtKeyWaits().size(), 2u);
    EXPECT_EQ(t.printer.bytes, "");
    expectAllUsed();
}

TEST_F(ProductionTest, HugeShipyardCountsNeitherOverflowNorGoNegative) {
    // Far beyond any reachable game: the sums stay exact and ships stay 0..9999.
    t.state().options.printMode = 1;
    set(1, 9999, 32767);
    // System 1 is struck as well, so its huge shipyard count is first added and then taken off.
    t.random.expect(10, 0).expect(10, 0).expectRepeated(3, 10, 5);
    t.console.keys({' ', ' '});

    runProduction(t.game);

    // 9999 + 32767 = 42766 would not fit in 16 bits; the excess of 32767 is reported and 9999
    // ships stay. The strike then gives 9999 - 32767 = -22768, which is held at 0.
    EXPECT_EQ(system(1).ships, 0);
    EXPECT_NE(t.console.transcript().find("\n Es sind 32767 Raumschiffe verschwunden!!\n"), std::string::npos);
    EXPECT_NE(t.printer.bytes.find(" Es sind 32767 Raumschiffe verschwunden!!"), std::string::npos);
    expectAllUsed();
}

}  // namespace
}  // namespace korvane

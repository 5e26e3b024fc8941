// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/rogue_star.h"

#include <gtest/gtest.h>

#include <sstream>

#include "admin/save_file.h"
#include "event_test.h"

namespace korvane {
namespace {

// The two characters a star map screen shows at row x, column y: two empty
// lines, then rows 19 down to 0, each 10 blanks and 30 cells of two.
std::string cellOnMap(const std::string& screen, int x, int y) {
    std::istringstream lines(screen);
    std::string line;
    for (int i = 0; i <= 2 + 19 - x; ++i) std::getline(lines, line);
    line.resize(80, ' ');
    return line.substr(static_cast<size_t>(10 + 2 * y), 2);
}

const std::string kEntryLines =
    "\n Ein rasend schneller Irrläufer-Stern ist in das \n"
    "\n bewohnbare Universum eingedrungen. \n"
    "\n Seine überaus harte Strahlung bedroht jegliches \n"
    "\n Leben, das in seine Nähe gerät. \n"
    "\n Einer Evakuierung der gefährdeten Gebiete \n"
    "\n ist unumgänglich! \n";

const std::string kExitLines =
    "\n Der Irrläufer-Stern hat unser Universum verlassen! \n"
    "\n Alle Lebewesen, die noch leben, können \n"
    "\n aufatmen und in ihre Heimatsysteme \n"
    "\n zurückkehren. \n";

std::string hitLines(int system, const std::string& owner) {
    return "\n Der Irrläufer-Stern ist in das System Nr." + std::to_string(system) + " \n" + "\n von " + owner +
           " eingedrungen! \n"
           "\n Für eine Evakuierung ist es nun zu spät. \n"
           "\n Alle Raumschiffe in diesem Planetensystem \n"
           "\n sind zerstört und in den Werften gibt es \n"
           "\n keine Ratten mehr. \n";
}

std::string printedHit(int system, const std::string& owner) {
    return test::printedReport({" Der Irrlaeufer-Stern ist in das System Nr." + std::to_string(system),
                                " von " + owner + " eingedrungen! ", " Fuer eine Evakuierung ist es nun zu spaet. ",
                                " Alle Raumschiffe in diesem Planetensystem ",
                                " sind zerstoert und in den Werften gibt es ", " keine Ratten mehr. "});
}

const char* const kMapQuestion = "\n Wieviel Sternenkarten sollen ausgedruckt werden (0-9): ";

class RogueStarTest : public test::EventTest {};

struct SideCase {
    const char* side;
    int16_t s;
    int16_t placeDraw, placeRange;  // the row or column along the edge
    int16_t stepDraw;               // the sideways step, 0..2 for -1..1
    RogueStar after;                // after the move of the entry year
};

// Systems stand in rows 0..5 at the columns 0, 6, 12, 18 and 24; these
// entries strike none of them.
TEST_F(RogueStarTest, EntersFromEachSideAndMovesInTheSameYear) {
    const SideCase cases[] = {
        {"below", 0, 2, 28, 2, {1, 0, 4, 1, 1}},
        {"left", 1, 9, 18, 0, {1, 9, 0, -1, 1}},
        {"above", 2, 27, 28, 1, {1, 19, 28, -1, 0}},
        {"right", 3, 17, 18, 2, {1, 19, 29, 1, -1}},
    };
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.side);
        state().rogueStar = {};
        random.expect(20, 0).expect(4, c.s).expect(c.placeRange, c.placeDraw).expect(3, c.stepDraw);
        console.keys({' ', ' '});
        const size_t before = screens().size();

        rogueStarEvent(game);

        EXPECT_EQ(state().rogueStar, c.after);
        ASSERT_EQ(screens().size(), before + 2);
        EXPECT_NE(screens()[before].find("Irrläufer-Stern ist in das"), std::string::npos);
        // The map shows the star on the first cell inside, where it now stands.
        EXPECT_EQ(cellOnMap(screens()[before + 1], c.after.x, c.after.y), "ST") << screens()[before + 1];
    }
}

TEST_F(RogueStarTest, EntryReportOnScreenAndPaper) {
    state().options.printMode = 1;
    random.expect(20, 0).expect(4, 2).expect(28, 27).expect(3, 1);
    console.keys({' ', ' '});

    rogueStarEvent(game);

    EXPECT_EQ(console.transcript().substr(0, test::reportText(7, kEntryLines).size()),
              test::reportText(7, kEntryLines));
    EXPECT_EQ(printer.bytes,
              test::printedReport(
                  {" Ein rasend schneller Irrlaeufer-Stern ist in das ", " bewohnbare Universum eingedrungen. ",
                   " Seine ueberaus harte Strahlung bedroht jegliches ", " Leben, das in seine Naehe geraet. ",
                   " Einer Evakuierung der gefaehrdeten Gebiete ", " ist unumgaenglich! "}));
}

// System 3 stands at row 0, column 12: a star entering from below there
// strikes it in its entry year, after the entry report and its map.
TEST_F(RogueStarTest, HitInTheEntryYearTakesTheShipsOnly) {
    set(3, 2, 7, 500);
    random.expect(20, 0).expect(4, 0).expect(28, 11).expect(3, 1);
    console.keys({' ', ' ', ' ', ' '});

    rogueStarEvent(game);

    EXPECT_EQ(system(3), (StarSystem{0, 12, 2, 7, 0}));
    EXPECT_EQ(state().rogueStar, (RogueStar{1, 0, 12, 1, 0}));
    ASSERT_EQ(screens().size(), 4u);
    EXPECT_EQ(cellOnMap(screens()[1], 0, 12), "ST");
    // The whole hit report, with the blanks at its line ends, between the two maps.
    EXPECT_NE(console.transcript().find(test::reportText(7, hitLines(3, "Spieler2"))), std::string::npos)
        << console.transcript();
    EXPECT_EQ(cellOnMap(screens()[3], 0, 12), "ST");
}

// In play by mail the star maps are offered inside the hit report's printed
// text: three line ends after its last line, the maps, one more line end.
TEST_F(RogueStarTest, HitReportOffersPrintedStarMapsInPlayByMail) {
    state().options.printMode = 1;
    state().rogueStar = {1, 1, 12, -1, 0};
    set(3, PLAYER_MING, 7, 0);  // a system without ships is struck all the same
    console.keys({'1', 'W', ' ', ' '});

    rogueStarEvent(game);

    const std::string transcript = console.transcript();
    EXPECT_EQ(transcript.substr(0, transcript.find(" Karte Nr.1")), "\n" + std::string(37, ' ') + "Jahr 7\n" +
                                                                        hitLines(3, "Ming") + kMapQuestion + "1\n" +
                                                                        "\n Bitte Taste W drücken.\n");
    EXPECT_NE(transcript.find(" Karte Nr.1 wird gedruckt!\n \n\n\n Bitte eine Taste drücken : \n"), std::string::npos)
        << transcript;
    const std::string opening = printedHit(3, "Ming") + "\n\r\n\r";
    EXPECT_EQ(printer.bytes.substr(0, opening.size()), opening);
    EXPECT_EQ(printer.bytes.substr(printer.bytes.size() - 3), "\f\n\r");
    EXPECT_NE(printer.bytes.find("STAR"), std::string::npos);
    EXPECT_EQ(system(3).owner, PLAYER_MING);
    EXPECT_EQ(system(3).shipyards, 7);
}

// A star that entered from below at column 1 with a step to the left stands
// at the corner for one year and leaves through the left edge the next,
// without any draw while it is in the universe.
TEST_F(RogueStarTest, DiagonalLeavesAfterOneYearAtACorner) {
    state().options.printMode = 1;
    system(1).x = 10;
    system(1).y = 15;
    random.expect(20, 0).expect(4, 0).expect(28, 0).expect(3, 0);
    console.keys({' ', ' '});
    rogueStarEvent(game);
    EXPECT_EQ(state().rogueStar, (RogueStar{1, 0, 0, 1, -1}));
    printer.bytes.clear();
    console.clearTranscript();

    console.keys({' '});
    rogueStarEvent(game);

    EXPECT_EQ(state().rogueStar.active, 0);
    EXPECT_EQ(console.transcript(), test::reportText(7, kExitLines));
    EXPECT_EQ(printer.bytes, test::printedReport({" Der Irrlaeufer-Stern hat unser Universum verlassen!",
                                                  " Alle Lebewesen, die noch leben, koennen",
                                                  " aufatmen und in ihre Heimatsysteme", " zurueckkehren."}));
}

TEST_F(RogueStarTest, NoStarNoDrawBeyondTheChance) {
    random.expect(20, 1);
    rogueStarEvent(game);
    EXPECT_EQ(state().rogueStar.active, 0);
    EXPECT_EQ(console.transcript(), "");
}

// A game saved while the star crosses the universe goes on with it on its course.
TEST_F(RogueStarTest, AStarSavedAndLoadedKeepsItsCourse) {
    state().rogueStar = {1, 7, 20, 1, -1};
    writeSaveFile(game, SAVE_FILE_NAME);

    test::TestGame loaded;
    loaded.files = files;
    ASSERT_EQ(readSaveFile(loaded.game, SAVE_FILE_NAME), 0);
    EXPECT_EQ(loaded.state().rogueStar, (RogueStar{1, 7, 20, 1, -1}));

    rogueStarEvent(loaded.game);  // no draw: the star is in the universe
    EXPECT_EQ(loaded.state().rogueStar, (RogueStar{1, 8, 19, 1, -1}));
    EXPECT_EQ(loaded.random.drawsLeft(), 0u);
}

}  // namespace
}  // namespace korvane

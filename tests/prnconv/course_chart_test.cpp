// SPDX-License-Identifier: GPL-3.0-or-later
// The course of a game read from its printed scoreboards.
#include "prnconv/course_chart.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/cp437.h"
#include "core/star_grid.h"
#include "printout/play_by_mail_printout.h"
#include "support/printed_lines.h"

namespace korvane::prnconv {
namespace {

// Checks the course of a game read back from printer bytes against two sources: the state a
// generated game ended with, and boards put together by hand with known numbers. Both tests wrap
// the bytes in a Printout, read all its pages with readCourseOfGame and compare the series, whose
// vectors hold one value per entry of course.years. The lookup by name gives the first match as a
// pointer into the course, so the course must outlive it, and nullptr when no series has the name.
const CourseSeries* seriesNamed(const CourseOfGame& course, const std::string& name) {
    for (const CourseSeries& series : course.series) {
        if (series.name == name) return &series;
    }
    return nullptr;
}

TEST(CourseOfGame, TheLastYearIsTheStateTheGameEndedWith) {
    const test::PlayByMailGame game = test::playByMailGame(8, 4);
    const Printout printout(game.printout);
    const CourseOfGame course = readCourseOfGame(printout, printout.allPages());
    // One unbroken run of years also shows that no war was decided early, since playByMailGame
    // would then have started a second game in the same printout.
    ASSERT_EQ(course.years, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_FALSE(course.series.empty());
    EXPECT_EQ(course.series.front().name, "Ming");
    EXPECT_TRUE(course.series.front().shipsHidden);

    // Count what the state holds at the end of the last year, power by power.
    std::map<std::string, int> systems;
    std::map<std::string, int> ships;
    const GameState& state = game.state;
    for (int16_t n = 1; n <= state.numSystems; ++n) {
        const StarSystem& system = systemAt(state, n);
        // The state holds names in code page 437 and the series hold UTF-8, so the key is
        // converted first. Counting by name works only while no two powers share one.
        const std::string name = cp437ToUtf8(playerName(state, system.owner));
        ++systems[name];
        ships[name] += system.ships;
    }
    for (PlayerId slot = 0; slot < PLAYER_SLOTS; ++slot) {
        if (state.playerStatus[static_cast<std::size_t>(slot)] == STATUS_ABSENT) continue;
        const std::string name = cp437ToUtf8(playerName(state, slot));
        const CourseSeries* series = seriesNamed(course, name);
        ASSERT_NE(series, nullptr) << name;
        // A power without systems has no entry in the map; operator[] then yields 0, which the
        // series must show too.
        EXPECT_EQ(series->systems.back(), systems[name]) << name;
        if (slot != PLAYER_MING && slot != PLAYER_PIRATES) {
            EXPECT_EQ(series->ships.back(), ships[name]) << name;
        }
    }
    EXPECT_NE(seriesNamed(course, "Jörg"), nullptr) << "the name's umlaut is decoded";
}

TEST(CourseOfGame, PowersComeAndGoAndNamesStayApart) {
    // The boards as the game prints them: " Anna    :   System:  1   Anzahl der Werften:  1   ...".
    const std::string rule = SCOREBOARD_RULE + std::string("\n\r");
    auto board = [&](int year, const std::string& blocks) {
        return test::printedYearHeading(year) + "\n\r\n\r" + SCOREBOARD_HEADING + "\n\r" + SCOREBOARD_UNDERLINE +
               "\n\r" + rule + blocks + "\f";
    };
    // Shipyards and ships are passed as text so that a "?" can stand in place of a number.
    auto line = [](const char* name, int system, const char* shipyards, const char* ships) {
        char text[100];
        std::snprintf(text, sizeof text, " %-8s%s%2d%s%2s%s%4s\n\r", name, SCOREBOARD_SYSTEM_FIELD, system,
                      SCOREBOARD_SHIPYARDS_FIELD, shipyards, SCOREBOARD_SHIPS_FIELD, ships);
        return std::string(text);
    };
    const std::string ming = line("Ming", 3, "?", "?");
    // Anna's two lines in year 1 form one block: 2 systems and 10 + 5 = 15 ships. In year 2 a rule
    // parts the two Bert lines, which makes them two powers instead of two systems of one.
    const std::string bytes = board(1, ming + rule + line("Anna", 1, "1", "10") + line("Anna", 2, "1", "5") + rule +
                                           line("Bert", 4, "1", "7") + rule) +
                              board(2, ming + rule + " Anna" + SCOREBOARD_NO_BASE + "\n\r" + rule +
                                           line("Bert", 4, "1", "9") + rule + line("Bert", 1, "1", "2") + rule) +
                              board(3, ming + rule + line("Bert", 4, "1", "12") + rule);
    const Printout printout(bytes);
    const CourseOfGame course = readCourseOfGame(printout, printout.allPages());
    ASSERT_EQ(course.years, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(course.series.size(), 4u);
    const CourseSeries& anna = course.series[1];
    EXPECT_EQ(anna.name, "Anna");
    EXPECT_EQ(anna.systems, (std::vector<int>{2, 0, 0}));  // no base in year 2, gone in year 3
    EXPECT_EQ(anna.ships, (std::vector<int>{15, 0, 0}));
    const CourseSeries& bert = course.series[2];
    EXPECT_EQ(bert.ships, (std::vector<int>{7, 9, 12}));
    // A second power of the same name (a player named like another) keeps a line of its own.
    const CourseSeries& secondBert = course.series[3];
    EXPECT_EQ(secondBert.name, "Bert (2)");
    // NOT_PRINTED stands for the year before this power first appeared, 0 for the year after it
    // was gone.
    EXPECT_EQ(secondBert.systems, (std::vector<int>{NOT_PRINTED, 1, 0}));
    EXPECT_EQ(course.series[0].ships, (std::vector<int>{NOT_PRINTED, NOT_PRINTED, NOT_PRINTED}));
}

}  // namespace
}  // namespace korvane::prnconv

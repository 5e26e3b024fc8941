// SPDX-License-Identifier: GPL-3.0-or-later
// The generated play-by-mail printout is what the game's year loop prints:
// a star map of the new universe, then year after year from its heading to
// the form feed after its scoreboard, and a save of the last year.
#include "printout/play_by_mail_printout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/saved_fields.h"
#include "support/printed_lines.h"

namespace korvane {
namespace {

constexpr const char* kLineEnd = "\n\r";

std::string heading(int year) { return test::printedYearHeading(year); }

// The years of the headings in the order they were printed.
std::vector<int> headingYears(const std::string& bytes) {
    std::vector<int> years;
    const std::string marker = YEAR_HEADING_START;
    for (size_t at = bytes.find(marker); at != std::string::npos; at = bytes.find(marker, at + 1)) {
        years.push_back(std::stoi(bytes.substr(at + marker.size())));
    }
    return years;
}

TEST(PlayByMailPrintout, BeginsWithTheStarMapAndPrintsEveryYearToItsFormFeed) {
    const test::PlayByMailGame game = test::playByMailGame(3, 7);
    const std::string& bytes = game.printout;

    // The star map: 30 lines of 80 characters, each with two line ends, the
    // 26 systems as "(NN)" cells, then a form feed.
    size_t at = 0;
    int cells = 0;
    for (int line = 0; line < 30; ++line) {
        const std::string text = bytes.substr(at, 80);
        ASSERT_EQ(text.find_first_of("\n\r\f"), std::string::npos) << "map line " << line;
        for (size_t c = 0; c < 80; c += 4) cells += text[c] == '(' && text[c + 3] == ')' ? 1 : 0;
        ASSERT_EQ(bytes.substr(at + 80, 4), std::string(kLineEnd) + kLineEnd) << "map line " << line;
        at += 84;
    }
    EXPECT_EQ(cells, 26);
    ASSERT_EQ(bytes[at], '\f');
    ++at;

    // Then the years 1, 2 and 3, each from its heading to the form feed that
    // follows its scoreboard, with nothing between one year and the next.
    EXPECT_EQ(headingYears(bytes), (std::vector<int>{1, 2, 3}));
    for (int year = 1; year <= 3; ++year) {
        ASSERT_EQ(bytes.compare(at, heading(year).size(), heading(year)), 0) << "year " << year;
        const size_t board = bytes.find(" Anzeigetafel :", at);
        ASSERT_NE(board, std::string::npos) << "year " << year;
        const size_t formFeed = bytes.find('\f', board);
        ASSERT_NE(formFeed, std::string::npos) << "year " << year;
        EXPECT_GT(bytes.find(" Jahr: ", at + heading(year).size()), formFeed) << "year " << year;
        at = formFeed + 1;
    }
    EXPECT_EQ(at, bytes.size()) << "the printout must end with the last year's form feed";

    // The umlaut of the first player's name is its code-page-437 byte.
    EXPECT_NE(bytes.find("J\x94rg    :"), std::string::npos);
    // The save is the one written at the end of the last year.
    EXPECT_EQ(game.state.year, 3);
    EXPECT_EQ(game.save, test::saveFileBytes(game.state));
    EXPECT_EQ(game.games, 1);
}

TEST(PlayByMailPrintout, TheSameSeedGivesTheSameBytes) {
    EXPECT_EQ(test::playByMailPrintout(2, 11), test::playByMailPrintout(2, 11));
    EXPECT_NE(test::playByMailPrintout(2, 11), test::playByMailPrintout(2, 12));
}

}  // namespace
}  // namespace korvane

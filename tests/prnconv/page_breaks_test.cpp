// SPDX-License-Identifier: GPL-3.0-or-later
// Where the PDF's pages break: what the game prints as one piece (a report,
// a star map, a table, a scoreboard) stays on one page where it fits on
// one; a longer scoreboard breaks only between two powers' blocks and shows
// its heading again. The text of the pages stays the file's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/printed_texts.h"
#include "printout/play_by_mail_printout.h"
#include "prnconv/printout.h"
#include "reports/printed_scoreboard.h"
#include "reports/star_maps.h"
#include "turn/distance_table.h"
#include "support/printed_lines.h"
#include "support/test_game.h"

namespace korvane::prnconv {
namespace {

using test::printedLines;

// A report as the game prints it: two line ends, then its lines.
std::string report(const std::string& name, int count) {
    std::vector<std::string> texts = {"", ""};
    for (int i = 1; i <= count; ++i) texts.push_back(" " + name + " " + std::to_string(i));
    return printedLines(texts);
}

// A line of a printed star map: 80 characters, cells of four.
bool isPrintedMapLine(std::string_view row) {
    const std::string line = withoutCarriageReturns(row);
    if (line.size() != 80) return false;
    for (size_t at = 0; at < line.size(); at += 4) {
        const std::string cell = line.substr(at, 4);
        if (cell != "    " && cell != "STAR" && (cell[0] != '(' || cell[3] != ')')) return false;
    }
    return true;
}

bool blank(std::string_view row) { return row.find_first_not_of(" \r") == std::string_view::npos; }

std::string text(std::string_view row) { return withoutCarriageReturns(row); }

// The rows of a page that show something, as text.
std::vector<std::string> shownRows(const Printout& printout, const PrintedPage& page) {
    std::vector<std::string> shown;
    for (const std::string_view row : printout.rows(page)) {
        if (!blank(row)) shown.push_back(text(row));
    }
    return shown;
}

void expectTheBytesOfTheFile(const Printout& printout) {
    std::string joined;
    for (const PrintedPage& page : printout.pages()) joined += printout.bytes().substr(page.begin, page.end - page.begin);
    EXPECT_EQ(joined, printout.bytes());
}

// A report, a map and a table that do not fit on the rest of a page begin
// the next; one that fits stays; one longer than a page fills it.
TEST(PageBreaks, APieceThatFitsOnAPageIsNeverSplit) {
    const struct {
        const char* what;
        int before;    // lines of the report before
        int piece;     // lines of the piece after it
        size_t pages;  // pages of the two
    } cases[] = {
        {"fits on the rest", 40, 20, 1},
        {"fits the page exactly", 40, 22, 1},
        {"one line too many", 40, 23, 2},
        {"longer than a page", 10, 70, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Printout printout(report("Vorher", c.before) + report("Stueck", c.piece) + "\f");
        expectTheBytesOfTheFile(printout);
        ASSERT_EQ(printout.pages().size(), c.pages);
        const std::vector<std::string> first = shownRows(printout, printout.pages()[0]);
        if (c.piece + c.before + 4 <= PAGE_LINES || c.piece > PAGE_LINES) {
            EXPECT_EQ(first.front(), " Vorher 1");
            continue;
        }
        // The page ends with the report before; the piece is whole on the next.
        EXPECT_EQ(first.back(), " Vorher " + std::to_string(c.before));
        const std::vector<std::string> next = shownRows(printout, printout.pages()[1]);
        EXPECT_EQ(next.front(), " Stueck 1");
        EXPECT_EQ(next.back(), " Stueck " + std::to_string(c.piece));
        EXPECT_TRUE(printout.pages()[1].continued) << "the piece goes out with the year of the page before";
    }
}

// The game's star map printed after 20 lines of reports begins a page of
// its own: its five lines with systems (at the columns 0, 6, .. 24) and the
// lines between them, where the rest of the page had room for 44 rows only.
TEST(PageBreaks, AStarMapAfterTheYearsEventsStaysWhole) {
    test::TestGame t;
    test::setUpUniverse(t.state(), 3, 26);
    t.console.type("1W");
    printStarMaps(t.game);
    const Printout printout(report("Ereignis", 20) + t.printer.bytes);
    ASSERT_GE(printout.pages().size(), 2u);
    EXPECT_EQ(shownRows(printout, printout.pages()[0]).size(), 20u);
    const std::vector<std::string_view> map = printout.rows(printout.pages()[1]);
    ASSERT_GE(map.size(), 49u);
    EXPECT_EQ(text(map[0]).substr(0, 8), "(01)(06)");
    EXPECT_EQ(text(map[48]).substr(0, 8), "(05)(10)") << "the map's last line with a system";
}

// A scoreboard of 96 systems is longer than a page: it breaks after the
// rule that closes a power's block, and the next page shows the heading's
// three lines again above its own rows, within the page's 66 lines.
TEST(PageBreaks, ALongScoreboardBreaksBetweenBlocksAndRepeatsItsHeading) {
    test::TestGame t;
    test::setUpUniverse(t.state(), 9, 96);
    for (int16_t n = 10; n <= 96; ++n) t.state().systems[static_cast<size_t>(n)].owner = static_cast<PlayerId>(n % 10);
    printScoreboard(t.game);
    const Printout printout(report("Statistik", 50) + t.printer.bytes + "\f");
    expectTheBytesOfTheFile(printout);
    ASSERT_GE(printout.pages().size(), 3u);
    for (size_t i = 0; i < printout.pages().size(); ++i) {
        SCOPED_TRACE(i);
        const PrintedPage& page = printout.pages()[i];
        const std::vector<std::string_view> repeated = printout.repeatedRows(page);
        EXPECT_LE(repeated.size() + printout.rows(page).size(), static_cast<size_t>(PAGE_LINES));
        const std::vector<std::string> shown = shownRows(printout, page);
        if (i == 0) {
            EXPECT_TRUE(repeated.empty());
            EXPECT_EQ(shown.back(), " Statistik 50") << "the scoreboard's heading and first block did not fit";
            continue;
        }
        if (i == 1) {
            EXPECT_TRUE(repeated.empty());
            EXPECT_EQ(shown.front(), SCOREBOARD_HEADING);
        } else {
            ASSERT_EQ(repeated.size(), 3u);
            EXPECT_EQ(text(repeated[0]), SCOREBOARD_HEADING);
            EXPECT_EQ(text(repeated[1]), SCOREBOARD_UNDERLINE);
            EXPECT_EQ(text(repeated[2]), SCOREBOARD_RULE);
            EXPECT_NE(shown.front(), SCOREBOARD_RULE);
        }
        if (i + 1 < printout.pages().size()) {
            EXPECT_EQ(shown.back(), SCOREBOARD_RULE) << "a block was split";
        }
    }
}

// A distance table of 96 systems is longer than a page too: it breaks where
// the page is full, and the next page shows its heading's two lines again.
TEST(PageBreaks, ALongDistanceTableRepeatsItsHeading) {
    test::TestGame t;
    test::setUpUniverse(t.state(), 2, 96);
    t.console.type("5\r");
    printDistanceTable(t.game);
    const Printout printout(report("Bericht", 30) + t.printer.bytes + "\f");
    expectTheBytesOfTheFile(printout);
    const std::vector<PrintedPage>& pages = printout.pages();
    ASSERT_EQ(pages.size(), 3u) << "30 lines, the table's 97 and blank lines";
    EXPECT_TRUE(printout.repeatedRows(pages[0]).empty());
    EXPECT_EQ(printout.rows(pages[0]).size(), static_cast<size_t>(PAGE_LINES));
    for (size_t i = 1; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::string_view> repeated = printout.repeatedRows(pages[i]);
        ASSERT_EQ(repeated.size(), 2u);
        EXPECT_EQ(text(repeated[0]), DISTANCE_TABLE_HEADING);
        EXPECT_EQ(text(repeated[1]), " ====================");
        EXPECT_LE(repeated.size() + printout.rows(pages[i]).size(), static_cast<size_t>(PAGE_LINES));
    }
    EXPECT_EQ(shownRows(printout, pages.back()).back(), " Entfernung von System 5 nach System 96 :  28 Lichtjahre")
        << "the table's last line";
}

// In the printout of 1,000 years no page break inside a year falls inside
// a piece that fits on a page, nor inside a scoreboard's block; the test
// tells how many page breaks came before a piece instead of in it.
TEST(PageBreaks, AThousandYearsHaveNoPieceSplit) {
    const Printout printout(test::playByMailPrintout(1000, 1));
    expectTheBytesOfTheFile(printout);
    const std::vector<PrintedPage>& pages = printout.pages();
    int inside = 0;
    int moved = 0;
    int breaks = 0;
    for (size_t i = 0; i + 1 < pages.size(); ++i) {
        const PrintedPage& page = pages[i];
        const PrintedPage& next = pages[i + 1];
        if (page.formFeed || next.heading || page.blank) continue;
        ++breaks;
        const std::vector<std::string_view> rows = printout.rows(page);
        const std::vector<std::string_view> nextRows = printout.rows(next);
        ASSERT_LE(rows.size() + printout.repeatedRows(page).size(), static_cast<size_t>(PAGE_LINES));
        if (rows.size() + printout.repeatedRows(page).size() < static_cast<size_t>(PAGE_LINES)) ++moved;
        // Blank rows at the break: two or more part two pieces.
        size_t blanks = 0;
        for (auto row = rows.rbegin(); row != rows.rend() && blank(*row); ++row) ++blanks;
        for (auto row = nextRows.begin(); row != nextRows.end() && blank(*row); ++row) ++blanks;
        if (blanks >= 2) continue;
        // A star map follows the report before it directly: a piece of its own.
        const auto firstFilled = std::find_if(nextRows.begin(), nextRows.end(), [](std::string_view row) {
            return row.find_first_not_of('\r') != std::string_view::npos;
        });
        if (firstFilled != nextRows.end() && isPrintedMapLine(*firstFilled) && !rows.empty() &&
            !isPrintedMapLine(rows.back())) {
            continue;
        }
        const bool afterRule = blanks == 0 && !rows.empty() && text(rows.back()) == SCOREBOARD_RULE;
        if (!afterRule || printout.repeatedRows(next).empty()) {
            ++inside;
            ADD_FAILURE() << "a piece split between page " << i + 1 << " and " << i + 2 << ": "
                          << (rows.empty() ? std::string() : text(rows.back())) << " | "
                          << (nextRows.empty() ? std::string() : text(nextRows.front()));
        }
    }
    EXPECT_EQ(inside, 0);
    std::printf("%d page breaks within a year, %d of them before a piece that did not fit on the rest of its page\n",
                breaks, moved);
}

}  // namespace
}  // namespace korvane::prnconv

// SPDX-License-Identifier: GPL-3.0-or-later
// The printer file as pages: where pages end, which year each goes out with,
// and the text of the bytes.
#include "prnconv/printout.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "printout/play_by_mail_printout.h"
#include "support/printed_lines.h"

namespace korvane::prnconv {
namespace {

using test::printedLines;

std::string heading(int year) { return test::printedYearHeading(year); }

// A year's printout: its heading, a report line, the end of its scoreboard, the form feed.
std::string year(int number) { return heading(number) + printedLines({"", "", " Bericht " + std::to_string(number)}) + "\f"; }

std::string numbered(int count) {
    std::vector<std::string> texts;
    for (int i = 1; i <= count; ++i) texts.push_back(" Zeile " + std::to_string(i));
    return printedLines(texts);
}

std::string pageText(const Printout& printout, std::size_t index) {
    std::string text;
    for (const std::string_view row : printout.rows(printout.pages()[index])) text += utf8Text(row) + "|";
    return text;
}

// The years of the pages that show something, as "year/game".
std::string yearsOfPages(const Printout& printout) {
    std::string out;
    for (const PrintedPage& page : printout.pages()) {
        if (page.blank) continue;
        if (!out.empty()) out += " ";
        out += std::to_string(page.year) + "/" + std::to_string(page.game);
    }
    return out;
}

TEST(PrintoutPages, EndAtFormFeedsHeadingsAndFullPages) {
    // A form feed ends a page; the line end before it makes no extra line.
    const Printout twoPages(printedLines({" A", " B"}) + "\f" + printedLines({" C"}) + "\f");
    ASSERT_EQ(twoPages.pages().size(), 2u);
    EXPECT_EQ(pageText(twoPages, 0), " A| B|");
    EXPECT_EQ(pageText(twoPages, 1), " C|");
    EXPECT_TRUE(twoPages.pages()[0].formFeed);

    // 66 lines fill a page: line 67 begins the next one, which goes on from it.
    const Printout full(numbered(70) + "\f");
    ASSERT_EQ(full.pages().size(), 2u);
    EXPECT_EQ(full.rows(full.pages()[0]).size(), 66u);
    EXPECT_EQ(pageText(full, 1), " Zeile 67| Zeile 68| Zeile 69| Zeile 70|");
    EXPECT_TRUE(full.pages()[1].continued);
    EXPECT_FALSE(full.pages()[0].formFeed);

    // A star map, 30 lines each with two line ends, fills one page.
    const Printout map(printedLines(std::vector<std::string>(60, std::string(80, '.'))) + "\f");
    EXPECT_EQ(map.pages().size(), 1u);

    // A line wider than 80 columns goes on in the next line of the page.
    const Printout wide(printedLines({std::string(80, 'x') + "yz"}));
    ASSERT_EQ(wide.pages().size(), 1u);
    EXPECT_EQ(pageText(wide, 0), std::string(80, 'x') + "|yz|");

    // A year heading in the middle of a page (the distance table was printed
    // during the turns) begins a page of its own with its three blank lines.
    const Printout table(printedLines({" Entfernungstabelle :"}) + year(4));
    ASSERT_EQ(table.pages().size(), 2u);
    EXPECT_EQ(pageText(table, 0), " Entfernungstabelle :|");
    EXPECT_EQ(pageText(table, 1).substr(0, 10), "||| Jahr: ");
    EXPECT_EQ(table.pages()[0].year, 4);

    // Two form feeds in a row give a blank page; a file ending after its
    // form feed gives no further page.
    const Printout blank(printedLines({" A"}) + "\f\f");
    ASSERT_EQ(blank.pages().size(), 2u);
    EXPECT_TRUE(blank.pages()[1].blank);
}

TEST(PrintoutPages, CoverEveryByteOfTheFileInOrder) {
    const std::string bytes = test::playByMailPrintout(6, 5) + printedLines({" Entfernungstabelle :", " ab"}) + year(7) +
                              numbered(150) + "\f\f" + printedLines({" Rest ohne Seitenvorschub"});
    const Printout printout(bytes);
    std::size_t at = 0;
    for (const PrintedPage& page : printout.pages()) {
        ASSERT_EQ(page.begin, at);
        ASSERT_GE(page.end, page.begin);
        if (!page.blank) {
            EXPECT_LE(printout.rows(page).size(), static_cast<std::size_t>(PAGE_LINES));
        }
        at = page.end;
    }
    EXPECT_EQ(at, bytes.size());
}

// The pages of a file cost a few bytes each, whatever they hold: a file of
// nothing but line ends or form feeds takes little more than its own bytes.
// Each file is read in a child of its own, whose peak memory is its own.
TEST(PrintoutPages, TakeLittleMoreMemoryThanTheFile) {
    constexpr std::size_t SIZE = std::size_t{16} << 20;
    struct Case {
        const char* what;
        std::string unit;
    } cases[] = {
        {"empty lines", "\n"},
        {"empty lines as the game ends them", "\n\r"},
        {"form feeds", "\f"},
        {"blank lines wider than the page", std::string(81, ' ') + "\n"},
    };
    for (const Case& c : cases) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            rusage usage {};
            getrusage(RUSAGE_SELF, &usage);
            const long before = usage.ru_maxrss;
            std::string bytes;
            bytes.reserve(SIZE);
            while (bytes.size() + c.unit.size() <= SIZE) bytes += c.unit;
            const Printout printout(std::move(bytes));
            const PageList pages = printout.allPages();
            getrusage(RUSAGE_SELF, &usage);
            const long usedKiB = usage.ru_maxrss - before;
            // The bytes once, and the pages within as much again.
            const long allowedKiB = static_cast<long>(SIZE / 1024) * 2 + 8 * 1024;
            _exit(!pages.empty() && usedKiB <= allowedKiB ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what;
    }
}

TEST(PrintoutYears, EachPageGoesOutWithItsYear) {
    const std::string map = printedLines({" (01)  (02)"}) + "\f";
    const std::string closing =
        printedLines({"", "", std::string(CLOSING_TEXT_OPENING) + ", 03.08.3", " Ende"}) + "\f";
    struct Case {
        const char* what;
        std::string bytes;
        const char* years;
        int games;
    } cases[] = {
        {"star maps go with the year whose heading follows them", map + year(1) + map + map + year(2),
         "1/0 1/0 2/0 2/0 2/0", 1},
        {"a full page goes on with its year", heading(3) + numbered(80) + "\f" + year(4), "3/0 3/0 4/0", 1},
        {"pages after the last heading go with the last year", year(5) + map, "5/0 5/0", 1},
        {"a closing text goes with the war's last year, the next game's map with its first",
         year(2) + year(3) + closing + map + year(1) + year(2), "2/0 3/0 3/0 1/1 1/1 2/1", 2},
        {"a lower year begins a new game, the same year does not", year(7) + year(8) + year(8) + year(3),
         "7/0 8/0 8/0 3/1", 2},
        {"a file without any heading has no year", map + map, "-1/0 -1/0", 0},
    };
    for (const Case& c : cases) {
        const Printout printout(c.bytes);
        EXPECT_EQ(yearsOfPages(printout), c.years) << c.what;
        EXPECT_EQ(printout.games(), c.games) << c.what;
    }
}

TEST(PrintoutYears, OneYearIsThatYearOfTheLastGame) {
    const Printout printout(year(1) + year(2) + year(3) + year(1) + printedLines({" Karte"}) + "\f" + year(2));
    const PageList second = printout.pagesOfYear(2);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(printout.pages()[second[0]].game, 1);
    EXPECT_EQ(pageText(printout, second[0]), " Karte|");
    EXPECT_TRUE(printout.pagesOfYear(3).empty());
    EXPECT_EQ(printout.firstYearOfLastGame(), 1);
    EXPECT_EQ(printout.lastYearOfLastGame(), 2);
}

TEST(PrintoutYears, AGeneratedGameHasOneYearPerHeadingAndItsMapInTheFirst) {
    const test::PlayByMailGame game = test::playByMailGame(4, 9);
    const Printout printout(game.printout);
    EXPECT_EQ(printout.games(), 1);
    for (int y = 1; y <= 4; ++y) {
        const PageList pages = printout.pagesOfYear(y);
        ASSERT_FALSE(pages.empty()) << y;
        std::string text;
        for (const std::size_t p : pages) text += pageText(printout, p);
        EXPECT_EQ(text.find(YEAR_HEADING_START + std::to_string(y) + " "), text.rfind(YEAR_HEADING_START)) << y;
        EXPECT_NE(text.find(SCOREBOARD_HEADING), std::string::npos) << y;
        EXPECT_EQ(text.find("(01)") != std::string::npos, y == 1) << y;
    }
    EXPECT_FALSE(printout.endsMidway());
}

TEST(PrintoutEnd, AFileCutOffInAPageEndsMidway) {
    const std::string whole = year(1) + year(2);
    EXPECT_FALSE(Printout(whole).endsMidway());
    EXPECT_FALSE(Printout(whole + "\n\r").endsMidway()) << "line ends after the last form feed show nothing";
    EXPECT_TRUE(Printout(whole + heading(3) + printedLines({" Bericht"})).endsMidway());
    EXPECT_TRUE(Printout(whole.substr(0, whole.size() - 1)).endsMidway());
    EXPECT_TRUE(Printout(numbered(66)).endsMidway());
}

TEST(PrintoutBytes, BinaryFilesAreTold) {
    struct Case {
        std::string bytes;
        bool binary;
    } cases[] = {
        {printedLines({" Jahr", " J\x94rg    :   System:  1"}) + "\f", false},
        {printedLines({" \x1b\x01\x02\x03\x04\x05\x06\x07:   System:  1   Anzahl der Werften: 10"}),
         false},  // a name of controls
        {std::string("KORVANE2\0DTA", 12), true},
        {std::string(200, '\x01'), true},
        {"%PDF-1.5\n\x01\x02\x03\x04\x05\x06\x07\x08\x0b\x0e", true},
    };
    for (const Case& c : cases) EXPECT_EQ(looksBinary(c.bytes), c.binary) << c.bytes;
}

TEST(PrintoutBytes, TextIsUtf8WithoutCarriageReturns) {
    EXPECT_EQ(utf8Text("J\x94rg\n\r\x8e\xe1\f"), "Jörg\nÄß\f");
    // Control bytes of a name show as their glyphs and never reach a terminal as controls.
    EXPECT_EQ(utf8Text("\x1b[2J\x07"), "←[2J•");
    EXPECT_EQ(yearOfHeading(test::yearHeadingLine(12) + "\r"), 12);
    // The year word counts round from 65535 to 0.
    EXPECT_EQ(yearOfHeading(test::yearHeadingLine(0)), 0);
    EXPECT_EQ(yearOfHeading(test::yearHeadingLine(65535)), 65535);
    const std::string start = YEAR_HEADING_START;
    const std::string end = YEAR_HEADING_END;
    for (const std::string& notHeading : {start + end, start + "12", start + "-3" + end, start + "65536" + end,
                                          " " + start + "12" + end, start + "1x" + end}) {
        EXPECT_EQ(yearOfHeading(notHeading), -1) << notHeading;
    }
}

}  // namespace
}  // namespace korvane::prnconv

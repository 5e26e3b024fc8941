// SPDX-License-Identifier: GPL-3.0-or-later
// The printout as PDF: its font, its title and running heads, and the same
// bytes for the same printout.
#include "prnconv/printout_pdf.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <unistd.h>
#include <cstdlib>
#include <string>

#include "core/cp437.h"
#include "platform/temp_directory.h"
#include "printout/play_by_mail_printout.h"
#include "prnconv/pdf_document.h"
#include "support/printed_lines.h"

namespace korvane::prnconv {
namespace {

// Tests PDF output at three levels: the font fontconfig finds, the title and running-head strings,
// and whole files. The whole-file test passes a printout through the fixture, which writes it to a
// temporary directory and returns the bytes; plain text searches on those bytes then stand in for
// a PDF parser. Whether a file carries a creation date depends on SOURCE_DATE_EPOCH, which the
// whole process shares, so that variable has to be set or cleared before each write.
std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class PdfFiles : public ::testing::Test {
protected:
    // Commits before reading the file back. The checks are EXPECT because gtest's ASSERT needs a
    // function returning void, so a failed write still goes on to the read.
    std::string write(const Printout& printout, const PageList& pages, bool course,
                      const std::string& name) {
        OutputFile output(dir_ + "/" + name);
        EXPECT_TRUE(output.ok()) << output.error();
        EXPECT_TRUE(writePrintoutPdf(printout, pages, course, output));
        EXPECT_TRUE(output.commit()) << output.error();
        return test::readWholeFile(dir_ + "/" + name);
    }

    // Must stay above dir_: members are initialised in the order of declaration, and dir_ takes
    // its path from this one.
    test::TempDirectory temp_;
    std::string dir_ = temp_.path().string();
};

TEST(PrintoutFont, IsInstalledAndHasEveryGlyphOfTheCodePage) {
    ASSERT_TRUE(printoutFontInstalled());
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(PRINTOUT_FONT));
    // Fontconfig wants both substitutions done on the pattern before it is matched.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    ASSERT_NE(match, nullptr);
    // Points into match, so it is not freed here and is used only before match is destroyed.
    FcCharSet* glyphs = nullptr;
    ASSERT_EQ(FcPatternGetCharSet(match, FC_CHARSET, 0, &glyphs), FcResultMatch);
    for (int code = 1; code < 256; ++code) {
        const char32_t ch = cp437ToUnicode(static_cast<uint8_t>(code));
        EXPECT_TRUE(FcCharSetHasChar(glyphs, ch)) << "code " << code << " U+" << std::hex << static_cast<unsigned>(ch);
    }
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);
}

TEST(PrintoutTitle, NamesTheYearsOfTheLastGame) {
    auto year = [](int n) {
        return "\n\r\n\r\n\r" + test::yearHeadingLine(n) + "\n\r x\n\r\f";
    };
    const Printout oneGame(year(1) + year(2) + year(3));
    EXPECT_EQ(documentTitle(oneGame, oneGame.allPages()), "KORVANE Jahre 1 bis 3");
    EXPECT_EQ(documentTitle(oneGame, oneGame.pagesOfYear(2)), "KORVANE Jahr 2");
    // The drop from year 6 to year 1 starts the second game, and the title's range covers that
    // game alone.
    const Printout twoGames(year(5) + year(6) + year(1) + year(2));
    EXPECT_EQ(documentTitle(twoGames, twoGames.allPages()), "KORVANE 2 Spiele, zuletzt Jahre 1 bis 2");
    const Printout noYear(" (01)\n\r\f");
    EXPECT_EQ(documentTitle(noYear, noYear.allPages()), "KORVANE Druckausgabe");

    // The second argument counts games from 0, so 1 prints as "Spiel 2"; the game is named only
    // when the third is true. A year of -1 leaves the year out, while 0 is a real year.
    EXPECT_EQ(runningHead(12, 0, false, 3, 5), "Jahr 12 · Seite 3 von 5");
    EXPECT_EQ(runningHead(2, 1, true, 30, 31), "Spiel 2 · Jahr 2 · Seite 30 von 31");
    EXPECT_EQ(runningHead(-1, 0, false, 1, 1), "Seite 1 von 1");
    EXPECT_EQ(runningHead(0, 0, false, 1, 1), "Jahr 0 · Seite 1 von 1") << "the year word after 65535";
}

TEST_F(PdfFiles, TheSamePrintoutGivesTheSameBytesWithoutACreationTime) {
    const Printout printout(test::playByMailPrintout(3, 2) + "\f\f");
    unsetenv("SOURCE_DATE_EPOCH");
    const std::string first = write(printout, printout.allPages(), true, "a.pdf");
    const std::string second = write(printout, printout.allPages(), true, "b.pdf");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.find("/CreationDate"), std::string::npos);
    EXPECT_NE(first.find("/Title (KORVANE Jahre 1 bis 3)"), std::string::npos);
    EXPECT_NE(first.find("+DejaVuSansMono"), std::string::npos) << "the font is embedded as a subset";
    // Every page that shows something, the blank one between the form feeds
    // left out, and the course of the game.
    const int pages = pdfPageCount(printout, printout.allPages(), true);
    // The " %" after the word keeps the page tree's "/Type /Pages" out of the count.
    EXPECT_EQ(static_cast<int>(count(first, "/Type /Page %")), pages);
    int shown = 0;
    for (const PrintedPage& page : printout.pages()) shown += page.blank ? 0 : 1;
    EXPECT_EQ(pages, shown + 1);

    // 1700000000 seconds after the start of 1970 is 14 November 2023, 22:13:20 UTC, the date
    // expected below.
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    const std::string dated = write(printout, printout.pagesOfYear(2), true, "c.pdf");
    unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_NE(dated.find("/CreationDate (20231114221320Z)"), std::string::npos);
    EXPECT_EQ(static_cast<int>(count(dated, "/Type /Page %")), 1) << "one year has no course page";
}

}  // namespace
}  // namespace korvane::prnconv

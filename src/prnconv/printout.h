// SPDX-License-Identifier: GPL-3.0-or-later
// The game's printer file read as pages. The game writes a line end as LF
// then CR, ends each year's printout (and every star map and closing text)
// with a form feed, and opens each year with its year heading
// (core/printed_texts.h). A page ends at a form feed, where a year heading
// begins, where a classic printer page of 66 lines is full, or before a
// report, a map or a table that would not fit on the rest of the page but
// fits on a page of its own. Every page knows the year it goes out with
// and the game it belongs to; the pages together cover every byte of
// the file, so that the text of all pages is the text of the file. Pages
// and rows are ranges of the one copy of the file's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::prnconv {

// Lines of a classic printer page, and the columns a line holds before it
// goes on in the next line.
inline constexpr int PAGE_LINES = 66;
inline constexpr int PAGE_COLUMNS = 80;

// A page that shows no scoreboard's or distance table's heading again.
inline constexpr uint32_t NO_REPEATED_HEADING = UINT32_MAX;

// The indices of pages, in the order they are put out.
using PageList = std::vector<uint32_t>;

// A page as a range of the file's bytes: its rows are found again in those
// bytes when they are wanted, so that a page costs the same few bytes
// whatever it holds, and a file of empty lines or form feeds no more than
// its pages. Blank pages that follow one another (form feeds in a row) are
// one page here: nothing of them is drawn, and their text is their bytes.
struct PrintedPage {
    // The bytes of the file this page stands for, form feed included.
    uint32_t begin = 0;
    uint32_t end = 0;
    // The year it goes out with (-1: the file has no year heading at all),
    // and the game of the file it belongs to, counted from 0.
    int32_t year = -1;
    int32_t game = 0;
    // True when no line holds anything but blanks (or there is no line).
    bool blank = true;
    // True when the page ends with its form feed, false when the file ends
    // first, the page was full or a year heading follows.
    bool formFeed = false;
    // True when the page goes on from the page before, which was full.
    bool continued = false;
    // True when the page holds a year heading (then it opens with it, after
    // the heading's blank lines).
    bool heading = false;
    // Where the page goes on with a scoreboard or a distance table begun on
    // the page before: the offset of its heading line and the number of its
    // heading's lines, which the page shows again above its own
    // (NO_REPEATED_HEADING: none).
    uint32_t repeatedHeading = NO_REPEATED_HEADING;
    uint8_t repeatedLines = 0;
};

class Printout {
public:
    // Reads the bytes of a printer file; the bytes are kept, pages refer to them.
    explicit Printout(std::string bytes);

    const std::string& bytes() const { return bytes_; }
    const std::vector<PrintedPage>& pages() const { return pages_; }
    // The rows of a page as the printer puts them on paper: the raw bytes of
    // each (carriage returns still in), a line wider than the page in rows
    // of PAGE_COLUMNS. A page that shows something has at most PAGE_LINES
    // together with its repeatedRows; blank pages kept as one (form feeds in
    // a row) have the rows of all of them, of which nothing is drawn.
    std::vector<std::string_view> rows(const PrintedPage& page) const;
    // The heading's lines of a scoreboard or a distance table that a page
    // shows again above its own rows (none for most pages).
    std::vector<std::string_view> repeatedRows(const PrintedPage& page) const;

    // The number of games in the file (0 when it has no year heading).
    int games() const { return games_; }
    // True when the file ends in the middle of a page: the last page that
    // holds anything has no form feed after it.
    bool endsMidway() const;

    // The indices of the pages of year `year` of the last game.
    PageList pagesOfYear(int year) const;
    // The indices of every page.
    PageList allPages() const;
    // The first and last year of the last game (-1, -1 without any heading).
    int firstYearOfLastGame() const;
    int lastYearOfLastGame() const;

private:
    std::string bytes_;
    std::vector<PrintedPage> pages_;
    int games_ = 0;
};

// A printed line with its carriage returns dropped.
std::string withoutCarriageReturns(std::string_view line);
// The year of a year heading line, YEAR_HEADING_START, the year and
// YEAR_HEADING_END (carriage returns ignored), 0 to 65535 as the game prints
// its year word, or -1 when the line is no year heading.
int yearOfHeading(std::string_view line);

// True when the bytes cannot be a printer file of the game: a zero byte
// (the game prints a name's zero bytes as blanks), or control bytes other
// than the line ends and form feeds in a share that no printout has.
bool looksBinary(std::string_view bytes);

// The characters a line shows: carriage returns dropped, everything else one
// character per byte.
std::size_t shownColumns(std::string_view line);

// The text of printer bytes in UTF-8: code page 437 decoded, carriage
// returns dropped, line feeds and form feeds kept; every other control byte
// (only a name can hold one) becomes the glyph the code page shows for it,
// so that no byte of the file can act on a terminal.
void appendUtf8Text(std::string& out, std::string_view bytes);
std::string utf8Text(std::string_view bytes);

}  // namespace korvane::prnconv

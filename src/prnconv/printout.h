// SPDX-License-Identifier: GPL-3.0-or-later
// The game's printer file read as pages. The game writes a line end as LF
// then CR, ends each year's printout (and every star map and closing text)
// with a form feed, and opens each year with a heading " Jahr: N (...)". A
// page ends at a form feed, where a year heading begins, or where a classic
// printer page of 66 lines is full. Every page knows the year it goes out
// with and the game it belongs to; the pages together cover every byte of
// the file, so that the text of all pages is the text of the file.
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

// A line of the file: its bytes without the LF (carriage returns still in).
struct PrintedLine {
    uint32_t offset = 0;
    uint32_t length = 0;
};

struct PrintedPage {
    // The bytes of the file this page stands for, form feed included.
    std::size_t begin = 0;
    std::size_t end = 0;
    // Its lines: lines[firstLine .. firstLine + lineCount).
    std::size_t firstLine = 0;
    std::size_t lineCount = 0;
    // The year it goes out with (0: the file has no year heading at all),
    // and the game of the file it belongs to, counted from 0.
    int year = 0;
    int game = 0;
    // True when no line holds anything but blanks (or there is no line).
    bool blank = true;
    // True when the page ends with its form feed, false when the file ends
    // first, the page was full or a year heading follows.
    bool formFeed = false;
    // True when the page goes on from the page before, which was full.
    bool continued = false;
};

class Printout {
public:
    // Reads the bytes of a printer file; the bytes are kept, pages and lines
    // refer to them.
    explicit Printout(std::string bytes);

    const std::string& bytes() const { return bytes_; }
    const std::vector<PrintedPage>& pages() const { return pages_; }
    const std::vector<PrintedLine>& lines() const { return lines_; }
    // The raw bytes of one line (carriage returns still in).
    std::string_view line(std::size_t index) const {
        return std::string_view(bytes_).substr(lines_[index].offset, lines_[index].length);
    }

    // The number of games in the file (0 when it has no year heading).
    int games() const { return games_; }
    // True when the file ends in the middle of a page: the last page that
    // holds anything has no form feed after it.
    bool endsMidway() const;

    // The indices of the pages of year `year` of the last game.
    std::vector<std::size_t> pagesOfYear(int year) const;
    // The indices of every page.
    std::vector<std::size_t> allPages() const;
    // The first and last year of the last game (0, 0 without any heading).
    int firstYearOfLastGame() const;
    int lastYearOfLastGame() const;

private:
    std::string bytes_;
    std::vector<PrintedLine> lines_;
    std::vector<PrintedPage> pages_;
    int games_ = 0;
};

// The year of a year heading line " Jahr: N (KORVANE - eine
// Strategiespiel-Simulation)" (carriage returns ignored), or 0 when the line
// is no year heading.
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

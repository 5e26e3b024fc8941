// SPDX-License-Identifier: GPL-3.0-or-later
#include "prnconv/printout.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>

#include "core/cp437.h"
#include "core/printed_texts.h"
#include "core/printer_helpers.h"

namespace korvane::prnconv {

namespace {

// The bytes the game ends its printed lines and pages with.
constexpr char LINE_FEED = static_cast<char>(PRINTER_LINE_FEED);
constexpr char CARRIAGE_RETURN = static_cast<char>(PRINTER_CARRIAGE_RETURN);
constexpr char FORM_FEED = static_cast<char>(PRINTER_FORM_FEED);

constexpr std::string_view HEADING_START = YEAR_HEADING_START;
constexpr std::string_view HEADING_END = YEAR_HEADING_END;
// The first line of every closing text, which follows the last year of a war.
constexpr std::string_view CLOSING_TEXT_START = CLOSING_TEXT_OPENING;

// A line that holds nothing at all: the line ends that part two reports.
// (A star map's line without a system is 80 blanks and stays in its map.)
bool isEmptyLine(std::string_view line) { return line.find_first_not_of('\r') == std::string_view::npos; }

bool isBlankLine(std::string_view line) {
    for (const char c : line) {
        if (c != ' ' && c != CARRIAGE_RETURN) return false;
    }
    return true;
}

// The UTF-8 text of every byte of a printer file.
const std::array<std::string, 256>& utf8OfBytes() {
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> t;
        for (int code = 0; code < 256; ++code) {
            const auto byte = static_cast<uint8_t>(code);
            t[byte] = cp437ToUtf8(std::string_view(reinterpret_cast<const char*>(&byte), 1));
        }
        t[0] = " ";  // never in a printer file: the game prints a name's zero bytes as blanks
        t[static_cast<uint8_t>(LINE_FEED)] = "\n";
        t[static_cast<uint8_t>(FORM_FEED)] = "\f";
        t[static_cast<uint8_t>(CARRIAGE_RETURN)] = "";
        return t;
    }();
    return table;
}

// Where a line stops showing anything: one past its last character other
// than a blank or a carriage return (0 for a blank line).
std::size_t shownEnd(std::string_view line) {
    const auto last = line.find_last_not_of(" \r");
    return last == std::string_view::npos ? 0 : last + 1;
}

// The end of the row that begins at `start` of a line: PAGE_COLUMNS
// characters, carriage returns not counted.
std::size_t rowEnd(std::string_view line, std::size_t start) {
    std::size_t columns = 0;
    std::size_t stop = start;
    while (stop < line.size() && (columns < PAGE_COLUMNS || line[stop] == CARRIAGE_RETURN)) {
        if (line[stop] != CARRIAGE_RETURN) ++columns;
        ++stop;
    }
    return stop;
}

// True when a printed line, carriage returns left out, is the text.
bool isText(std::string_view line, std::string_view text) {
    std::size_t at = 0;
    for (const char c : line) {
        if (c == CARRIAGE_RETURN) continue;
        if (at == text.size() || c != text[at]) return false;
        ++at;
    }
    return at == text.size();
}

// A line of a printed star map: 80 characters in cells of four, each empty,
// the rogue star or a system's number in parentheses. A map follows the
// report before it without an empty line, so a piece begins with it.
bool isMapLine(std::string_view line) {
    char cell[4];
    std::size_t columns = 0;
    for (const char c : line) {
        if (c == CARRIAGE_RETURN) continue;
        if (columns == PAGE_COLUMNS) return false;
        cell[columns % 4] = c;
        if (++columns % 4 != 0) continue;
        const std::string_view shown(cell, 4);
        const bool number = cell[0] == '(' && cell[3] == ')' && std::isdigit(static_cast<unsigned char>(cell[1])) &&
                            std::isdigit(static_cast<unsigned char>(cell[2]));
        if (shown != "    " && shown != "STAR" && !number) return false;
    }
    return columns == PAGE_COLUMNS;
}

// The rows of a line as a printer puts it on paper, one for a blank line,
// one for every PAGE_COLUMNS characters of a longer one; counted no further
// than `most`.
std::size_t rowsOfLine(std::string_view content, std::size_t most) {
    const std::size_t shown = shownEnd(content);
    std::size_t rows = 0;
    std::size_t start = 0;
    do {
        start = rowEnd(content, start);
        ++rows;
    } while (start < shown && rows < most);
    return rows;
}

// The lines of the headings that a page going on with a scoreboard or a
// distance table shows again.
constexpr std::size_t SCOREBOARD_HEADING_ROWS = 3;
constexpr std::size_t DISTANCE_TABLE_HEADING_ROWS = 2;

// Builds the pages line by line. Only the page being built and the last
// three rows of it are kept apart from the pages themselves.
//
// What the game prints as one piece stays on one page: a report, a star
// map, a distance table, a scoreboard (each a run of lines that two empty
// lines in a row, a form feed or a year heading end) begins on a new page
// when it does not fit on the rest of the page but on a page of its own. A
// scoreboard longer than a page breaks only between two powers' blocks, a
// longer distance table where the page is full; the page on which either
// goes on shows its heading again.
class PageBuilder {
public:
    PageBuilder(const std::string& bytes, std::vector<PrintedPage>& pages) : bytes_(bytes), pages_(pages) {}

    void run() {
        const std::size_t size = bytes_.size();
        std::size_t pos = 0;
        while (pos < size) {
            std::size_t end = pos;
            while (end < size && bytes_[end] != LINE_FEED && bytes_[end] != FORM_FEED) ++end;
            const std::string_view content(bytes_.data() + pos, end - pos);
            // A line feed always ends a line; what stands before a form feed
            // or the end of the file is a line only when it shows something.
            if ((end < size && bytes_[end] == LINE_FEED) || !isBlankLine(content)) addLine(pos, content);
            if (end < size && bytes_[end] == FORM_FEED) closePage(end + 1, true, false);
            pos = end + 1;
        }
        if (rowCount_ > 0 || current_.begin < size || pages_.empty()) closePage(size, false, false);
    }

private:
    void addLine(std::size_t offset, std::string_view content) {
        const int year = yearOfHeading(content);
        const bool shows = !isBlankLine(content);
        if (year >= 0) {
            startPageAtHeading(offset);
            repeatedTable_ = NO_REPEATED_HEADING;
        } else if (!isEmptyLine(content)) {
            keepTogether(offset, content, shows);
        }
        emptyRun_ = isEmptyLine(content) ? emptyRun_ + 1 : 0;
        if (!isEmptyLine(content)) lastWasMap_ = isMapLine(content);
        // A line wider than the page goes on in the next line, as a printer writes it.
        const std::size_t shown = shownEnd(content);
        std::size_t start = 0;
        do {
            const std::size_t stop = rowEnd(content, start);
            addRow(offset + start, !isBlankLine(content.substr(start, stop - start)));
            start = stop;
        } while (start < shown);
        if (year >= 0 && !current_.heading) {
            current_.heading = true;
            current_.year = year;
        }
        if (shows) afterRule_ = repeatedTable_ != NO_REPEATED_HEADING && isText(content, SCOREBOARD_RULE);
    }

    // Before a line that is not empty: a piece that begins here and does
    // not fit on the rest of the page begins a new one; so does a block of a
    // scoreboard that does not fit.
    void keepTogether(std::size_t offset, std::string_view content, bool shows) {
        if (current_.blank || emptyRun_ >= 2 || isMapLine(content) != lastWasMap_) {
            const bool scoreboard = isText(content, SCOREBOARD_HEADING);
            const bool distances = isText(content, DISTANCE_TABLE_HEADING);
            repeatedTable_ = NO_REPEATED_HEADING;
            // What must stand on one page: the whole piece; of a scoreboard
            // longer than a page its heading and its first block, of a
            // distance table its heading and first line. (A page that shows
            // nothing yet keeps it whatever its length.)
            if (!current_.blank) {
                std::size_t rows = rowsAhead(offset, 0);
                if (rows > static_cast<std::size_t>(PAGE_LINES)) {
                    if (scoreboard) rows = rowsAhead(offset, 2);
                    if (distances) rows = DISTANCE_TABLE_HEADING_ROWS + 1;
                }
                if (fitsOnAPageButNotHere(rows, 0)) closePage(offset, false, true);
            }
            if (scoreboard || distances) {
                repeatedTable_ = static_cast<uint32_t>(offset);
                headingRows_ = scoreboard ? SCOREBOARD_HEADING_ROWS : DISTANCE_TABLE_HEADING_ROWS;
                blocks_ = scoreboard;
            }
            return;
        }
        if (shows && repeatedTable_ != NO_REPEATED_HEADING && blocks_ && afterRule_ &&
            fitsOnAPageButNotHere(rowsAhead(offset, 1), SCOREBOARD_HEADING_ROWS)) {
            closePage(offset, false, true);
        }
    }

    bool fitsOnAPageButNotHere(std::size_t rows, std::size_t repeatedRows) const {
        const auto page = static_cast<std::size_t>(PAGE_LINES);
        return rowCount_ + rows > page && repeatedRows + rows <= page;
    }

    // The rows of the piece that begins with the line at `pos`, up to its
    // last row that shows something: it ends before two empty lines in a
    // row, at a form feed, before a year heading and at the end of the
    // file; with `rules` above 0, after that many scoreboard rules. A piece
    // longer than a page is counted no further than one row past the page,
    // so that every line is looked at by a few counts at most.
    std::size_t rowsAhead(std::size_t pos, int rules) const {
        constexpr auto MOST = static_cast<std::size_t>(PAGE_LINES) + 1;
        const std::size_t size = bytes_.size();
        std::size_t rows = 0;
        std::size_t shownRows = 0;
        std::size_t emptyRun = 0;
        bool map = false;
        for (bool first = true; pos < size; first = false) {
            std::size_t end = pos;
            while (end < size && bytes_[end] != LINE_FEED && bytes_[end] != FORM_FEED) ++end;
            const std::string_view content(bytes_.data() + pos, end - pos);
            const bool lineFeed = end < size && bytes_[end] == LINE_FEED;
            if (first) map = isMapLine(content);
            if (!first && !isEmptyLine(content) && isMapLine(content) != map) break;
            if (isEmptyLine(content)) {
                if (lineFeed) ++rows;
                if (lineFeed && ++emptyRun >= 2) break;
            } else if (isBlankLine(content)) {
                emptyRun = 0;
                if (lineFeed) rows += rowsOfLine(content, MOST);
            } else {
                if (!first && yearOfHeading(content) >= 0) break;
                emptyRun = 0;
                rows += rowsOfLine(content, MOST);
                shownRows = rows;
                if (rules > 0 && isText(content, SCOREBOARD_RULE) && --rules == 0) break;
            }
            if (!lineFeed || rows >= MOST) break;
            pos = end + 1;
        }
        return std::min(shownRows, MOST);
    }

    void addRow(std::size_t offset, bool shows) {
        if (rowCount_ >= static_cast<std::size_t>(PAGE_LINES)) closePage(offset, false, true);
        ++rowCount_;
        lastRows_[rowCount_ % 3] = offset;
        trailingBlankRows_ = shows ? 0 : trailingBlankRows_ + 1;
        if (shows) current_.blank = false;
    }

    // A year's printout begins on a page of its own: a page that already
    // shows something ends before the heading and the blank lines the
    // heading opens with.
    void startPageAtHeading(std::size_t headingOffset) {
        if (current_.blank) return;
        const std::size_t moved = std::min<std::size_t>({3, trailingBlankRows_, rowCount_});
        const std::size_t boundary = moved > 0 ? lastRows_[(rowCount_ - moved + 1) % 3] : headingOffset;
        closePage(boundary, false, false);
        rowCount_ = moved;
        trailingBlankRows_ = moved;
    }

    void closePage(std::size_t end, bool formFeed, bool full) {
        current_.end = static_cast<uint32_t>(end);
        current_.formFeed = formFeed;
        // Blank pages in a row are kept as one; a page that goes on from a
        // full one stays apart, as it goes out with the page before it.
        PrintedPage* previous = pages_.empty() ? nullptr : &pages_.back();
        if (previous != nullptr && previous->blank && !previous->continued && current_.blank && !current_.continued) {
            previous->end = current_.end;
            previous->formFeed = formFeed;
        } else {
            pages_.push_back(current_);
        }
        current_ = PrintedPage{};
        current_.begin = static_cast<uint32_t>(end);
        current_.continued = full;
        rowCount_ = 0;
        trailingBlankRows_ = 0;
        if (!full) repeatedTable_ = NO_REPEATED_HEADING;
        if (repeatedTable_ != NO_REPEATED_HEADING) {
            current_.repeatedHeading = repeatedTable_;
            current_.repeatedLines = static_cast<uint8_t>(headingRows_);
            rowCount_ = headingRows_;
        }
    }

    const std::string& bytes_;
    std::vector<PrintedPage>& pages_;
    PrintedPage current_;
    std::size_t rowCount_ = 0;
    std::size_t trailingBlankRows_ = 0;
    std::size_t lastRows_[3] = {0, 0, 0};  // the offsets of the last three rows, by row count modulo 3
    // The scoreboard or distance table the page goes on with: the offset of
    // its heading line, the lines of its heading, and whether it breaks only
    // between blocks (a scoreboard).
    uint32_t repeatedTable_ = NO_REPEATED_HEADING;
    std::size_t headingRows_ = 0;
    bool blocks_ = false;
    bool afterRule_ = false;  // the last line that showed something was a scoreboard's rule
    std::size_t emptyRun_ = 0;  // empty lines just before the line being added
    bool lastWasMap_ = false;   // the last line that was not empty was a star map's
};

}  // namespace

std::string withoutCarriageReturns(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (const char c : line) {
        if (c != CARRIAGE_RETURN) out += c;
    }
    return out;
}

int yearOfHeading(std::string_view line) {
    if (line.find(CARRIAGE_RETURN) != std::string_view::npos) {
        const std::string clean = withoutCarriageReturns(line);
        return yearOfHeading(clean);
    }
    if (line.size() <= HEADING_START.size() + HEADING_END.size()) return -1;
    if (line.substr(0, HEADING_START.size()) != HEADING_START) return -1;
    if (line.substr(line.size() - HEADING_END.size()) != HEADING_END) return -1;
    const std::string_view digits =
        line.substr(HEADING_START.size(), line.size() - HEADING_START.size() - HEADING_END.size());
    if (digits.size() > 5) return -1;
    int year = 0;
    const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), year);
    if (error != std::errc() || rest != digits.data() + digits.size() || digits[0] == '-' || year > 65535) return -1;
    return year;
}

bool looksBinary(std::string_view bytes) {
    std::size_t controls = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0) return true;
        if (byte < 32 && c != LINE_FEED && c != CARRIAGE_RETURN && c != FORM_FEED) ++controls;
    }
    // A name of eight control bytes fills a tenth of a scoreboard line at most.
    return controls * 10 > bytes.size() * 3;
}

std::size_t shownColumns(std::string_view line) {
    std::size_t columns = 0;
    for (const char c : line) {
        if (c != CARRIAGE_RETURN) ++columns;
    }
    return columns;
}

void appendUtf8Text(std::string& out, std::string_view bytes) {
    const auto& table = utf8OfBytes();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte < 127) {
            out += c;
        } else {
            out += table[byte];
        }
    }
}

std::string utf8Text(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    appendUtf8Text(out, bytes);
    return out;
}

Printout::Printout(std::string bytes) : bytes_(std::move(bytes)) {
    PageBuilder(bytes_, pages_).run();

    // A year lower than the one before begins a new game.
    int game = -1;
    int previous = 0;
    for (PrintedPage& page : pages_) {
        if (!page.heading) continue;
        if (game < 0 || page.year < previous) ++game;
        previous = page.year;
        page.game = game;
    }
    games_ = game + 1;

    // A page without a heading goes out with the year whose heading follows
    // it (the star maps printed between years), a page that goes on from a
    // full page with that page, and a closing text with the year before it;
    // after the last heading, with the last year. Pages that wait for the
    // heading after them are marked first and given its year afterwards.
    constexpr int32_t WAITING = -2;
    int32_t lastYear = -1;
    int32_t lastGame = 0;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        PrintedPage& page = pages_[i];
        if (page.heading) {
            lastYear = page.year;
            lastGame = page.game;
            continue;
        }
        if (page.continued && i > 0 && pages_[i - 1].year != WAITING) {
            page.year = pages_[i - 1].year;
            page.game = pages_[i - 1].game;
            continue;
        }
        bool closingText = false;
        if (!page.blank && !page.continued && lastYear >= 0) {
            for (const std::string_view text : rows(page)) {
                if (isBlankLine(text)) continue;
                closingText = withoutCarriageReturns(text).rfind(CLOSING_TEXT_START, 0) == 0;
                break;
            }
        }
        if (closingText) {
            page.year = lastYear;
            page.game = lastGame;
            continue;
        }
        page.year = WAITING;
    }
    int32_t nextYear = lastYear;
    int32_t nextGame = lastGame;
    for (auto page = pages_.rbegin(); page != pages_.rend(); ++page) {
        if (page->heading) {
            nextYear = page->year;
            nextGame = page->game;
        } else if (page->year == WAITING) {
            page->year = nextYear;
            page->game = nextGame;
        }
    }
}

std::vector<std::string_view> Printout::repeatedRows(const PrintedPage& page) const {
    std::vector<std::string_view> found;
    if (page.repeatedHeading == NO_REPEATED_HEADING || page.repeatedHeading >= bytes_.size()) return found;
    for (std::size_t pos = page.repeatedHeading; found.size() < page.repeatedLines && pos < bytes_.size();) {
        std::size_t end = pos;
        while (end < bytes_.size() && bytes_[end] != LINE_FEED && bytes_[end] != FORM_FEED) ++end;
        found.push_back(std::string_view(bytes_).substr(pos, end - pos));
        if (end >= bytes_.size() || bytes_[end] == FORM_FEED) break;
        pos = end + 1;
    }
    return found;
}

std::vector<std::string_view> Printout::rows(const PrintedPage& page) const {
    std::vector<std::string_view> found;
    const std::string_view bytes(bytes_);
    const std::size_t to = page.end;
    std::size_t pos = page.begin;
    while (pos < to) {
        std::size_t end = pos;
        while (end < to && bytes[end] != LINE_FEED && bytes[end] != FORM_FEED) ++end;
        const std::string_view content = bytes.substr(pos, end - pos);
        if (end == to && to < bytes.size() && bytes[to] != LINE_FEED && bytes[to] != FORM_FEED) {
            // The line goes on in the next page, which begins with one of
            // its rows: every row up to there is this page's.
            for (std::size_t start = 0; start < content.size(); start = rowEnd(content, start)) {
                found.push_back(content.substr(start, rowEnd(content, start) - start));
            }
            break;
        }
        if ((end < bytes.size() && bytes[end] == LINE_FEED) || !isBlankLine(content)) {
            const std::size_t shown = shownEnd(content);
            std::size_t start = 0;
            do {
                const std::size_t stop = rowEnd(content, start);
                found.push_back(content.substr(start, stop - start));
                start = stop;
            } while (start < shown);
        }
        pos = end + 1;
    }
    return found;
}

bool Printout::endsMidway() const {
    for (auto page = pages_.rbegin(); page != pages_.rend(); ++page) {
        if (!page->blank) return !page->formFeed;
    }
    return false;
}

PageList Printout::pagesOfYear(int year) const {
    PageList chosen;
    if (games_ == 0) return chosen;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].game == games_ - 1 && pages_[i].year == year) chosen.push_back(static_cast<uint32_t>(i));
    }
    return chosen;
}

PageList Printout::allPages() const {
    PageList all(pages_.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint32_t>(i);
    return all;
}

int Printout::firstYearOfLastGame() const {
    for (const PrintedPage& page : pages_) {
        if (games_ > 0 && page.game == games_ - 1 && page.year >= 0) return page.year;
    }
    return -1;
}

int Printout::lastYearOfLastGame() const {
    int last = -1;
    for (const PrintedPage& page : pages_) {
        if (games_ > 0 && page.game == games_ - 1 && page.year > last) last = page.year;
    }
    return last;
}

}  // namespace korvane::prnconv

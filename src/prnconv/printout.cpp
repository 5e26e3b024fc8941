// SPDX-License-Identifier: GPL-3.0-or-later
#include "prnconv/printout.h"

#include <array>
#include <charconv>

#include "core/cp437.h"

namespace korvane::prnconv {

namespace {

constexpr char LINE_FEED = '\n';
constexpr char CARRIAGE_RETURN = '\r';
constexpr char FORM_FEED = '\f';

constexpr std::string_view HEADING_START = " Jahr: ";
constexpr std::string_view HEADING_END = " (KORVANE - eine Strategiespiel-Simulation)";
// The first line of every closing text, which follows the last year of a war.
constexpr std::string_view CLOSING_TEXT_START = " Auszug aus der Enzyklopaedie des bekannten Universums";

bool isBlankLine(std::string_view line) {
    for (const char c : line) {
        if (c != ' ' && c != CARRIAGE_RETURN) return false;
    }
    return true;
}

std::string withoutCarriageReturns(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (const char c : line) {
        if (c != CARRIAGE_RETURN) out += c;
    }
    return out;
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

// Builds the pages line by line.
class PageBuilder {
public:
    PageBuilder(const std::string& bytes, std::vector<PrintedLine>& lines, std::vector<PrintedPage>& pages,
                std::vector<int>& headings)
        : bytes_(bytes), lines_(lines), pages_(pages), headings_(headings) {}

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
        if (current_.lineCount > 0 || current_.begin < size || pages_.empty()) closePage(size, false, false);
    }

private:
    void addLine(std::size_t offset, std::string_view content) {
        const int year = yearOfHeading(content);
        if (year > 0) startPageAtHeading(offset);
        // A line wider than the page goes on in the next line, as a printer writes it.
        std::size_t start = 0;
        do {
            std::size_t columns = 0;
            std::size_t stop = start;
            while (stop < content.size() && (columns < PAGE_COLUMNS || content[stop] == CARRIAGE_RETURN)) {
                if (content[stop] != CARRIAGE_RETURN) ++columns;
                ++stop;
            }
            addRow(offset + start, content.substr(start, stop - start));
            start = stop;
        } while (start < content.size() && !isBlankLine(content.substr(start)));
        if (year > 0 && currentHeading_ == 0) currentHeading_ = year;
    }

    void addRow(std::size_t offset, std::string_view row) {
        if (current_.lineCount >= static_cast<std::size_t>(PAGE_LINES)) closePage(offset, false, true);
        if (current_.lineCount == 0) current_.firstLine = lines_.size();
        lines_.push_back({static_cast<uint32_t>(offset), static_cast<uint32_t>(row.size())});
        ++current_.lineCount;
        if (!isBlankLine(row)) current_.blank = false;
    }

    // A year's printout begins on a page of its own: a page that already
    // shows something ends before the heading and the blank lines the
    // heading opens with.
    void startPageAtHeading(std::size_t headingOffset) {
        if (current_.blank) return;
        std::size_t moved = 0;
        while (moved < 3 && moved < current_.lineCount &&
               isBlankLine(lineAt(current_.firstLine + current_.lineCount - 1 - moved)))
            ++moved;
        const std::size_t firstMoved = current_.firstLine + current_.lineCount - moved;
        const std::size_t boundary = moved > 0 ? lines_[firstMoved].offset : headingOffset;
        current_.lineCount -= moved;
        closePage(boundary, false, false);
        if (moved == 0) return;
        current_.firstLine = firstMoved;
        current_.lineCount = moved;
    }

    std::string_view lineAt(std::size_t index) const {
        return std::string_view(bytes_).substr(lines_[index].offset, lines_[index].length);
    }

    void closePage(std::size_t end, bool formFeed, bool full) {
        current_.end = end;
        current_.formFeed = formFeed;
        pages_.push_back(current_);
        headings_.push_back(currentHeading_);
        current_ = PrintedPage{};
        current_.begin = end;
        current_.firstLine = lines_.size();
        current_.continued = full;
        currentHeading_ = 0;
    }

    const std::string& bytes_;
    std::vector<PrintedLine>& lines_;
    std::vector<PrintedPage>& pages_;
    std::vector<int>& headings_;
    PrintedPage current_;
    int currentHeading_ = 0;
};

}  // namespace

int yearOfHeading(std::string_view line) {
    if (line.find(CARRIAGE_RETURN) != std::string_view::npos) {
        const std::string clean = withoutCarriageReturns(line);
        return yearOfHeading(clean);
    }
    if (line.size() <= HEADING_START.size() + HEADING_END.size()) return 0;
    if (line.substr(0, HEADING_START.size()) != HEADING_START) return 0;
    if (line.substr(line.size() - HEADING_END.size()) != HEADING_END) return 0;
    const std::string_view digits =
        line.substr(HEADING_START.size(), line.size() - HEADING_START.size() - HEADING_END.size());
    if (digits.size() > 5) return 0;
    int year = 0;
    const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), year);
    if (error != std::errc() || rest != digits.data() + digits.size() || digits[0] == '-' || year <= 0) return 0;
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
    std::vector<int> headings;
    PageBuilder(bytes_, lines_, pages_, headings).run();

    // A year lower than the one before begins a new game.
    int game = -1;
    int previous = 0;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (headings[i] == 0) continue;
        if (game < 0 || headings[i] < previous) ++game;
        previous = headings[i];
        pages_[i].year = headings[i];
        pages_[i].game = game;
    }
    games_ = game + 1;

    // A page without a heading goes out with the year whose heading follows
    // it (the star maps printed between years), a page that goes on from a
    // full page with that page, and a closing text with the year before it;
    // after the last heading, with the last year.
    std::vector<std::size_t> waiting;
    std::vector<bool> isWaiting(pages_.size(), false);
    int lastYear = 0;
    int lastGame = 0;
    bool seenHeading = false;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        PrintedPage& page = pages_[i];
        if (headings[i] > 0) {
            for (const std::size_t w : waiting) {
                pages_[w].year = page.year;
                pages_[w].game = page.game;
                isWaiting[w] = false;
            }
            waiting.clear();
            lastYear = page.year;
            lastGame = page.game;
            seenHeading = true;
            continue;
        }
        if (page.continued && i > 0 && !isWaiting[i - 1]) {
            page.year = pages_[i - 1].year;
            page.game = pages_[i - 1].game;
            continue;
        }
        bool closingText = false;
        for (std::size_t k = 0; k < page.lineCount; ++k) {
            const std::string_view text = line(page.firstLine + k);
            if (isBlankLine(text)) continue;
            closingText = withoutCarriageReturns(text).rfind(CLOSING_TEXT_START, 0) == 0;
            break;
        }
        if (closingText && seenHeading && !page.continued) {
            page.year = lastYear;
            page.game = lastGame;
            continue;
        }
        waiting.push_back(i);
        isWaiting[i] = true;
    }
    for (const std::size_t w : waiting) {
        pages_[w].year = lastYear;
        pages_[w].game = lastGame;
    }
}

bool Printout::endsMidway() const {
    for (auto page = pages_.rbegin(); page != pages_.rend(); ++page) {
        if (!page->blank) return !page->formFeed;
    }
    return false;
}

std::vector<std::size_t> Printout::pagesOfYear(int year) const {
    std::vector<std::size_t> chosen;
    if (games_ == 0) return chosen;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].game == games_ - 1 && pages_[i].year == year) chosen.push_back(i);
    }
    return chosen;
}

std::vector<std::size_t> Printout::allPages() const {
    std::vector<std::size_t> all(pages_.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    return all;
}

int Printout::firstYearOfLastGame() const {
    for (const PrintedPage& page : pages_) {
        if (games_ > 0 && page.game == games_ - 1 && page.year > 0) return page.year;
    }
    return 0;
}

int Printout::lastYearOfLastGame() const {
    int last = 0;
    for (const PrintedPage& page : pages_) {
        if (games_ > 0 && page.game == games_ - 1 && page.year > last) last = page.year;
    }
    return last;
}

}  // namespace korvane::prnconv

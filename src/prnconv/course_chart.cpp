// SPDX-License-Identifier: GPL-3.0-or-later
#include "prnconv/course_chart.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <string_view>

#include "core/printed_texts.h"
#include "core/printer_helpers.h"

namespace korvane::prnconv {

namespace {

// The scoreboard's lines as the game prints them.
constexpr std::string_view BOARD_HEADING = SCOREBOARD_HEADING;
constexpr std::string_view BOARD_UNDERLINE = SCOREBOARD_UNDERLINE;
constexpr std::string_view BOARD_RULE = SCOREBOARD_RULE;
constexpr std::string_view SYSTEM_FIELD = SCOREBOARD_SYSTEM_FIELD;
constexpr std::string_view SHIPS_FIELD = SCOREBOARD_SHIPS_FIELD;
constexpr std::string_view NO_BASE = SCOREBOARD_NO_BASE;
// The width of the name field in bytes. Every character is one byte in code page 437, so it is the
// width in columns too.
constexpr std::size_t NAME_BYTES = PRINTED_NAME_WIDTH;

// One power's block of a scoreboard.
struct Block {
    // Kept in the printer's code page while the board is read; readCourseOfGame turns it into
    // UTF-8.
    std::string name;  // code page 437, trailing blanks cut
    bool shipsHidden = false;
    // The number of system lines counted in the block.
    int systems = 0;
    // The sum over the lines with a readable number; it means nothing once shipsHidden is set.
    int ships = 0;
};

// A field of blanks only gives an empty name. Leading blanks stay, as they belong to the name as
// printed.
std::string trimmedName(std::string_view name) {
    const auto last = name.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(name.substr(0, last + 1));
}

// Reads the scoreboards line by line; the last board of a year counts.
class BoardReader {
public:
    // Works as a small state machine: a heading starts a board, system lines or a line without a
    // base fill the current block, a rule stores it, and any other line ends the board. Lines
    // outside a board are ignored, so whole pages can be passed in. The lines have to come in
    // printed order.
    void take(int year, std::string_view raw) {
        const std::string line = withoutCarriageReturns(raw);
        if (line == BOARD_HEADING) {
            reading_ = true;
            year_ = year;
            // A second board of the same year starts from nothing and so replaces the first, even
            // if it is then cut short.
            boards_[year].clear();
            block_ = Block{};
            inBlock_ = false;
            return;
        }
        if (!reading_) return;
        // A board never runs on into another year; the rest is ignored until the next heading.
        if (year != year_) {
            reading_ = false;
            return;
        }
        if (line == BOARD_UNDERLINE) return;
        if (line == BOARD_RULE) {
            // A block is stored only when its closing rule arrives, so one cut off at the end of
            // the file is left out rather than counted too low. A rule with no block before it
            // stores nothing.
            if (inBlock_) boards_[year_].push_back(block_);
            block_ = Block{};
            inBlock_ = false;
            return;
        }
        // The line is a blank, the name field, then the system field. The length is tested first
        // so that substr stays within the line and something follows the field.
        if (line.size() > 1 + NAME_BYTES + SYSTEM_FIELD.size() && line[0] == ' ' &&
            std::string_view(line).substr(1 + NAME_BYTES, SYSTEM_FIELD.size()) == SYSTEM_FIELD) {
            // The name is taken from the first line of the block only; the further lines just add
            // their systems and ships.
            if (!inBlock_) block_.name = trimmedName(std::string_view(line).substr(1, NAME_BYTES));
            inBlock_ = true;
            ++block_.systems;
            const auto field = line.find(SHIPS_FIELD);
            // The system is counted already; without a ships field it adds no ships and does not
            // mark them as hidden.
            if (field == std::string::npos) return;
            std::string_view value = std::string_view(line).substr(field + SHIPS_FIELD.size());
            // from_chars does not skip blanks. If nothing but blanks follow, find_first_not_of
            // gives npos and min cuts the value to empty instead of past its end.
            value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
            int ships = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), ships);
            if (error == std::errc() && end != value.data()) {
                block_.ships += ships;
            } else {
                // No number stands there, so the ships of the whole block count as hidden, even if
                // other lines had one. A field "  12" adds 12.
                block_.shipsHidden = true;
            }
            return;
        }
        // The text is compared at the end of the line, and what stands between the leading blank
        // and it is the name. The block keeps 0 systems and 0 ships, so the power is on the board
        // with a value of 0 and is not taken for missing.
        if (line.size() > NO_BASE.size() + 1 && line[0] == ' ' &&
            line.compare(line.size() - NO_BASE.size(), NO_BASE.size(), NO_BASE) == 0) {
            block_ = Block{};
            block_.name = trimmedName(std::string_view(line).substr(1, line.size() - 1 - NO_BASE.size()));
            inBlock_ = true;
            return;
        }
        reading_ = false;  // the board has ended
    }

    // The map is sorted by year, which is what makes CourseOfGame::years ascending. A year whose
    // board held only a heading is in it with an empty list.
    const std::map<int, std::vector<Block>>& boards() const { return boards_; }

private:
    std::map<int, std::vector<Block>> boards_;
    Block block_;
    bool inBlock_ = false;
    bool reading_ = false;
    int year_ = 0;
};

struct LineStyle {
    double red, green, blue;
    // Lengths of strokes and gaps in turn; only the first dashCount are used, and a count of 0
    // draws a solid line.
    std::array<double, 6> dashes;
    int dashCount;
};

// Colours that stay apart for most eyes, and a dash pattern of their own
// each, so that a black-and-white print still tells the lines apart.
constexpr std::array<LineStyle, 11> STYLES = {{
    {0.00, 0.00, 0.00, {}, 0},
    {0.00, 0.45, 0.70, {6, 3}, 2},
    {0.84, 0.37, 0.00, {1.5, 2.5}, 2},
    {0.00, 0.62, 0.45, {7, 2, 1.5, 2}, 4},
    {0.60, 0.20, 0.60, {12, 3}, 2},
    {0.90, 0.62, 0.00, {3, 2}, 2},
    {0.34, 0.70, 0.91, {6, 2, 1.5, 2, 1.5, 2}, 6},
    {0.80, 0.10, 0.10, {12, 3, 3, 3}, 4},
    {0.55, 0.35, 0.15, {1.5, 1.5}, 2},
    {0.45, 0.45, 0.45, {9, 2, 1.5, 2, 1.5, 2}, 6},
    {0.45, 0.50, 0.00, {4, 4}, 2},
}};

void applyStyle(cairo_t* cr, std::size_t index) {
    // After eleven series the styles start again. The twelfth is black and solid like the first,
    // but thinner, since only index 0 gets the width 1.6.
    const LineStyle& style = STYLES[index % STYLES.size()];
    cairo_set_source_rgb(cr, style.red, style.green, style.blue);
    cairo_set_line_width(cr, index == 0 ? 1.6 : 1.2);
    cairo_set_dash(cr, style.dashes.data(), style.dashCount, 0);
}

// A step of 1, 2 or 5 times a power of ten that cuts 0..top into about `parts`.
int niceStep(int top, int parts) {
    // At least 1, so that the step is never 0: the loops over grid lines and years add it and
    // would not end. For top 37 and 5 parts raw is 7.4, the magnitude 1 and the step 10; for top
    // 120 raw is 24, the magnitude 10 and the step 50.
    const double raw = std::max(1.0, static_cast<double>(top) / parts);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * magnitude >= raw) return static_cast<int>(factor * magnitude);
    }
    // Reached only if rounding in the logarithm made the magnitude too small for the factors
    // above.
    return static_cast<int>(10 * magnitude);
}

// align is the share of the text's width that lies left of x: 0 starts the text at x, 0.5 centres
// it, 1 ends it there. y is the baseline.
void showText(cairo_t* cr, double x, double y, const std::string& text, double align) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, x - align * extents.x_advance, y);
    cairo_show_text(cr, text.c_str());
}

// The plotting area alone; the caption stands above it, and year numbers and legend hang below it,
// so the space around it has to be left free.
struct Frame {
    double left, top, width, height;
};

// One line chart with its caption and its legend; values(series) gives the
// line of a series, or nullptr for a series that has none in this chart.
template <typename Values>
void drawChart(cairo_t* cr, const CourseOfGame& course, const Frame& frame, const std::string& caption, Values values) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_font_size(cr, 10.0);
    showText(cr, frame.left, frame.top - 10.0, caption, 0.0);

    // Starting at 1 keeps the scale from dividing by zero when all values are 0. NOT_PRINTED is -1
    // and so never raises the maximum.
    int top = 1;
    for (const CourseSeries& series : course.series) {
        if (const std::vector<int>* line = values(series)) {
            for (const int v : *line) top = std::max(top, v);
        }
    }
    const int yStep = niceStep(top, 5);
    // Rounded up to a whole number of steps, so that the last grid line falls on the upper edge: a
    // maximum of 37 with step 10 gives 40.
    top = (top + yStep - 1) / yStep * yStep;
    // There must be at least one year; drawCourseOfGame returns before this when there is none.
    const int firstYear = course.years.front();
    const int lastYear = course.years.back();
    // With a single year the span would be 0; as 1 it puts that year at the left edge without a
    // division by zero.
    const double span = std::max(1, lastYear - firstYear);
    auto xOf = [&](int year) { return frame.left + (year - firstYear) / span * frame.width; };
    // Cairo's y grows downwards, so the value is taken off the lower edge.
    auto yOf = [&](int value) { return frame.top + frame.height - static_cast<double>(value) / top * frame.height; };

    // Grid, axes and their numbers.
    cairo_set_font_size(cr, 7.0);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int v = 0; v <= top; v += yStep) {
        cairo_set_source_rgb(cr, 0.82, 0.82, 0.82);
        cairo_set_line_width(cr, 0.4);
        cairo_move_to(cr, frame.left, yOf(v));
        cairo_line_to(cr, frame.left + frame.width, yOf(v));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        showText(cr, frame.left - 4.0, yOf(v) + 2.5, std::to_string(v), 1.0);
    }
    // The first year and the round years after it that are not too close to it.
    const int xStep = niceStep(lastYear - firstYear, 10);
    std::vector<int> ticks{firstYear};
    // For the years 3 to 47 the step is 5. The first round year is 5, only 2 after the start and
    // less than half a step, so it is dropped; the ticks are 3, 10, 15 and so on to 45.
    for (int year = (firstYear / xStep + 1) * xStep; year <= lastYear; year += xStep) {
        if (2 * (year - firstYear) >= xStep) ticks.push_back(year);
    }
    for (const int year : ticks) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 0.6);
        cairo_move_to(cr, xOf(year), frame.top + frame.height);
        cairo_line_to(cr, xOf(year), frame.top + frame.height + 3.0);
        cairo_stroke(cr);
        showText(cr, xOf(year), frame.top + frame.height + 11.0, std::to_string(year), 0.5);
    }
    showText(cr, frame.left + frame.width, frame.top + frame.height + 21.0, "Jahr", 1.0);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 0.8);
    // Drawn after the grid, so that the black frame covers the grey lines on its edges.
    cairo_rectangle(cr, frame.left, frame.top, frame.width, frame.height);
    cairo_stroke(cr);

    // The lines, broken where a power has no value.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (std::size_t s = 0; s < course.series.size(); ++s) {
        const std::vector<int>* line = values(course.series[s]);
        if (line == nullptr) continue;
        applyStyle(cr, s);
        std::size_t run = 0;
        // Goes one past the last value: that extra round counts as absent and strokes a line that
        // reaches the last year.
        for (std::size_t i = 0; i <= line->size(); ++i) {
            const bool present = i < line->size() && (*line)[i] != NOT_PRINTED;
            if (present) {
                const double x = xOf(course.years[i]);
                const double y = yOf((*line)[i]);
                if (run == 0) {
                    cairo_move_to(cr, x, y);
                } else {
                    cairo_line_to(cr, x, y);
                }
                ++run;
                continue;
            }
            if (run == 1) {
                // A single year: a short stroke, so that it shows.
                double x = 0;
                double y = 0;
                // A run of one has only a move_to behind it and would leave no line. Its point is
                // still the current point, and the stroke is laid 2 to each side of it.
                cairo_get_current_point(cr, &x, &y);
                cairo_move_to(cr, x - 2.0, y);
                cairo_line_to(cr, x + 2.0, y);
            }
            if (run > 0) cairo_stroke(cr);
            run = 0;
        }
    }
    cairo_set_dash(cr, nullptr, 0, 0);

    // The legend: a piece of each line and the power's name, three to a row.
    cairo_set_font_size(cr, 8.0);
    // Counts only the series drawn, so the legend has no gaps, while the style goes by s and
    // matches the line in the chart. Entry 4 stands in the second column of the second row, 48
    // below the frame.
    int entry = 0;
    for (std::size_t s = 0; s < course.series.size(); ++s) {
        if (values(course.series[s]) == nullptr) continue;
        const double x = frame.left + (entry % 3) * (frame.width / 3.0);
        const double y = frame.top + frame.height + 36.0 + (entry / 3) * 12.0;
        applyStyle(cr, s);
        cairo_move_to(cr, x, y - 3.0);
        cairo_line_to(cr, x + 30.0, y - 3.0);
        cairo_stroke(cr);
        // The dashes are reset for each entry, so that the pattern does not stay set while the
        // name is shown.
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_set_source_rgb(cr, 0, 0, 0);
        showText(cr, x + 36.0, y, course.series[s].name, 0.0);
        ++entry;
    }
}

}  // namespace

// The last game is the highest game number among the given pages that belong to a year, so pages
// of one chosen year give the game of that year. Without such a page the course is empty, and
// drawCourseOfGame then draws nothing.
CourseOfGame readCourseOfGame(const Printout& printout, const PageList& pages) {
    int lastGame = -1;
    for (const std::size_t index : pages) {
        if (printout.pages()[index].year >= 0) lastGame = std::max(lastGame, printout.pages()[index].game);
    }
    CourseOfGame course;
    if (lastGame < 0) return course;

    BoardReader reader;
    for (const std::size_t index : pages) {
        const PrintedPage& page = printout.pages()[index];
        if (page.game != lastGame || page.year < 0) continue;
        // One reader goes through all pages in order, so a board can run on to the next page of
        // its year if no other line comes between.
        for (const std::string_view row : printout.rows(page)) reader.take(page.year, row);
    }

    // One series per power, by name; a name that two powers share gets its
    // place in the board added.
    std::map<std::string, std::size_t> seriesOf;
    // Runs parallel to course.series: whether the power stood on the board handled last. It must
    // grow whenever a series is added.
    std::vector<bool> printedLast;
    for (const auto& [year, board] : reader.boards()) {
        // A year without a stored block gets no column, so the powers do not count as missing in
        // it.
        if (board.empty()) continue;
        const std::size_t column = course.years.size();
        course.years.push_back(year);
        // A power missing from the board is gone: its line goes down to 0 in
        // the year it is missing first and ends there.
        for (std::size_t s = 0; s < course.series.size(); ++s) {
            CourseSeries& series = course.series[s];
            // Every known series first gets a value for the new column, which the loop over the
            // board overwrites if the power is there. A power with 4 systems that is then missing
            // for two boards reads 4, 0, NOT_PRINTED.
            series.systems.push_back(printedLast[s] ? 0 : NOT_PRINTED);
            series.ships.push_back(printedLast[s] && !series.shipsHidden ? 0 : NOT_PRINTED);
            printedLast[s] = false;
        }
        std::map<std::string, int> seen;
        for (const Block& block : board) {
            std::string key = utf8Text(block.name);
            // The second "ANNA" on a board becomes "ANNA (2)". The number goes by the order on the
            // board, so the two stay apart over the years only while that order holds.
            if (++seen[key] > 1) key += " (" + std::to_string(seen[key]) + ")";
            auto found = seriesOf.find(key);
            if (found == seriesOf.end()) {
                CourseSeries series;
                series.name = key;
                // Filled up to and including this column, so that every series is as long as
                // course.years; drawChart uses one index for both.
                series.systems.assign(column + 1, NOT_PRINTED);
                series.ships.assign(column + 1, NOT_PRINTED);
                course.series.push_back(series);
                printedLast.push_back(false);
                found = seriesOf.emplace(key, course.series.size() - 1).first;
            }
            CourseSeries& series = course.series[found->second];
            // Hidden in one year means hidden for good: the chart of ships then leaves out the
            // whole series, including years with a number.
            series.shipsHidden = series.shipsHidden || block.shipsHidden;
            series.systems[column] = block.systems;
            series.ships[column] = block.shipsHidden ? NOT_PRINTED : block.ships;
            printedLast[found->second] = true;
        }
    }
    return course;
}

void drawCourseOfGame(cairo_t* cr, const CourseOfGame& course) {
    if (course.years.empty()) return;
    // Colour, font size, dashes and line join are changed below; restore gives them back to the
    // caller as they were.
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_font_size(cr, 16.0);
    showText(cr, 70.0, 84.0, "Spielverlauf", 0.0);
    const Frame systems{70.0, 130.0, 470.0, 220.0};
    drawChart(cr, course, systems, "Systeme im Besitz", [](const CourseSeries& series) { return &series.systems; });
    // The first chart ends at 350 and its legend starts at 386. Eleven powers take four rows, down
    // to 422, which stays clear of this chart's caption at 460.
    const Frame ships{70.0, 470.0, 470.0, 220.0};
    // A series with hidden ships gives nullptr and so gets neither a line nor a legend entry here,
    // while the others keep the style they have in the first chart.
    drawChart(cr, course, ships, "Raumschiffe in eigenen Systemen",
              [](const CourseSeries& series) { return series.shipsHidden ? nullptr : &series.ships; });
    cairo_restore(cr);
}

}  // namespace korvane::prnconv

// SPDX-License-Identifier: GPL-3.0-or-later
#include "prnconv/printout_pdf.h"

#include <algorithm>
#include <set>

#include "prnconv/course_chart.h"
#include "prnconv/pdf_document.h"

namespace korvane::prnconv {

namespace {

// Draws chosen printout pages onto PDF pages through one cairo context, with a running head on
// each. writePrintoutPdf first counts the pages it will draw, because each head names the total,
// then draws the non-blank ones in list order and the chart page last. drawHead and drawLines
// share the context, and each sets the font size it needs. pdfPageCount makes the same count
// without drawing, so a change to what counts as a page belongs in both.
struct GameYears {
    int first = 0;
    int last = 0;
};

std::string yearsText(int first, int last) {
    if (first == last) return "Jahr " + std::to_string(first);
    return "Jahre " + std::to_string(first) + " bis " + std::to_string(last);
}

// The years of every game among the pages, by game.
std::vector<GameYears> yearsByGame(const Printout& printout, const PageList& pages) {
    std::vector<GameYears> games;
    int currentGame = -1;
    for (const std::size_t index : pages) {
        const PrintedPage& page = printout.pages()[index];
        if (page.year < 0) continue;
        // A new entry opens when the game differs from that of the dated page before, so a game's
        // pages must stand together: games 0, 0, 1 give two entries, but 0, 1, 0 would give three.
        // The start value -1 makes the first dated page open one, so that back() below has an
        // entry.
        if (page.game != currentGame) {
            games.push_back({page.year, page.year});
            currentGame = page.game;
        }
        games.back().first = std::min(games.back().first, page.year);
        games.back().last = std::max(games.back().last, page.year);
    }
    return games;
}

bool severalGames(const Printout& printout, const PageList& pages) {
    std::set<int> games;
    for (const std::size_t index : pages) {
        if (printout.pages()[index].year >= 0) games.insert(printout.pages()[index].game);
    }
    return games.size() > 1;
}

void drawHead(cairo_t* cr, const std::string& left, const std::string& right) {
    cairo_set_font_size(cr, HEAD_SIZE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, LEFT_MARGIN, HEAD_BASELINE);
    cairo_show_text(cr, left.c_str());
    cairo_text_extents_t extents;
    cairo_text_extents(cr, right.c_str(), &extents);
    // 80 columns of 10 points times 0.6020508 are about 481.6 points, which puts the edge near
    // 538.3. The right text is measured after the head's size is set, since its advance depends on
    // that size.
    const double rightEdge = LEFT_MARGIN + PAGE_COLUMNS * TEXT_SIZE * 0.6020508;
    cairo_move_to(cr, rightEdge - extents.x_advance, HEAD_BASELINE);
    cairo_show_text(cr, right.c_str());
    cairo_set_line_width(cr, 0.4);
    cairo_move_to(cr, LEFT_MARGIN, HEAD_BASELINE + 4.0);
    cairo_line_to(cr, rightEdge, HEAD_BASELINE + 4.0);
    cairo_stroke(cr);
}

void drawLines(cairo_t* cr, const Printout& printout, const PrintedPage& page) {
    // Needed on every page, because drawHead has just left the smaller HEAD_SIZE in the context.
    cairo_set_font_size(cr, TEXT_SIZE);
    std::string text;
    // A page that goes on with a scoreboard shows its heading first.
    std::vector<std::string_view> rows = printout.repeatedRows(page);
    const std::vector<std::string_view> own = printout.rows(page);
    rows.insert(rows.end(), own.begin(), own.end());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::string_view line = rows[row];
        // A blank row is skipped but still counted, so later lines keep their place: row 2 stands
        // at 64 + 2 * 11 = 86 points.
        if (line.find_first_not_of(" \r") == std::string_view::npos) continue;
        text.clear();
        appendUtf8Text(text, line);
        cairo_move_to(cr, LEFT_MARGIN, FIRST_BASELINE + static_cast<double>(row) * LINE_HEIGHT);
        cairo_show_text(cr, text.c_str());
    }
}

}  // namespace

std::string documentTitle(const Printout& printout, const PageList& pages) {
    const std::vector<GameYears> games = yearsByGame(printout, pages);
    if (games.empty()) return "KORVANE Druckausgabe";
    const std::string years = yearsText(games.back().first, games.back().last);
    if (games.size() == 1) return "KORVANE " + years;
    return "KORVANE " + std::to_string(games.size()) + " Spiele, zuletzt " + years;
}

std::string runningHead(int year, int game, bool several, int page, int pageCount) {
    std::string head;
    if (year >= 0) {
        if (several) head += "Spiel " + std::to_string(game + 1) + " · ";
        head += "Jahr " + std::to_string(year) + " · ";
    }
    head += "Seite " + std::to_string(page) + " von " + std::to_string(pageCount);
    return head;
}

int pdfPageCount(const Printout& printout, const PageList& pages, bool courseOfGame) {
    int count = 0;
    for (const std::size_t index : pages) {
        if (!printout.pages()[index].blank) ++count;
    }
    if (courseOfGame && readCourseOfGame(printout, pages).years.size() >= 2) ++count;
    return count;
}

bool writePrintoutPdf(const Printout& printout, const PageList& pages, bool courseOfGame,
                      OutputFile& output) {
    CourseOfGame course;
    if (courseOfGame) course = readCourseOfGame(printout, pages);
    // With fewer than two years there is no chart; this also guarantees the front() and back()
    // used for its head.
    const bool withCourse = course.years.size() >= 2;
    int pageCount = withCourse ? 1 : 0;
    for (const std::size_t index : pages) {
        if (!printout.pages()[index].blank) ++pageCount;
    }
    const bool several = severalGames(printout, pages);

    PdfDocument document(output, documentTitle(printout, pages));
    cairo_t* cr = document.context();
    int number = 0;
    for (const std::size_t index : pages) {
        const PrintedPage& page = printout.pages()[index];
        if (page.blank) continue;
        ++number;
        drawHead(cr, "KORVANE", runningHead(page.year, page.game, several, number, pageCount));
        drawLines(cr, printout, page);
        // Called only between pages: three printed pages and a chart make pageCount 4, so the
        // chart starts on a fresh page after the third; without a chart nothing follows the third.
        if (number < pageCount) document.showPage();
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS || !output.ok()) break;
    }
    if (withCourse && output.ok()) {
        ++number;
        const std::string years = "Spielverlauf, " + yearsText(course.years.front(), course.years.back());
        drawHead(cr, "KORVANE", years + " · Seite " + std::to_string(number) + " von " + std::to_string(pageCount));
        drawCourseOfGame(cr, course);
    }
    // Also reached after a failed page ended the loop, so the document is finished on every path.
    return document.finish();
}

}  // namespace korvane::prnconv

// SPDX-License-Identifier: GPL-3.0-or-later
#include "prnconv/order_sheet_tables.h"

#include <algorithm>
#include <cstdio>

#include "core/cp437.h"
#include "core/star_grid.h"
#include "core/travel.h"
#include "core/years.h"
#include "prnconv/pdf_document.h"
#include "prnconv/sheet_drawing.h"

namespace korvane::prnconv {
namespace {

// Builds the tables that follow the first page of an order sheet and breaks them into pages.
// orderSheetTables turns the game state into lines of text; the TableLayout constructor walks
// these lines once and notes for each page which range of which table stands on it. contents and
// drawPage only read these notes. The constructor adds up the same heights that drawPage later
// moves down by, so a change to one has to be made in the other, or lines run past the bottom
// margin.
constexpr double kMargin = 36;
// The 30 points under the margin hold the running head, whose baseline lies at 10 and whose rule
// lies at 14.
constexpr double kTop = kMargin + 30;
constexpr double kBottom = A4_HEIGHT - kMargin;
constexpr double kType = 7;
constexpr double kLine = 8.4;
constexpr double kTitleType = 9;
constexpr double kTitle = 16;
constexpr double kGap = 10;
// The travel times of this many systems stand side by side in a block.
constexpr int kTargetsPerBlock = 30;
// The scoreboard's rows and columns, as the game's screen sets them.
constexpr int kBoardRows = 24;
constexpr int kBoardColumns = 4;
// A character of code page 437, so it goes into the row before cp437ToUtf8 converts the whole.
constexpr uint8_t kFullBlock = 219;

// The fleet questions of the arrivals: attack or retreat, and to where.
SheetTable arrivalAnswers(const GameState& state, PlayerId player) {
    const int32_t next = shownYear(yearsAfter(state.year, 1));
    SheetTable table{format("Antworten bei der Ankunft Ihrer Flotten im Jahr %d", next), {}, "Ankunft"};
    table.lines.push_back({"Erreicht eine Ihrer Flotten ein fremdes System, fragt das Spiel, ob Sie wirklich angreifen", false, ""});
    table.lines.push_back({"(J/N); ohne Angriff, wohin der Rückzug geht: in eines Ihrer Systeme.", false, ""});
    for (const FleetMovement& fleet : state.fleets) {
        // Keeps the fleets due by the coming year: in year 10 an arrival in 11 is 1 year off and
        // is listed, one in 12 is 2 off and is not.
        if (fleet.active == 0 || fleet.owner != player || yearsBetween(state.year, fleet.arrivalYear) > 1) continue;
        // Has to come before systemAt, which is asked only for numbers the game has.
        if (fleet.target < 1 || fleet.target > lastSystem(state)) continue;
        const PlayerId owner = systemAt(state, fleet.target).owner;
        if (owner == player) continue;  // it reinforces its own system: nothing is asked
        const std::string name = nameOf(state, owner);
        table.lines.push_back({format("Flotte nach System %2d, %4d Raumschiffe (jetzt %-8s)   angreifen: J / N   "
                                      "Rückzug nach System: ____",
                                      fleet.target, fleet.ships, name.c_str()),
                               false, ""});
    }
    // Fleets the player is yet to order are not in the state but can raise the same question this
    // turn, so they get blank lines to fill in.
    table.lines.push_back({"Neue Flotten mit einem Jahr Reisezeit kommen im selben Jahr an:", false, ""});
    for (int i = 0; i < 3; ++i) {
        table.lines.push_back(
            {"Befehl Nr. ____ nach System ____                   angreifen: J / N   Rückzug nach System: ____", false, ""});
    }
    return table;
}

// The defender's question: defend all the same, or not.
SheetTable defenceAnswers(const GameState& state, PlayerId player) {
    SheetTable table{"Verteidigung Ihrer Systeme", {}, "Verteidigung"};
    table.lines.push_back({"Will ein Angreifer doch nicht angreifen, fragt das Spiel, ob Sie Ihr System trotzdem", false, ""});
    table.lines.push_back({"verteidigen (J/N).", false, ""});
    const std::vector<int16_t> own = systemsOf(state, player);
    if (own.empty()) table.lines.push_back({"Sie besitzen im Augenblick kein System.", false, ""});
    constexpr std::size_t kPerLine = 4;
    for (std::size_t i = 0; i < own.size(); i += kPerLine) {
        std::string text;
        for (std::size_t k = i; k < std::min(own.size(), i + kPerLine); ++k) {
            text += format("System %2d: verteidigen J / N   ", own[k]);
        }
        // Cuts the blanks that follow the last entry; text holds at least one system here, so a
        // last non-blank is always found.
        table.lines.push_back({text.substr(0, text.find_last_not_of(' ') + 1), false, ""});
    }
    return table;
}

// One entry of the board, 19 characters in code page 437: the players'
// numbers shown, Ming's and the pirates' hidden, as on the screen.
std::string boardEntry(const GameState& state, int16_t n) {
    const StarSystem& system = systemAt(state, n);
    std::string entry = format("%2d ", n);
    if (system.owner == PLAYER_MING) return entry + "Ming      ?    ?";
    if (system.owner == PLAYER_PIRATES) return entry + "Pirat     ?    ?";
    // storedName gives the name in code page 437, one byte to a character, so that %-8s pads it to
    // the right width. Number, name and counts make 3 + 8 + 3 + 5 = 19 characters, and the
    // question marks above stand under the last digits of the counts.
    return entry + format("%-8s", storedName(state, system.owner).c_str()) +
           format(" %2d %4d", system.shipyards, system.ships);
}

// The board of the year's start, which Esc shows every player at his turn;
// the save holds the systems as the year begins.
SheetTable scoreboard(const GameState& state) {
    SheetTable table{"Anzeigetafel, wie Esc sie in Ihrem Zug zeigt", {}, "Anzeigetafel"};
    const int16_t count = lastSystem(state);
    for (int16_t row = 1; row <= kBoardRows && row <= count; ++row) {
        std::string text;
        for (int16_t column = 0; column < kBoardColumns; ++column) {
            // The numbers run down the columns: row 1 holds 1, 25, 49 and 73. With 80 systems row
            // 9 stops before 81, after three entries.
            const auto n = static_cast<int16_t>(row + column * kBoardRows);
            if (n > count) break;
            text += boardEntry(state, n);
            if (column < kBoardColumns - 1) text += static_cast<char>(kFullBlock);
        }
        table.lines.push_back({cp437ToUtf8(text), false, ""});
    }
    return table;
}

// The years from each of the player's systems to every system, by the
// game's own travel time, in blocks of kTargetsPerBlock systems.
SheetTable travelTimes(const Game& game, PlayerId player) {
    const GameState& state = game.state;
    SheetTable table{state.options.torusMap != 0 ? "Reisezeiten in Jahren von Ihren Systemen (Karte als Torus)"
                                                 : "Reisezeiten in Jahren von Ihren Systemen (Karte mit Rand)",
                     {},
                     "Reisezeiten"};
    table.lines.push_back({"wie die Entfernungstabelle (L) sie zeigt: eine Flotte kommt im Jahr des Befehls plus", false, ""});
    table.lines.push_back({"ihrer Reisezeit an.", false, ""});
    const std::vector<int16_t> own = systemsOf(state, player);
    if (own.empty()) table.lines.push_back({"Sie besitzen im Augenblick kein System.", false, ""});
    // Without a system of his own the loop is skipped, or each block would be a heading with no
    // rows under it.
    const int16_t count = own.empty() ? 0 : lastSystem(state);
    for (int16_t first = 1; first <= count; first = static_cast<int16_t>(first + kTargetsPerBlock)) {
        const auto last = static_cast<int16_t>(std::min<int>(count, first + kTargetsPerBlock - 1));
        // Eight characters wide, like the start of each row below, so that the three-character
        // columns line up.
        std::string header = "von nach";
        for (int16_t to = first; to <= last; ++to) header += format("%3d", to);
        table.lines.push_back({header, true, ""});
        for (const int16_t from : own) {
            std::string text = format("%3d     ", from);
            for (int16_t to = first; to <= last; ++to) text += format("%3d", travelYears(game, from, to));
            // Each row carries its block's heading, so that a page break at any row can repeat it;
            // the heading line itself has none.
            table.lines.push_back({text, false, header});
        }
    }
    return table;
}

// A piece of a table on a page that does not begin the table opens with
// the block's heading line again, where it has one.
bool repeatsHeader(const SheetTable& table, std::size_t first) {
    // The constructor asks this to reserve the height and drawPage to draw the line, so both have
    // to get the same answer for the same piece.
    const SheetLine& line = table.lines[first];
    return first > 0 && !line.header.empty() && line.text != line.header;
}

}  // namespace

std::vector<SheetTable> orderSheetTables(const Game& game, int16_t player) {
    return {arrivalAnswers(game.state, player), defenceAnswers(game.state, player), scoreboard(game.state),
            travelTimes(game, player)};
}

TableLayout::TableLayout(std::vector<SheetTable> tables) : tables_(std::move(tables)) {
    // Makes the test below fail to find room for the first table, so that it opens the first page
    // like any other.
    double y = kBottom;  // no page begun yet
    for (std::size_t t = 0; t < tables_.size(); ++t) {
        const SheetTable& table = tables_[t];
        // Asks for room for the title and one line, so a title does not stand alone at the foot of
        // a page.
        if (y + kTitle + kLine > kBottom) {
            pages_.emplace_back();
            y = kTop;
        }
        y += kTitle;
        // Pieces name their table by index and their lines as a range whose end is not included;
        // this one is empty until the loop below extends it.
        pages_.back().push_back({t, 0, 0});
        for (std::size_t i = 0; i < table.lines.size(); ++i) {
            if (y + kLine > kBottom) {
                pages_.emplace_back();
                pages_.back().push_back({t, i, i});
                // A continued piece starts with its title again, and with the heading line where
                // drawPage will repeat it.
                y = kTop + kTitle + (repeatsHeader(table, i) ? kLine : 0);
            }
            y += kLine;
            pages_.back().back().end = i + 1;
        }
        y += kGap;
    }
}

std::vector<TablePages> TableLayout::contents() const {
    std::vector<TablePages> contents;
    for (std::size_t page = 0; page < pages_.size(); ++page) {
        for (const Piece& piece : pages_[page]) {
            const int number = static_cast<int>(page) + 2;
            if (piece.first == 0) contents.push_back({tables_[piece.table].label, number, number});
            contents.back().last = number;
        }
    }
    return contents;
}

void TableLayout::drawPage(cairo_t* cr, int page, const std::string& head) const {
    // Keeps the index page - 2 below within pages_; other numbers draw nothing.
    if (page < 2 || page > pageCount()) return;
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    setType(cr, 8, false);
    show(cr, kMargin, kMargin + 10, head);
    cairo_set_line_width(cr, 0.4);
    cairo_move_to(cr, kMargin, kMargin + 14);
    cairo_line_to(cr, A4_WIDTH - kMargin, kMargin + 14);
    cairo_stroke(cr);
    double y = kTop;
    for (const Piece& piece : pages_[static_cast<std::size_t>(page - 2)]) {
        const SheetTable& table = tables_[piece.table];
        setType(cr, kTitleType, true);
        show(cr, kMargin, y + kTitleType, piece.first == 0 ? table.title : table.title + " (Fortsetzung)");
        y += kTitle;
        // A piece may be empty, for a table without lines, so the range is tested before its first
        // line is read.
        if (piece.first < piece.end && repeatsHeader(table, piece.first)) {
            setType(cr, kType, true);
            show(cr, kMargin, y + kType, table.lines[piece.first].header);
            y += kLine;
        }
        for (std::size_t i = piece.first; i < piece.end; ++i) {
            setType(cr, kType, table.lines[i].bold);
            show(cr, kMargin, y + kType, table.lines[i].text);
            y += kLine;
        }
        y += kGap;
    }
    cairo_restore(cr);
}

}  // namespace korvane::prnconv

// SPDX-License-Identifier: GPL-3.0-or-later
#include "prnconv/order_sheet_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/holdings.h"
#include "core/star_grid.h"
#include "core/years.h"
#include "prnconv/order_sheet_tables.h"
#include "prnconv/pdf_document.h"
#include "prnconv/sheet_drawing.h"

namespace korvane::prnconv {
namespace {

// Draws one player's order sheet: a heading, the star map, the lists of his systems and fleets,
// and blank lines for his orders. drawOrderSheetPage collects the holdings once for the heading
// and both lists, then sets the sections from the top down, each placed from the end of the one
// before. The shipyard form is fixed at the foot, and the fleet orders fill the room left between.
// Column widths rest on one measured character width, so the font must be monospaced. The drawing
// helpers share the font and colour set in the cairo context.
constexpr double kMargin = 36;
constexpr double kLeft = kMargin;
constexpr double kRight = A4_WIDTH - kMargin;
constexpr double kBottom = A4_HEIGHT - kMargin;
constexpr double kLineFactor = 1.2;  // line height per point of type
constexpr double kMapType = 6.5;
constexpr double kListType = 7;
constexpr double kSmallestType = 5;
constexpr double kFormRow = 18;
constexpr int kShipyardSlots = 4;
constexpr double kGrey = 0.82;

// Text is placed by its baseline, not its top, so code drawing into a box adds the type size to y
// for the first line.
struct Box {
    double x;
    double y;  // top
    double w;
    double h;
};

// The advance of one character of the monospaced font per point of type.
double charWidthPerPoint(cairo_t* cr) {
    // Measured at size 1 so that callers can multiply by any type size; save and restore keep the
    // caller's font untouched.
    cairo_save(cr);
    setType(cr, 1);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, "0", &extents);
    cairo_restore(cr);
    // A width of zero would make the column width in layOutList zero and so a divisor of zero; 0.6
    // stands in for it.
    return extents.x_advance > 0 ? extents.x_advance : 0.6;
}

// Measures in the current font, so setType must come before it.
void showRightAligned(cairo_t* cr, double right, double baseline, const std::string& utf8) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    show(cr, right - extents.x_advance, baseline, utf8);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width = 0.5) {
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// How a list of equally wide entries is set in columns into a box, each
// column under a heading line: the largest type from kListType down to
// kSmallestType that holds every entry; where even the smallest does not,
// the last line tells how many entries are left out.
struct ListLayout {
    double type = kListType;
    int columns = 1;
    // The heading is not counted, nor is the note's line once layOutList has given up one row for
    // it.
    int rows = 0;  // entry lines per column
    int shown = 0;
    // Tells the caller to draw the note; drawList does not do it.
    bool cut = false;
};

ListLayout layOutList(double charWidth, const Box& box, int entries, int entryChars, int gapChars) {
    ListLayout layout;
    // Tries nine sizes, from 7 down to 5 in steps of 0.25; the tiny allowance guards the last one
    // against rounding.
    for (double type = kListType; type >= kSmallestType - 1e-9; type -= 0.25) {
        const double column = (entryChars + gapChars) * charWidth * type;
        layout.type = type;
        // The last column needs no gap after it, so one gap is added to the width before dividing.
        // With entries of 18 characters, a gap of 2 and a box 58 characters wide, (58 + 2) / 20
        // gives 3 columns where 58 / 20 would give 2.
        layout.columns = std::max(1, static_cast<int>((box.w + gapChars * charWidth * type) / column));
        // One line goes to the heading: a height of 104 at size 7 holds 104 / 8.4, so 12 lines,
        // which leaves 11 for entries.
        layout.rows = std::max(0, static_cast<int>(box.h / (kLineFactor * type)) - 1);
        if (layout.columns * layout.rows >= entries) {
            layout.shown = entries;
            return layout;
        }
    }
    // The smallest type, with its last line kept for the note.
    layout.rows = std::max(0, layout.rows - 1);
    layout.shown = std::min(entries, layout.columns * layout.rows);
    layout.cut = layout.shown < entries;
    return layout;
}

// Draws the entries of a list laid out by layOutList under their headings.
void drawList(cairo_t* cr, double charWidth, const Box& box, const ListLayout& layout, const std::string& heading,
              const std::vector<std::string>& entries, int gapChars) {
    const double lineHeight = kLineFactor * layout.type;
    // Takes the heading's length in bytes as the entry width, so headings must be plain ASCII and
    // as wide as their entries, and gapChars must be the value given to layOutList.
    const double column = (static_cast<double>(heading.size()) + gapChars) * charWidth * layout.type;
    // Rounds up to the columns really filled: 25 entries in 11 rows give (25 + 10) / 11 = 3. No
    // rows would mean a division by zero, hence the test.
    const int usedColumns =
        layout.rows == 0 ? 0 : std::min(layout.columns, (layout.shown + layout.rows - 1) / layout.rows);
    setType(cr, layout.type, true);
    // At least one heading is drawn, even if no entry fits.
    for (int c = 0; c < std::max(usedColumns, 1); ++c) show(cr, box.x + c * column, box.y + layout.type, heading);
    setType(cr, layout.type);
    // Fills one column before starting the next: with 11 rows, entry 13 (counted from 0) goes to
    // column 1, row 2. If rows is 0, shown is 0 too and the divisions are never reached.
    for (int i = 0; i < layout.shown; ++i) {
        const int c = i / layout.rows;
        const int r = i % layout.rows;
        show(cr, box.x + c * column, box.y + layout.type + (r + 1) * lineHeight, entries[static_cast<size_t>(i)]);
    }
}

void sectionTitle(cairo_t* cr, double x, double baseline, const std::string& title, const std::string& note = "") {
    setType(cr, 9, true);
    show(cr, x, baseline, title);
    if (note.empty()) return;
    cairo_text_extents_t extents;
    // The title must be measured before the smaller type is set, or the note would run into it.
    cairo_text_extents(cr, title.c_str(), &extents);
    setType(cr, 7);
    show(cr, x + extents.x_advance + 6, baseline, note);
}

// The player's systems and fleets in flight as the sheet lists them; what
// they add up to is the game's tally, holdingsOf.
struct OwnLists {
    std::vector<int16_t> systems;
    std::vector<const FleetMovement*> fleets;
};

OwnLists listsOf(const GameState& state, PlayerId player) {
    OwnLists lists;
    lists.systems = systemsOf(state, player);
    for (const FleetMovement& fleet : state.fleets) {
        if (fleet.active != 0 && fleet.owner == player) lists.fleets.push_back(&fleet);
    }
    // The fleets that arrive first come first (counted from this year, as
    // the years go round their word); the table order decides among equals.
    const auto arrivesFirst = [&state](const FleetMovement* a, const FleetMovement* b) {
        const int32_t aIn = yearsBetween(state.year, a->arrivalYear);
        const int32_t bIn = yearsBetween(state.year, b->arrivalYear);
        return aIn != bIn ? aIn < bIn : a->target < b->target;
    };
    std::stable_sort(lists.fleets.begin(), lists.fleets.end(), arrivesFirst);
    return lists;
}

// The sheet's pages and what stands on them, for the first page:
// "Seite 1: Befehle · 2: Ankunft, Verteidigung, Anzeigetafel · 3–5: Reisezeiten".
std::string listOfPages(const TableLayout& layout) {
    std::string text = "Dieser Bogen hat " + std::to_string(layout.pageCount()) + " Seiten: 1 Befehle";
    int shownPage = 1;
    for (const TablePages& table : layout.contents()) {
        std::string pages = std::to_string(table.first);
        if (table.last != table.first) pages += "–" + std::to_string(table.last);
        text += (table.first == shownPage ? ", " : "; " + pages + " ") + table.label;
        shownPage = table.last;
    }
    return text + ".";
}

// Title, player and what he holds; returns the baseline of the last line.
double drawHeading(cairo_t* cr, const GameState& state, PlayerId player, const std::string& pages) {
    setType(cr, 16, true);
    show(cr, kLeft, kMargin + 14, format("Befehlsbogen für das Jahr %d", orderSheetYear(state)));
    setType(cr, 9);
    showRightAligned(cr, kRight, kMargin + 14, "KORVANE");
    setType(cr, 12, true);
    show(cr, kLeft, kMargin + 32, "Spieler Nr." + std::to_string(player) + ": " + nameOf(state, player));
    setType(cr, 8);
    const double baseline = kMargin + 46;
    const auto counted = [](int32_t count, const char* one, const char* more) {
        return std::to_string(count) + " " + (count == 1 ? one : more);
    };
    const Holdings holdings = holdingsOf(state, player);
    show(cr, kLeft, baseline,
         counted(holdings.systems, "System", "Systeme") + " mit " + counted(holdings.shipyards, "Werft", "Werften") +
             " und " + counted(holdings.shipsAtHome, "Raumschiff", "Raumschiffen") + "; " +
             counted(holdings.fleets, "Flotte", "Flotten") + " mit " +
             counted(holdings.shipsInFlight, "Raumschiff", "Raumschiffen") + " unterwegs.");
    show(cr, kLeft, baseline + 11, pages);
    line(cr, kLeft, baseline + 17, kRight, baseline + 17);
    return baseline + 17;
}

// The printed star map: column y = 0 at the top, rows x = 0..19 across,
// its cells as the game prints them; the player's own systems are shaded.
void drawStarMap(cairo_t* cr, double charWidth, const GameState& state, PlayerId player, const Box& box) {
    MapGrid grid;
    fillPaperGrid(grid, state);

    const double cell = 4 * charWidth * kMapType;
    const double lineHeight = box.h / MAP_COLUMNS;
    cairo_set_source_rgb(cr, kGrey, kGrey, kGrey);
    for (int y = 0; y < MAP_COLUMNS; ++y) {
        for (int x = 0; x < MAP_ROWS; ++x) {
            const int16_t n = grid[x][y];
            if (n == PAPER_MAP_EMPTY || n == PAPER_MAP_ROGUE_STAR || systemAt(state, n).owner != player) continue;
            cairo_rectangle(cr, box.x + x * cell, box.y + y * lineHeight, cell, lineHeight);
            cairo_fill(cr);
        }
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 0.4);
    cairo_rectangle(cr, box.x - 2, box.y - 1, MAP_ROWS * cell + 4, box.h + 2);
    cairo_stroke(cr);

    setType(cr, kMapType);
    for (int y = 0; y < MAP_COLUMNS; ++y) {
        std::string text;
        for (int x = 0; x < MAP_ROWS; ++x) text += paperMapCell(grid[x][y]).data();
        show(cr, box.x, box.y + y * lineHeight + 0.78 * lineHeight, text);
    }
}

void drawSystems(cairo_t* cr, double charWidth, const GameState& state, const OwnLists& lists, const Box& box) {
    const std::string heading = "Nr Werften Schiffe";
    constexpr int kGap = 2;
    if (lists.systems.empty()) {
        setType(cr, kListType);
        show(cr, box.x, box.y + kListType, "Sie besitzen im Augenblick");
        show(cr, box.x, box.y + kListType * (1 + kLineFactor), "kein System.");
        return;
    }
    std::vector<std::string> entries;
    for (int16_t n : lists.systems) {
        const StarSystem& system = systemAt(state, n);
        entries.push_back(format("%2d %7d %7d", n, system.shipyards, system.ships));
    }
    const ListLayout layout =
        layOutList(charWidth, box, static_cast<int>(entries.size()), static_cast<int>(heading.size()), kGap);
    drawList(cr, charWidth, box, layout, heading, entries, kGap);
    if (layout.cut) {
        show(cr, box.x, box.y + layout.type + (layout.rows + 1) * kLineFactor * layout.type,
             format("und %d weitere Systeme", static_cast<int>(entries.size()) - layout.shown));
    }
}

// Shared by fleetListHeight and drawFleets so that both reckon with the same columns. Its 20
// characters match the entry pattern "%4d %7d %7d".
constexpr const char* kFleetHeading = "Ziel Schiffe Ankunft";
constexpr int kFleetGap = 3;
constexpr double kMostFleetsHeight = 104;

// The height of the fleet list: its lines in the largest type, at most
// kMostFleetsHeight (where the list shrinks or is cut), at least two lines.
double fleetListHeight(double charWidth, const OwnLists& lists, double width) {
    const int entryChars = static_cast<int>(std::strlen(kFleetHeading));
    const double column = (entryChars + kFleetGap) * charWidth * kListType;
    const int columns = std::max(1, static_cast<int>((width + kFleetGap * charWidth * kListType) / column));
    const int rows = static_cast<int>((lists.fleets.size() + columns - 1) / static_cast<size_t>(columns));
    const double needed = (rows + 1) * kLineFactor * kListType + 1;
    return std::clamp(needed, 2 * kLineFactor * kListType + 1, kMostFleetsHeight);
}

void drawFleets(cairo_t* cr, double charWidth, const OwnLists& lists, const Box& box) {
    const std::string heading = kFleetHeading;
    constexpr int kGap = kFleetGap;
    if (lists.fleets.empty()) {
        setType(cr, kListType);
        show(cr, box.x, box.y + kListType, "Keine Flotte unterwegs.");
        return;
    }
    std::vector<std::string> entries;
    for (const FleetMovement* fleet : lists.fleets) {
        entries.push_back(format("%4d %7d %7d", fleet->target, fleet->ships, shownYear(fleet->arrivalYear)));
    }
    const ListLayout layout =
        layOutList(charWidth, box, static_cast<int>(entries.size()), static_cast<int>(heading.size()), kGap);
    drawList(cr, charWidth, box, layout, heading, entries, kGap);
    if (layout.cut) {
        long ships = 0;
        for (size_t i = static_cast<size_t>(layout.shown); i < lists.fleets.size(); ++i) {
            ships += lists.fleets[i]->ships;
        }
        setType(cr, layout.type, true);
        show(cr, box.x, box.y + layout.type + (layout.rows + 1) * kLineFactor * layout.type,
             format("und %d weitere Flotten mit zusammen %ld Raumschiffen, die später ankommen",
                    static_cast<int>(entries.size()) - layout.shown, ships));
    }
}

// The numbered lines of the fleet orders from top down to bottom; returns
// the number of lines drawn.
int drawFleetOrderForm(cairo_t* cr, double top, double bottom) {
    sectionTitle(cr, kLeft, top + 9, "Flottenbewegungen",
                 "(die Schiffe verlassen das System, sobald der Befehl eingegeben ist)");
    const double columns[] = {kLeft + 26, kLeft + 150, kLeft + 274};
    // Each writing line ends 16 before the next column starts; the last runs to the margin.
    const double ends[] = {kLeft + 134, kLeft + 258, kRight};
    const char* headings[] = {"von System", "nach System", "Anzahl der Raumschiffe"};
    setType(cr, 8, true);
    show(cr, kLeft, top + 24, "Nr.");
    for (int c = 0; c < 3; ++c) show(cr, columns[c], top + 24, headings[c]);
    // As many whole rows as fit, but at least one even without room: from top 500 to bottom 760,
    // 234 / 18 gives 13, the last baseline exactly at 760.
    const int rows = std::max(1, static_cast<int>((bottom - (top + 26)) / kFormRow));
    setType(cr, 8);
    for (int r = 0; r < rows; ++r) {
        const double baseline = top + 26 + (r + 1) * kFormRow;
        show(cr, kLeft, baseline, format("%2d.", r + 1));
        for (int c = 0; c < 3; ++c) line(cr, columns[c], baseline + 1, ends[c], baseline + 1);
    }
    return rows;
}

void drawShipyardForm(cairo_t* cr, double top) {
    sectionTitle(cr, kLeft, top + 9, "Werftanlagen zerstören",
                 format("(je Werft werden %d Raumschiffe geopfert; das System fällt danach an Ming)",
                        static_cast<int>(SHIPS_PER_SHIPYARD)));
    const double baseline = top + 9 + 22;
    const double slot = (kRight - kLeft) / kShipyardSlots;
    setType(cr, 8);
    for (int s = 0; s < kShipyardSlots; ++s) {
        const double x = kLeft + s * slot;
        show(cr, x, baseline, format("%d. in System", s + 1));
        line(cr, x + 66, baseline + 1, x + slot - 14, baseline + 1);
    }
}

}  // namespace

// The same conversion drawFleets uses for arrivals, so both can be compared on the sheet.
int32_t orderSheetYear(const GameState& state) { return shownYear(state.year); }

namespace {

void drawFirstPage(cairo_t* cr, const GameState& state, int16_t player, const std::string& pages) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    const double charWidth = charWidthPerPoint(cr);
    const OwnLists lists = listsOf(state, player);

    const double headingEnd = drawHeading(cr, state, player, pages);

    // The star map on the left, the player's systems beside it.
    const double mapTop = headingEnd + 24;
    const Box map{kLeft + 2, mapTop, MAP_ROWS * 4 * charWidth * kMapType, MAP_COLUMNS * kLineFactor * kMapType};
    sectionTitle(cr, kLeft, mapTop - 8, "Sternenkarte", "(grau: Ihre Systeme)");
    drawStarMap(cr, charWidth, state, player, map);
    const double listLeft = map.x + map.w + 16;
    sectionTitle(cr, listLeft, mapTop - 8, "Ihre Systeme");
    drawSystems(cr, charWidth, state, lists, Box{listLeft, mapTop, kRight - listLeft, map.h});

    // The fleets in flight across the page, in as much room as they take up
    // to a limit; the order form gets the rest.
    const double fleetsTop = map.y + map.h + 22;
    const double fleetsHeight = fleetListHeight(charWidth, lists, kRight - kLeft);
    sectionTitle(cr, kLeft, fleetsTop - 8, "Ihre Flotten unterwegs");
    drawFleets(cr, charWidth, lists, Box{kLeft, fleetsTop, kRight - kLeft, fleetsHeight});

    // The form: fleet orders, then the shipyard destructions at the foot.
    constexpr double kShipyardHeight = 40;
    const double formTop = fleetsTop + fleetsHeight + 6;
    line(cr, kLeft, formTop, kRight, formTop);
    drawFleetOrderForm(cr, formTop + 4, kBottom - kShipyardHeight - 6);
    drawShipyardForm(cr, kBottom - kShipyardHeight);
    cairo_restore(cr);
}

}  // namespace

int drawOrderSheet(cairo_t* cr, const Game& game, int16_t player) {
    const GameState& state = game.state;
    const TableLayout layout(orderSheetTables(game, player));
    drawFirstPage(cr, state, player, listOfPages(layout));
    const std::string head = format("Befehlsbogen für das Jahr %d · Spieler Nr.%d: ", orderSheetYear(state), player) +
                             nameOf(state, player);
    for (int page = 2; page <= layout.pageCount(); ++page) {
        cairo_show_page(cr);
        layout.drawPage(cr, page, head + " · Seite " + std::to_string(page) + " von " + std::to_string(layout.pageCount()));
    }
    return layout.pageCount();
}

}  // namespace korvane::prnconv

// SPDX-License-Identifier: GPL-3.0-or-later
// The tables of an order sheet that follow its first page: the answers the
// game master will need at the arrivals of the coming year, the scoreboard
// as Esc shows it at the player's turn, and the travel times from each of
// the player's systems to every system, as the distance table (L) gives
// them. Each table is lines of monospaced text; they flow over as many pages
// as they need.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game.h"

namespace korvane::prnconv {

// One line of a table. A line that opens a block (the travel times' column
// numbers) is given again above the first line of the block on a new page.
struct SheetLine {
    std::string text;  // UTF-8
    bool bold = false;
    std::string header;  // the block's opening line, for a page that begins inside the block
};

struct SheetTable {
    std::string title;
    std::vector<SheetLine> lines;
    std::string label;  // its name in the first page's list of pages
};

// The tables of `player`'s sheet: the answers, the scoreboard, the travel
// times (with the torus map where the game's options say so).
std::vector<SheetTable> orderSheetTables(const korvane::Game& game, int16_t player);

// Where each table stands: the sheet's pages its lines take, counted from
// the sheet's first page as page 1.
struct TablePages {
    std::string label;
    int first = 0;
    int last = 0;
};

// The tables laid out on the pages after the first.
class TableLayout {
public:
    explicit TableLayout(std::vector<SheetTable> tables);
    // The pages of the sheet, the first included.
    int pageCount() const { return static_cast<int>(pages_.size()) + 1; }
    std::vector<TablePages> contents() const;
    // Draws page `page` (2..pageCount) of the sheet under its running head.
    void drawPage(cairo_t* cr, int page, const std::string& head) const;

private:
    struct Piece {
        std::size_t table;
        std::size_t first;
        std::size_t end;
    };
    std::vector<SheetTable> tables_;
    std::vector<std::vector<Piece>> pages_;
};

}  // namespace korvane::prnconv

// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/screen_writer.h"

#include <string_view>

#include "core/cp437.h"

namespace korvane {
namespace {

// The sequence takes the row first and counts from 1: column 5 in row 3 becomes ESC [3;5H.
void appendCursorPlace(std::string& out, int column, int row) {
    out += "\x1b[";
    out += std::to_string(row);
    out += ';';
    out += std::to_string(column);
    out += 'H';
}

}  // namespace

void ScreenWriter::invalidate() {
    for (auto& row : shown_) row.clear();
    known_ = false;
    // Unknown matches neither shown nor hidden, so the next update states the cursor's visibility
    // outright.
    cursorVisible_ = -1;
}

std::string ScreenWriter::update(const Screen& screen) {
    std::string rows;
    if (!known_) {
        // Cursor home and the whole terminal cleared, scrollback included.
        rows = "\x1b[H\x1b[2J\x1b[3J";
        // Stands for the terminal just cleared: blank rows then count as unchanged, and each
        // remembered row has the full width that the comparison by cell index needs.
        const std::string blank(SCREEN_COLUMNS, '\0');
        for (auto& row : shown_) row = blank;
        known_ = true;
    }
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        const std::string_view cells = screen.rowBytes(row);
        std::string& shown = shown_[static_cast<size_t>(row - 1)];
        if (cells == shown) continue;
        // A blank and a never written cell look the same.
        size_t first = 0;
        size_t last = cells.size() - 1;
        auto same = [&](size_t i) {
            const char a = cells[i] == '\0' ? ' ' : cells[i];
            const char b = shown[i] == '\0' ? ' ' : shown[i];
            return a == b;
        };
        while (first < cells.size() && same(first)) ++first;
        // The bytes differ but look alike, so they are remembered and nothing is sent. Past this
        // point a differing cell exists, which is what stops the backward search for `last`.
        if (first == cells.size()) {
            shown.assign(cells);
            continue;
        }
        while (same(last)) --last;
        shown.assign(cells);
        appendCursorPlace(rows, static_cast<int>(first) + 1, row);
        // If cells 4 to 6 changed, the cursor goes to column 5 and three cells are sent.
        rows += cp437ToUtf8(cells.substr(first, last - first + 1));
    }

    const int visible = screen.cursorVisible() ? 1 : 0;
    const bool moved = screen.cursorColumn() != cursorColumn_ || screen.cursorRow() != cursorRow_;
    if (rows.empty() && !moved && visible == cursorVisible_) return {};

    std::string out;
    // Hidden while the rows are drawn, so that the cursor never flickers over them.
    const bool hide = cursorVisible_ != 0 && (!rows.empty() || visible == 0);
    if (hide) out += "\x1b[?25l";
    out += rows;
    // Drawing rows moves the terminal's cursor, so its place is sent with every output, even when
    // the screen's own cursor stayed put.
    appendCursorPlace(out, screen.cursorColumn(), screen.cursorRow());
    // Needed after hiding it above, or when it was not known to be visible.
    if (visible == 1 && (hide || cursorVisible_ != 1)) out += "\x1b[?25h";
    cursorColumn_ = screen.cursorColumn();
    cursorRow_ = screen.cursorRow();
    cursorVisible_ = visible;
    return out;
}

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/screen_lines.h"

#include <cstring>

#include "core/cp437.h"

namespace korvane {
namespace {

// A cell that shows nothing: the blank, code 0 and code 255 (the fixed blank).
bool isBlank(uint8_t code) { return code == ' ' || code == 0 || code == 255; }

// Blanks inside the text count, only the tail is cut: two blanks, "Ja" and 76 blanks give 4, a row
// of blanks gives 0.
int trimmedLength(std::string_view cells) {
    int length = static_cast<int>(cells.size());
    while (length > 0 && isBlank(static_cast<uint8_t>(cells[static_cast<size_t>(length - 1)]))) --length;
    return length;
}

// Both end rows are left out. Adjacent rows have nothing between them and give true, so writeRows
// tests for a gap of its own first.
bool blankBetween(const Screen& screen, int above, int below) {
    for (int row = above + 1; row < below; ++row) {
        if (trimmedLength(screen.rowBytes(row)) > 0) return false;
    }
    return true;
}

}  // namespace

// The table is filled once for all 256 codes, so appendCells needs no case for any byte. Codes 0
// and 255 become a plain space here and do not reach the output as themselves.
ScreenLines::ScreenLines(bool utf8) {
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<uint8_t>(code);
        auto& glyph = glyphs_[static_cast<size_t>(code)];
        if (isBlank(byte)) {
            glyph = " ";
        } else if (utf8) {
            glyph = cp437ToUtf8(std::string_view(reinterpret_cast<const char*>(&byte), 1));
        } else {
            glyph = cp437ToAscii(byte);
        }
    }
}

void ScreenLines::appendCells(std::string& out, std::string_view cells) const {
    for (char cell : cells) out += glyphs_[static_cast<uint8_t>(cell)];
}

// The search starts at the cursor and goes up, so text below the cursor is not taken for the
// prompt. With a prompt on row 20 and the cursor on blank row 21, the result is 20.
int ScreenLines::waitingRow(const Screen& screen) const {
    for (int row = screen.cursorRow(); row >= 1; --row) {
        if (trimmedLength(screen.rowBytes(row)) > 0) return row;
    }
    return 0;
}

// For "Name: " with the cursor in column 7, the trimmed length is 5 but 6 cells stand before the
// cursor, so the blank after the colon is kept.
int ScreenLines::writtenLength(const Screen& screen, int row, int waiting) const {
    const int length = trimmedLength(screen.rowBytes(row));
    if (row != waiting || row != screen.cursorRow()) return length;
    const int beforeCursor = screen.cursorColumn() - 1;
    return length > beforeCursor ? length : beforeCursor;
}

// An equal version settles it cheaply. A newer one does not prove a change, since a row may be
// redrawn with the same bytes, so the cells are then compared.
bool ScreenLines::sameAsWritten(const Screen& screen, int row) const {
    const auto index = static_cast<size_t>(row - 1);
    return !forgotten_ && (screen.rowVersion(row) == writtenVersions_[index] ||
                           std::memcmp(screen.rowBytes(row).data(), written_[index].data(), SCREEN_COLUMNS) == 0);
}

// Cells beyond openCells_ may differ: they are what atKeyWait appends. The test for row 0 must
// come before the index is formed.
bool ScreenLines::openLineIntact(const Screen& screen, bool cleared) const {
    if (cleared || openRow_ == 0) return false;
    const auto& before = written_[static_cast<size_t>(openRow_ - 1)];
    return std::memcmp(screen.rowBytes(openRow_).data(), before.data(), static_cast<size_t>(openCells_)) == 0;
}

int ScreenLines::rowsToWrite(const Screen& screen, bool cleared, int waiting, int extended,
                             std::array<int, SCREEN_ROWS>& rows) const {
    int count = 0;
    bool changed = false;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        const bool same = sameAsWritten(screen, row);
        changed = changed || !same;
        // The waiting row is held back here and added once below, so no row is listed twice and
        // the array's 25 places suffice.
        if (row != waiting && row != extended && (cleared || !same)) rows[static_cast<size_t>(count++)] = row;
    }
    // A screen drawn anew as it was is no news.
    if (!changed) return 0;
    // Nothing besides what was typed on the line waited on.
    if (count == 0 && waiting == extended) return 0;
    // It is repeated even when unchanged, so that the prompt follows news from other rows.
    if (waiting != 0) rows[static_cast<size_t>(count++)] = waiting;
    return count;
}

void ScreenLines::writeRows(const Screen& screen, const std::array<int, SCREEN_ROWS>& rows, int count, int waiting,
                            int lastWritten, std::string& out) {
    bool lineBegun = openRow_ == 0;
    for (int i = 0; i < count; ++i) {
        const int row = rows[static_cast<size_t>(i)];
        const int length = writtenLength(screen, row, waiting);
        // A row that became blank writes nothing and does not end the open line; it can still
        // count towards the empty line before a later row.
        if (length == 0) continue;
        if (!lineBegun) out += '\n';  // the line left open at the last wait
        lineBegun = true;
        // Blank rows between two rows written, and nothing else: one empty line.
        if (lastWritten != 0 && row > lastWritten + 1 && blankBetween(screen, lastWritten, row)) out += '\n';
        lastWritten = row;
        appendCells(out, screen.rowBytes(row).substr(0, static_cast<size_t>(length)));
        if (row == waiting) {
            openRow_ = row;
            openCells_ = length;
            return;
        }
        out += '\n';
        openRow_ = 0;
    }
}

// The order matters: the open line is extended first, the other rows follow, and remember comes
// last because the earlier steps compare with the old copy. If "Name: " was left open with 6 cells
// and "Max" was typed, the length is now 9 and just "Max" is appended.
bool ScreenLines::atKeyWait(const Screen& screen, std::string& out) {
    const size_t before = out.size();
    const bool cleared = forgotten_ || screen.clears() != writtenClears_;
    const int waiting = waitingRow(screen);
    // What was typed at the open prompt goes on its line first: the answer
    // after its question, then whatever the answer brought.
    int extended = 0;
    if (openLineIntact(screen, cleared)) {
        extended = openRow_;
        const int length = writtenLength(screen, extended, waiting);
        if (length > openCells_) {
            appendCells(out, screen.rowBytes(extended).substr(static_cast<size_t>(openCells_),
                                                             static_cast<size_t>(length - openCells_)));
            openCells_ = length;
        }
    }
    std::array<int, SCREEN_ROWS> rows{};
    const int count = rowsToWrite(screen, cleared, waiting, extended, rows);
    if (count > 0) writeRows(screen, rows, count, waiting, extended, out);
    // Done even when nothing was written, so that a screen cleared and redrawn the same does not
    // count as cleared at the next wait.
    remember(screen);
    return out.size() != before;
}

// The early return skips remember, so changes made during pauses stay pending for the next key
// wait.
bool ScreenLines::atPause(const Screen& screen, std::string& out) {
    if (!forgotten_ && screen.clears() == writtenClears_) return false;
    return atKeyWait(screen, out);
}

void ScreenLines::endLine(std::string& out) {
    if (openRow_ == 0) return;
    out += '\n';
    // With no row open, a second call adds nothing and the next writing starts without another
    // line end.
    openRow_ = 0;
}

// The old copy and openRow_ stay as they are; the flag makes the comparisons ignore the copy until
// remember renews it.
void ScreenLines::forget() { forgotten_ = true; }

void ScreenLines::remember(const Screen& screen) {
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        const auto index = static_cast<size_t>(row - 1);
        if (!forgotten_ && screen.rowVersion(row) == writtenVersions_[index]) continue;
        std::memcpy(written_[index].data(), screen.rowBytes(row).data(), SCREEN_COLUMNS);
        writtenVersions_[index] = screen.rowVersion(row);
    }
    writtenClears_ = screen.clears();
    cursorColumn_ = screen.cursorColumn();
    cursorRow_ = screen.cursorRow();
    forgotten_ = false;
}

// With the cursor remembered in column 7 and key "M", an "M" in that cell and the cursor in column
// 8 give true; a cursor on another row gives false. A key echoed in column 80 passes as well,
// because the reported cursor column stays 80.
bool ScreenLines::showsAtMostTyped(const Screen& screen, uint8_t key) const {
    if (forgotten_ || screen.clears() != writtenClears_) return false;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        const auto index = static_cast<size_t>(row - 1);
        if (screen.rowVersion(row) == writtenVersions_[index]) continue;
        const std::string_view now = screen.rowBytes(row);
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            const auto cell = static_cast<uint8_t>(now[static_cast<size_t>(column - 1)]);
            if (cell == written_[index][static_cast<size_t>(column - 1)]) continue;
            if (row != cursorRow_ || column != cursorColumn_ || cell != key) return false;
        }
    }
    const bool stayed = screen.cursorRow() == cursorRow_ && screen.cursorColumn() == cursorColumn_;
    const bool movedOn = screen.cursorRow() == cursorRow_ && screen.cursorColumn() == cursorColumn_ + 1;
    return stayed || movedOn;
}

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// The model of the 80 x 25 text screen the game writes to.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

constexpr int SCREEN_COLUMNS = 80;
constexpr int SCREEN_ROWS = 25;

// 2000 cells of code-page-437 bytes and a cursor, with the console rules the
// game relies on: "\n" goes to column 1 of the next row, "\r" to column 1,
// "\b" one column left (never past column 1, erasing nothing); the 81st
// character of a row goes to the next row; writing below row 25 scrolls the
// screen up one row.
class Screen {
public:
    Screen();

    void clear();
    // Writes one byte, obeying "\n", "\r" and "\b".
    void write(uint8_t byte) {
        if (byte == '\n' || byte == '\r' || byte == '\b') {
            writeControl(byte);
        } else {
            writeGlyph(byte);
        }
    }
    // Stores one byte as its glyph, control codes included.
    void writeGlyph(uint8_t byte) {
        if (column_ > SCREEN_COLUMNS) newLine();
        cells_[static_cast<size_t>(row_ - 1)][static_cast<size_t>(column_ - 1)] = byte;
        ++column_;
        rowVersions_[static_cast<size_t>(row_ - 1)] = ++version_;
    }
    // Stores bytes as their glyphs, one after the other, as writeGlyph would.
    void writeGlyphs(const uint8_t* bytes, size_t count);
    // Puts the cursor at a 1-based column and row; a place outside the screen is ignored.
    void moveCursor(int column, int row);

    int cursorColumn() const { return column_ > SCREEN_COLUMNS ? SCREEN_COLUMNS : column_; }
    int cursorRow() const { return row_; }
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }

    // The byte in a 1-based cell.
    uint8_t cell(int column, int row) const;
    // One row as its 80 code-page-437 bytes.
    std::string row(int row) const;
    // The same without a copy, valid until the screen changes.
    std::string_view rowBytes(int row) const {
        const auto& line = cells_[static_cast<size_t>(row - 1)];
        return {reinterpret_cast<const char*>(line.data()), line.size()};
    }
    // One row as UTF-8, trailing blanks removed.
    std::string rowText(int row) const;
    // All rows as UTF-8 lines, trailing blanks and trailing empty rows removed.
    std::string text() const;
    // A counter that changes whenever a cell or the cursor changes.
    uint64_t version() const { return version_; }
    // How often the screen has been cleared: a console that writes lines
    // tells a new screen from a changed one by it.
    uint64_t clears() const { return clears_; }
    // The version at which a cell of a 1-based row last changed (or may have):
    // a row whose version stays the same holds the same bytes.
    uint64_t rowVersion(int row) const { return rowVersions_[static_cast<size_t>(row - 1)]; }

private:
    void writeControl(uint8_t byte);
    void newLine();
    void scrollUp();
    void markAllRowsChanged() { rowVersions_.fill(version_); }

    std::array<std::array<uint8_t, SCREEN_COLUMNS>, SCREEN_ROWS> cells_{};
    int column_ = 1;  // 1..81; 81 means the row is full and the next glyph wraps
    int row_ = 1;
    bool cursorVisible_ = true;
    uint64_t version_ = 0;
    uint64_t clears_ = 0;
    std::array<uint64_t, SCREEN_ROWS> rowVersions_{};
};

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/screen.h"

#include "core/cp437.h"

namespace korvane {

Screen::Screen() { clear(); }

void Screen::clear() {
    for (auto& line : cells_) line.fill(' ');
    column_ = 1;
    row_ = 1;
    ++version_;
    ++clears_;
    markAllRowsChanged();
}

void Screen::writeControl(uint8_t byte) {
    switch (byte) {
        case '\n':
            newLine();
            break;
        case '\r':
            column_ = 1;
            break;
        case '\b':
            // From a full row (the cursor behind column 80) one column left
            // is column 80, so that "\b \b" erases the last character.
            if (column_ > 1) --column_;
            break;
        default:
            break;
    }
    ++version_;
}

void Screen::writeGlyphs(const uint8_t* bytes, size_t count) {
    if (count == 0) return;
    while (count > 0) {
        if (column_ > SCREEN_COLUMNS) newLine();
        const size_t room = static_cast<size_t>(SCREEN_COLUMNS - column_ + 1);
        const size_t piece = count < room ? count : room;
        // Byte by byte: the pieces are a few bytes long, shorter than a call of memcpy is worth.
        uint8_t* cell = &cells_[static_cast<size_t>(row_ - 1)][static_cast<size_t>(column_ - 1)];
        for (size_t i = 0; i < piece; ++i) cell[i] = bytes[i];
        column_ += static_cast<int>(piece);
        bytes += piece;
        count -= piece;
        rowVersions_[static_cast<size_t>(row_ - 1)] = version_ + 1;
    }
    ++version_;
}

void Screen::moveCursor(int column, int row) {
    if (column < 1 || column > SCREEN_COLUMNS || row < 1 || row > SCREEN_ROWS) return;
    column_ = column;
    row_ = row;
    ++version_;
}

uint8_t Screen::cell(int column, int row) const {
    return cells_[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
}

std::string Screen::row(int row) const {
    const auto& line = cells_[static_cast<size_t>(row - 1)];
    return std::string(line.begin(), line.end());
}

std::string Screen::rowText(int row) const {
    std::string bytes = this->row(row);
    const size_t end = bytes.find_last_not_of(' ');
    bytes.erase(end == std::string::npos ? 0 : end + 1);
    return cp437ToUtf8(bytes);
}

std::string Screen::text() const {
    int last = SCREEN_ROWS;
    while (last > 0 && rowText(last).empty()) --last;
    std::string out;
    for (int r = 1; r <= last; ++r) {
        out += rowText(r);
        out += '\n';
    }
    return out;
}

void Screen::newLine() {
    column_ = 1;
    if (row_ == SCREEN_ROWS) {
        scrollUp();
    } else {
        ++row_;
    }
}

void Screen::scrollUp() {
    for (size_t r = 1; r < cells_.size(); ++r) cells_[r - 1] = cells_[r];
    cells_.back().fill(' ');
    // Every row has moved; the caller counts the change itself.
    rowVersions_.fill(version_ + 1);
}

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/screen_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/cp437.h"
#include "core/random.h"

namespace korvane {
namespace {

// The part of an xterm that the writer's output uses: cursor placement,
// clearing, cursor visibility and UTF-8 glyphs written at the cursor.
class TinyTerminal {
public:
    // rows_ starts as zero bytes, but a fresh terminal must read as blanks for the comparison in
    // expectShows.
    TinyTerminal() { clear(); }

    // No partial sequence is carried over to the next call, so each output must end on a whole
    // sequence and a whole glyph. A failed ASSERT leaves only this function, and the rest of the
    // output stays unread.
    void feed(const std::string& output) {
        size_t at = 0;
        while (at < output.size()) {
            if (output[at] == '\x1b') {
                ASSERT_LT(at + 1, output.size());
                ASSERT_EQ(output[at + 1], '[') << "only CSI sequences are sent";
                size_t end = at + 2;
                while (end < output.size() && !(output[end] >= 0x40 && output[end] <= 0x7E)) ++end;
                ASSERT_LT(end, output.size());
                // For "\x1b[5;22H" the parameters are "5;22" and the final byte is H.
                control(output.substr(at + 2, end - at - 2), output[end]);
                at = end + 1;
                continue;
            }
            // Plain char may be signed; without the cast a byte such as 0xC3 could compare as
            // negative and pass for ASCII.
            const auto lead = static_cast<uint8_t>(output[at]);
            const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            ASSERT_LE(at + length, output.size());
            // The mask strips the length bits of the lead byte: ü is 0xC3 0xBC, so 0xC3 & 0x1F
            // gives 3, and 3 << 6 | 0x3C gives 0xFC.
            char32_t character = length == 1 ? lead : lead & (0x3F >> (length - 1));
            for (size_t i = 1; i < length; ++i) character = (character << 6) | (output[at + i] & 0x3F);
            int code = -1;
            // Code 0 is left out, so a stored cell is never 0; expectShows turns the screen's
            // zeros into blanks to match.
            for (int candidate = 1; candidate < 256; ++candidate) {
                if (cp437ToUnicode(static_cast<uint8_t>(candidate)) == character) code = candidate;
            }
            // The search keeps the highest matching code, so a blank is pinned to 32, the value
            // clear() fills in.
            if (character == U' ') code = ' ';
            ASSERT_GE(code, 0) << "a glyph outside the code page";
            // After a glyph in the last column, column_ is SCREEN_COLUMNS + 1. Nothing wraps here,
            // so the writer must place the cursor before it draws again.
            ASSERT_LE(column_, SCREEN_COLUMNS) << "a glyph beyond the right edge";
            rows_[static_cast<size_t>(row_ - 1)][static_cast<size_t>(column_ - 1)] = static_cast<uint8_t>(code);
            ++column_;
            at += length;
        }
    }
    std::string row(int row) const {
        const auto& cells = rows_[static_cast<size_t>(row - 1)];
        return std::string(cells.begin(), cells.end());
    }
    int column() const { return column_; }
    int rowOfCursor() const { return row_; }
    bool cursorVisible() const { return cursorVisible_; }

private:
    void clear() {
        for (auto& cells : rows_) cells.fill(' ');
    }
    // Rows and columns count from 1, and a missing number means 1: "" is the home position. J
    // blanks every row whatever its parameters and leaves the cursor where it is.
    void control(const std::string& parameters, char final) {
        if (final == 'H') {
            const auto semicolon = parameters.find(';');
            row_ = parameters.empty() ? 1 : std::stoi(parameters.substr(0, semicolon));
            column_ = semicolon == std::string::npos ? 1 : std::stoi(parameters.substr(semicolon + 1));
        } else if (final == 'J') {
            clear();
        } else if (parameters == "?25" && (final == 'h' || final == 'l')) {
            cursorVisible_ = final == 'h';
        } else {
            ADD_FAILURE() << "unexpected sequence " << parameters << final;
        }
    }

    std::array<std::array<uint8_t, SCREEN_COLUMNS>, SCREEN_ROWS> rows_{};
    int row_ = 1;
    int column_ = 1;
    bool cursorVisible_ = true;
};

// The ASSERTs return from this helper only, so the caller's loop goes on to its next step after a
// mismatch.
void expectShows(const TinyTerminal& terminal, const Screen& screen, int step) {
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        std::string cells = screen.row(row);
        for (char& cell : cells) {
            if (cell == '\0') cell = ' ';
        }
        ASSERT_EQ(terminal.row(row), cells) << "row " << row << " after step " << step;
    }
    ASSERT_EQ(terminal.column(), screen.cursorColumn()) << "after step " << step;
    ASSERT_EQ(terminal.rowOfCursor(), screen.cursorRow()) << "after step " << step;
    ASSERT_EQ(terminal.cursorVisible(), screen.cursorVisible()) << "after step " << step;
}

// Screens changed at random (glyphs of the whole code page, the last cell
// of the screen, scrolling, clearing, the cursor moved and hidden): after
// every update the terminal shows exactly the screen.
TEST(ScreenWriterTest, TheTerminalAlwaysShowsTheScreen) {
    // The fixed seed repeats the same steps on every run, so a reported step number can be
    // reproduced.
    SeededRandom random(7);
    Screen screen;
    ScreenWriter writer;
    // Writer and terminal live through all steps, so a cell wrongly taken as up to date stays
    // wrong and shows up in the comparison.
    TinyTerminal terminal;
    for (int step = 0; step < 400; ++step) {
        // Kinds 0 to 3 are the special cases; the other six of ten draws make small edits at a
        // random place.
        const int kind = random.below(10);
        if (kind == 0) {
            screen.clear();
        } else if (kind == 1) {
            screen.setCursorVisible(!screen.cursorVisible());
        } else if (kind == 2) {
            screen.moveCursor(SCREEN_COLUMNS, SCREEN_ROWS);
            screen.writeGlyph(static_cast<uint8_t>(random.below(256)));
        } else if (kind == 3) {
            // These bytes start wherever the previous step left the cursor.
            for (int i = random.below(200); i > 0; --i) screen.write(static_cast<uint8_t>(random.below(256)));
        } else {
            screen.moveCursor(1 + random.below(SCREEN_COLUMNS), 1 + random.below(SCREEN_ROWS));
            for (int i = random.below(6); i > 0; --i) screen.writeGlyph(static_cast<uint8_t>(random.below(256)));
        }
        // Every update must be fed, because the writer sends only differences from what it sent
        // before.
        terminal.feed(writer.update(screen));
        expectShows(terminal, screen, step);
    }
}

TEST(ScreenWriterTest, SendsOnlyWhatChanged) {
    Screen screen;
    ScreenWriter writer;
    screen.moveCursor(1, 5);
    for (uint8_t glyph : utf8ToCp437(" Jürgen: 1000*    Ming: 1000   ")) screen.write(glyph);
    screen.setCursorVisible(false);
    const std::string first = writer.update(screen);
    // rfind with position 0 tests whether the string starts with this prefix.
    EXPECT_EQ(first.rfind("\x1b[?25l\x1b[H\x1b[2J", 0), 0u) << "the first update clears the terminal";
    // The text begins with a blank in column 1, which the clearing already provides, so drawing
    // starts at column 2. The four blanks before Ming are sent in the run instead of being jumped
    // over.
    EXPECT_NE(first.find("\x1b[5;2HJürgen: 1000*    Ming: 1000"), std::string::npos);

    EXPECT_EQ(writer.update(screen), "") << "nothing changed";

    // One battle step: two digits of one number.
    screen.moveCursor(22, 5);
    screen.write('9');
    screen.write('9');
    screen.moveCursor(1, 6);
    // Neighbouring cells share one placement. The glyphs leave the terminal's cursor at column 24
    // of row 5, so it has to be put back to row 6, column 1.
    EXPECT_EQ(writer.update(screen), "\x1b[5;22H99\x1b[6;1H");

    // A blank written over a cell never written is no change.
    screen.moveCursor(60, 20);
    screen.write(' ');
    screen.moveCursor(1, 6);
    // The cursor is back at its last sent position as well, otherwise a placement would be sent.
    EXPECT_EQ(writer.update(screen), "");

    screen.setCursorVisible(true);
    EXPECT_EQ(writer.update(screen), "\x1b[6;1H\x1b[?25h") << "the cursor shown, nothing drawn";

    // The screen itself is unchanged here, so only the invalidation can cause the full redraw.
    writer.invalidate();
    EXPECT_EQ(writer.update(screen).rfind("\x1b[?25l\x1b[H\x1b[2J", 0), 0u) << "drawn anew after invalidate";
}

}  // namespace
}  // namespace korvane

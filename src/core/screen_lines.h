// SPDX-License-Identifier: GPL-3.0-or-later
// The screen as plain lines written one below the other, for players who
// follow the game with a screen reader or a Braille display: what a console
// without cursor addressing writes of the screen model when the game waits.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/screen.h"

namespace korvane {

// Keeps the screen as last written and writes what is new:
// * of a screen cleared since then, every row that is not blank;
// * otherwise the rows that changed;
// top to bottom, trailing blanks cut, a run of blank rows as one empty line,
// and the row the game waits on last, without its line end, so that the
// cursor stands after the prompt. That row is the cursor's row, written up
// to the cursor, or, where the cursor stands on a blank row, the nearest row
// above it with text (the reports end their prompt with a line end).
// Characters the game echoes on the row left open are written after it.
// A screen that has not changed is not written again, also when it was
// cleared and drawn anew the same.
class ScreenLines {
public:
    // utf8: the glyphs as UTF-8; otherwise umlauts as two letters ("ae")
    // and the other glyphs as ASCII stand-ins ("#" for the blocks).
    explicit ScreenLines(bool utf8);

    // Appends to `out` what the game's wait for a key writes of `screen`.
    // Returns whether anything was written.
    bool atKeyWait(const Screen& screen, std::string& out);
    // Appends what a pause writes: a screen cleared since the last writing
    // (the opening of a battle, a computer's turn) as at a key wait, and
    // nothing otherwise, so that a battle writes its opening rows and then
    // nothing until its result waits for a key.
    bool atPause(const Screen& screen, std::string& out);
    // Ends the line left open, if any: at the end of the program, and before
    // the terminal is handed to the shell (Ctrl-Z).
    void endLine(std::string& out);
    // Forgets what was written: the next writing is the whole screen, as
    // after a clear (when the player comes back from the shell).
    void forget();

    // Whether the screen differs from the one written last by no more than
    // `key` written at that screen's cursor, the cursor one column on, or
    // not at all: the game took the key as one character of a typed line
    // (or ignored it), not as the answer it was waiting for.
    bool showsAtMostTyped(const Screen& screen, uint8_t key) const;

private:
    using Row = std::array<uint8_t, SCREEN_COLUMNS>;

    // The row the game waits on, 0 for none (a blank screen).
    int waitingRow(const Screen& screen) const;
    // How many cells of a row are written: up to its last non-blank cell,
    // and for the waiting row, when the cursor stands on it, at least up to
    // the cursor.
    int writtenLength(const Screen& screen, int row, int waiting) const;
    void appendCells(std::string& out, std::string_view cells) const;
    bool sameAsWritten(const Screen& screen, int row) const;
    // Whether the open row still begins with the cells written of it.
    bool openLineIntact(const Screen& screen, bool cleared) const;
    // The rows to write in order, the waiting row last; their count, 0 when
    // nothing is new. `extended` is the open row, written already.
    int rowsToWrite(const Screen& screen, bool cleared, int waiting, int extended,
                    std::array<int, SCREEN_ROWS>& rows) const;
    // Writes the rows; `lastWritten` is a row written just before them, 0 for none.
    void writeRows(const Screen& screen, const std::array<int, SCREEN_ROWS>& rows, int count, int waiting,
                   int lastWritten, std::string& out);
    void remember(const Screen& screen);

    std::array<std::string, 256> glyphs_;
    std::array<Row, SCREEN_ROWS> written_{};
    std::array<uint64_t, SCREEN_ROWS> writtenVersions_{};
    uint64_t writtenClears_ = 0;
    bool forgotten_ = true;
    int cursorColumn_ = 1;
    int cursorRow_ = 1;
    // The row written last without its line end (0 for none) and how many
    // of its cells it holds.
    int openRow_ = 0;
    int openCells_ = 0;
};

}  // namespace korvane

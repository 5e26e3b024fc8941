// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of a terminal that is read byte by byte, without curses: the
// line mode's keyboard, as the DOS key codes the game reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "core/utf8.h"

namespace korvane {

// Takes the bytes of each read from the terminal and gives out the codes of
// the keys in them: characters (UTF-8 where the locale is) in code page 437,
// Enter for a carriage return or a line feed, Backspace for DEL and
// Ctrl-H, and the cursor, editing and function keys of the usual terminal
// sequences (ESC [ ..., ESC O ...) as 0 and their scan code. An Esc that
// ends a read is the Esc key; an Esc before another byte of the same read
// that begins no known sequence is the Esc key too, and that byte counts on
// its own (Alt with a letter gives 27, then the letter). A sequence the
// game does not know is dropped whole.
//
// A newline that comes in the same read right after a single key is held
// back: a line-editing shell (an Emacs shell buffer) sends every answer
// with a newline, and after a single-key answer it would be the answer to
// the next question. The console decides whether it is dropped or read as
// Enter (see holdsNewline).
class LineKeys {
public:
    explicit LineKeys(bool utf8) : utf8_(utf8) {}

    // The bytes of one read.
    void take(const uint8_t* bytes, size_t count);
    // The next code, or -1 when none waits.
    int next();
    // Whether the newline of the last read waits for a decision: every
    // code before it has been given out.
    bool holdsNewline() const { return heldNewline_ && codes_.empty(); }
    // The held newline as Enter (the game took the key as part of a line),
    // or dropped.
    int takeNewline();
    void dropNewline() { heldNewline_ = false; }
    // Throws away the keys not given out yet, but not the scan code of a key
    // whose 0 has been given out: it is half of a key read already.
    void discard();

private:
    // One key from bytes[at]: appends its codes and returns how many bytes
    // it used; `whole` tells whether they ended a key (not only began a
    // character).
    size_t takeKey(const uint8_t* bytes, size_t count, size_t at, bool& whole);
    size_t takeEscape(const uint8_t* bytes, size_t count, size_t at);
    void takeCharacter(uint32_t character);
    void takeScanCode(int scan);

    bool utf8_;
    std::deque<int> codes_;
    bool heldNewline_ = false;
    bool scanCodeNext_ = false;  // the code given out last was the 0 of a two-code key
    Utf8Decoder decoder_;
    bool characterBegun_ = false;  // the decoder holds the first bytes of a character
};

}  // namespace korvane

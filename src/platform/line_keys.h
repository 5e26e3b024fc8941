// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of a terminal that is read byte by byte, without curses: the
// line mode's keyboard, as the DOS key codes the game reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace korvane {

// Takes the bytes of each read from the terminal and gives out the codes of
// the keys in them, by the key rule of every console
// (translateTerminalInput, core/key_input.h). A character whose UTF-8 bytes
// a slow line splits over two reads is put together; without UTF-8 a byte
// above ASCII is a character the code page lacks, dropped, as on the screen.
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
    bool utf8_;
    std::deque<int> codes_;
    // The first bytes of a character that the next read completes.
    std::string begun_;
    bool heldNewline_ = false;
    bool scanCodeNext_ = false;  // the code given out last was the 0 of a two-code key
};

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of a terminal that is read byte by byte, without curses: the
// line mode's keyboard, as the DOS key codes the game reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/device_console.h"

namespace korvane {

// Takes the bytes of each read from the terminal and gives out the codes of
// the keys in them, by the key rule of every console
// (terminalKeys, core/key_input.h). A character whose UTF-8 bytes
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

    // The keys of one read, appended to `keys`.
    void take(const uint8_t* bytes, size_t count, KeyQueue& keys);
    // Whether the last read ended in a newline right after a single key:
    // the newline waits for the console's decision (Enter where the game
    // took that key as a character of a line, dropped where it answered).
    bool holdsNewline() const { return heldNewline_; }
    // The code of the character key before the held newline, -1 for a key
    // without a character.
    int keyBeforeNewline() const { return keyBeforeNewline_; }
    void dropNewline() { heldNewline_ = false; }
    // Forgets a character begun and a newline held: what was typed goes.
    void discard();

private:
    bool utf8_;
    // The first bytes of a character that the next read completes.
    std::string begun_;
    bool heldNewline_ = false;
    int keyBeforeNewline_ = -1;
};

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// How the keys that ncurses reports become the DOS key codes the game reads.
#pragma once

#include <array>
#include <cstdint>

namespace korvane {

// The codes one key gives the game: none (a key the game does not know),
// one character code, or 0 followed by a scan code.
struct DosKey {
    int count = 0;
    std::array<int, 2> codes{};
};

// Translates one key from the keyboard: `isKeyCode` is true for a keypad or
// function key code (KEY_CODE_YES), false for a character.
// Typed characters come back in code page 437; characters the code page
// lacks, a bare NUL and unknown key codes give no codes.
DosKey translateKey(bool isKeyCode, uint32_t key);

}  // namespace korvane

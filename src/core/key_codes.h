// SPDX-License-Identifier: GPL-3.0-or-later
// The key-code rule of every console: what a typed character or a key
// without a character gives the game.
#pragma once

#include <array>

namespace korvane {

// The codes one key gives the game: none (a key the game does not know),
// one character code, or KEY_EXTENDED followed by a scan code.
struct KeyCodes {
    int count = 0;
    std::array<int, 2> codes{};

    static KeyCodes none() { return {}; }
    static KeyCodes character(int code) { return {1, {code, 0}}; }
    static KeyCodes scanCode(int scan);
};

// A typed character: Enter as a carriage return or a line feed gives 13,
// Backspace as DEL or as Ctrl-H gives 8, Esc and the other control
// characters their own codes, every other character its code in code page
// 437. A character the code page lacks gives nothing, and so does a bare NUL,
// which would read as the first half of a two-code key.
KeyCodes keyOfCharacter(char32_t character);

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// The key-code rule of every console as one table: what the game reads for
// a character typed. The kit's rule (keyOfCharacter), the terminal's
// translation of the characters ncurses reads and the reading of a
// terminal's bytes (the browser's) all answer to it.
#pragma once

#include <string>
#include <vector>

#include "core/console.h"

namespace korvane::test {

struct CharacterKeyCase {
    const char* name;
    std::string utf8;     // the character as a terminal sends it
    char32_t character;   // the same as a Unicode character
    std::vector<int> codes;  // what the game reads; empty: nothing
};

inline const std::vector<CharacterKeyCase>& characterKeyCases() {
    static const std::vector<CharacterKeyCase> cases = {
        {"letter", "a", U'a', {'a'}},
        {"capital letter", "W", U'W', {87}},
        {"digit", "7", U'7', {55}},
        {"ä", "ä", U'ä', {132}},
        {"Ö", "Ö", U'Ö', {153}},
        {"ß", "ß", U'ß', {225}},
        {"Greek beta stands for sharp s", "β", U'β', {225}},
        {"block", "█", U'█', {219}},
        {"Enter as return", "\r", U'\r', {KEY_ENTER}},
        {"Enter as line feed", "\n", U'\n', {KEY_ENTER}},
        {"Backspace as DEL", "\x7f", 127, {KEY_BACKSPACE}},
        {"Backspace as Ctrl-H", "\b", U'\b', {KEY_BACKSPACE}},
        {"Esc", "\x1b", 0x1B, {KEY_ESCAPE}},
        {"Tab", "\t", U'\t', {9}},
        {"Ctrl-A", "\x01", 1, {1}},
        {"bare NUL would start a two-code key", std::string(1, '\0'), 0, {}},
        {"euro sign is not in the code page", "€", U'€', {}},
        {"CJK is not in the code page", "中", U'中', {}},
    };
    return cases;
}

}  // namespace korvane::test

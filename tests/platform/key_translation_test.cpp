// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/key_translation.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/console.h"
#include "core/cp437.h"
#include "support/key_rule_cases.h"

namespace korvane {
namespace {

// The console's Enter and Backspace under names of their own: curses,
// included below, takes KEY_ENTER and KEY_BACKSPACE for its macros.
constexpr int DOS_ENTER = KEY_ENTER;
constexpr int DOS_BACKSPACE = KEY_BACKSPACE;

}  // namespace
}  // namespace korvane

// After the game's headers: curses defines KEY_ENTER and KEY_BACKSPACE as macros.
#include <curses.h>

namespace korvane {
namespace {

struct KeyCase {
    const char* name;
    bool isKeyCode;
    uint32_t key;
    std::vector<int> codes;  // what the game reads; empty: the key is ignored
};

std::vector<int> codesOf(const KeyCodes& key) {
    return std::vector<int>(key.codes.begin(), key.codes.begin() + key.count);
}

TEST(KeyTranslationTest, KeysBecomeDosCodes) {
    const std::vector<KeyCase> cases = {
        {"Left", true, KEY_LEFT, {KEY_EXTENDED, SCAN_LEFT}},
        {"Right", true, KEY_RIGHT, {KEY_EXTENDED, SCAN_RIGHT}},
        {"Up", true, KEY_UP, {KEY_EXTENDED, SCAN_UP}},
        {"Down", true, KEY_DOWN, {KEY_EXTENDED, SCAN_DOWN}},
        {"Home", true, KEY_HOME, {KEY_EXTENDED, SCAN_HOME}},
        {"keypad Home", true, KEY_A1, {KEY_EXTENDED, SCAN_HOME}},
        {"End", true, KEY_END, {KEY_EXTENDED, SCAN_END}},
        {"keypad End", true, KEY_C1, {KEY_EXTENDED, SCAN_END}},
        {"PgUp", true, KEY_PPAGE, {KEY_EXTENDED, SCAN_PAGE_UP}},
        {"PgDn", true, KEY_NPAGE, {KEY_EXTENDED, SCAN_PAGE_DOWN}},
        {"Ins", true, KEY_IC, {KEY_EXTENDED, SCAN_INSERT}},
        {"Del", true, KEY_DC, {KEY_EXTENDED, SCAN_DELETE}},
        {"F1", true, static_cast<uint32_t>(KEY_F(1)), {KEY_EXTENDED, SCAN_F1}},
        {"F5", true, static_cast<uint32_t>(KEY_F(5)), {KEY_EXTENDED, SCAN_F1 + 4}},
        {"F10", true, static_cast<uint32_t>(KEY_F(10)), {KEY_EXTENDED, SCAN_F10}},
        {"F11 unknown", true, static_cast<uint32_t>(KEY_F(11)), {}},
        {"keypad centre unknown", true, KEY_B2, {}},
        {"mouse unknown", true, KEY_MOUSE, {}},
        {"keypad Enter", true, KEY_ENTER, {DOS_ENTER}},
        {"keypad Backspace", true, KEY_BACKSPACE, {DOS_BACKSPACE}},
        {"Enter as line feed", false, '\n', {DOS_ENTER}},
        {"Enter as return", false, '\r', {DOS_ENTER}},
        {"Backspace as DEL", false, 127, {DOS_BACKSPACE}},
        {"Backspace as Ctrl-H", false, '\b', {DOS_BACKSPACE}},
        {"Esc", false, 0x1B, {KEY_ESCAPE}},
        {"Tab", false, '\t', {9}},
        {"Ctrl-A", false, 1, {1}},
        {"W", false, 'W', {87}},
        {"digit", false, '7', {55}},
        {"bare NUL would start a two-code key", false, '\0', {}},
        {"ä", false, U'ä', {132}},
        {"Ö", false, U'Ö', {153}},
        {"ß", false, U'ß', {225}},
        {"Greek beta stands for sharp s", false, U'β', {225}},
        {"block", false, U'█', {219}},
        {"euro sign is not in the code page", false, U'€', {}},
        {"CJK is not in the code page", false, U'中', {}},
        {"beyond Unicode", false, 0x110000, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codesOf(translateKey(c.isKeyCode, c.key)), c.codes) << c.name;
    }
}

// Every character glyph the screen can show, typed, gives its own code back
// (codes below 32 are typed as the control keys themselves).
TEST(KeyTranslationTest, EveryCharacterGlyphTypesAsItsCode) {
    for (int code = 32; code < 256; ++code) {
        const auto glyph = static_cast<uint32_t>(cp437ToUnicode(static_cast<uint8_t>(code)));
        EXPECT_EQ(codesOf(translateKey(false, glyph)), std::vector<int>{code}) << "code " << code;
    }
}

// A character as ncurses reads it gives what the key-code rule gives.
TEST(KeyTranslationTest, CharactersFollowTheKeyRule) {
    for (const test::CharacterKeyCase& c : test::characterKeyCases()) {
        EXPECT_EQ(codesOf(translateKey(false, static_cast<uint32_t>(c.character))), c.codes) << c.name;
    }
}

}  // namespace
}  // namespace korvane

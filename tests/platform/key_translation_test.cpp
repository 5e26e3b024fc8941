#include "platform/key_translation.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/cp437.h"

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

std::vector<int> codesOf(const DosKey& key) {
    return std::vector<int>(key.codes.begin(), key.codes.begin() + key.count);
}

TEST(KeyTranslationTest, KeysBecomeDosCodes) {
    const std::vector<KeyCase> cases = {
        {"Left", true, KEY_LEFT, {0, 75}},
        {"Right", true, KEY_RIGHT, {0, 77}},
        {"Up", true, KEY_UP, {0, 72}},
        {"Down", true, KEY_DOWN, {0, 80}},
        {"Home", true, KEY_HOME, {0, 71}},
        {"keypad Home", true, KEY_A1, {0, 71}},
        {"End", true, KEY_END, {0, 79}},
        {"keypad End", true, KEY_C1, {0, 79}},
        {"PgUp", true, KEY_PPAGE, {0, 73}},
        {"PgDn", true, KEY_NPAGE, {0, 81}},
        {"Ins", true, KEY_IC, {0, 82}},
        {"Del", true, KEY_DC, {0, 83}},
        {"F1", true, static_cast<uint32_t>(KEY_F(1)), {0, 59}},
        {"F5", true, static_cast<uint32_t>(KEY_F(5)), {0, 63}},
        {"F10", true, static_cast<uint32_t>(KEY_F(10)), {0, 68}},
        {"F11 unknown", true, static_cast<uint32_t>(KEY_F(11)), {}},
        {"keypad centre unknown", true, KEY_B2, {}},
        {"mouse unknown", true, KEY_MOUSE, {}},
        {"keypad Enter", true, KEY_ENTER, {13}},
        {"keypad Backspace", true, KEY_BACKSPACE, {8}},
        {"Enter as line feed", false, '\n', {13}},
        {"Enter as return", false, '\r', {13}},
        {"Backspace as DEL", false, 127, {8}},
        {"Backspace as Ctrl-H", false, 8, {8}},
        {"Esc", false, 27, {27}},
        {"Tab", false, '\t', {9}},
        {"Ctrl-A", false, 1, {1}},
        {"W", false, 'W', {87}},
        {"digit", false, '7', {55}},
        {"bare NUL would start a two-code key", false, 0, {}},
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

}  // namespace
}  // namespace korvane

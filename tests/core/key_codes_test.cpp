// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/key_codes.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/console.h"
#include "core/cp437.h"
#include "support/key_rule_cases.h"

namespace korvane {
namespace {

std::vector<int> codesOf(const KeyCodes& key) {
    return std::vector<int>(key.codes.begin(), key.codes.begin() + key.count);
}

TEST(KeyRuleTest, CharactersGiveTheirCodes) {
    for (const test::CharacterKeyCase& c : test::characterKeyCases()) {
        EXPECT_EQ(codesOf(keyOfCharacter(c.character)), c.codes) << c.name;
    }
    EXPECT_EQ(codesOf(keyOfCharacter(0x110000)), std::vector<int>{}) << "beyond Unicode";
    EXPECT_EQ(codesOf(KeyCodes::scanCode(SCAN_LEFT)), (std::vector<int>{KEY_EXTENDED, SCAN_LEFT}));
}

// Every character glyph the screen can show, typed, gives its own code back
// (codes below 32 are typed as the control keys themselves).
TEST(KeyRuleTest, EveryCharacterGlyphTypesAsItsCode) {
    for (int code = 32; code < 256; ++code) {
        const char32_t glyph = cp437ToUnicode(static_cast<uint8_t>(code));
        EXPECT_EQ(codesOf(keyOfCharacter(glyph)), std::vector<int>{code}) << "code " << code;
    }
}

}  // namespace
}  // namespace korvane

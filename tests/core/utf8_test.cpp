// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane {
namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    char32_t code;  // for a valid character
    size_t length;
    bool valid;
};

TEST(Utf8Test, DecodesOnlyWellFormedCharacters) {
    const std::vector<DecodeCase> cases = {
        {"ASCII", "Ab", U'A', 1, true},
        {"two bytes", "\xc3\xa4x", U'ä', 2, true},
        {"three bytes", "\xe2\x82\xac", U'€', 3, true},
        {"four bytes", "\xf0\x9f\x98\x80", U'\U0001F600', 4, true},
        {"the last character", "\xf4\x8f\xbf\xbf", U'\U0010FFFF', 4, true},
        {"past the last character", "\xf4\x90\x80\x80", 0, 1, false},
        {"Enter in two bytes", "\xc0\x8d", 0, 1, false},
        {"Enter in three bytes", "\xe0\x80\x8d", 0, 1, false},
        {"Enter in four bytes", "\xf0\x80\x80\x8d", 0, 1, false},
        {"a surrogate half", "\xed\xa0\x80", 0, 1, false},
        {"a continuation byte alone", "\x80", 0, 1, false},
        {"a byte UTF-8 never uses", "\xff", 0, 1, false},
        {"a cut character", "\xe2\x82", 0, 1, false},
        {"a character broken by a letter", "\xc3" "A", 0, 1, false},
    };
    for (const DecodeCase& c : cases) {
        const Utf8Character character = decodeUtf8(c.bytes);
        EXPECT_EQ(character.valid, c.valid) << c.name;
        EXPECT_EQ(character.length, c.length) << c.name;
        if (c.valid) {
            EXPECT_EQ(character.code, c.code) << c.name;
        }
    }
}

// The characters of a stream fed byte by byte, as a keyboard sends it:
// U+FFFD for each byte that begins none; a broken start gives nothing.
std::u32string takeByteByByte(std::string_view bytes) {
    Utf8Decoder decoder;
    std::u32string characters;
    for (char byte : bytes) {
        for (;;) {
            const Utf8Decoder::Step step = decoder.take(static_cast<uint8_t>(byte));
            if (step == Utf8Decoder::Step::Broken) continue;
            if (step == Utf8Decoder::Step::Character) characters += decoder.character();
            if (step == Utf8Decoder::Step::Invalid) characters += U'\uFFFD';
            break;
        }
    }
    return characters;
}

TEST(Utf8Test, AByteThatBreaksACharacterCountsOnItsOwn) {
    EXPECT_EQ(takeByteByByte("J\xc3\xb6rg"), U"Jörg");
    EXPECT_EQ(takeByteByByte("\xe2\x82" "A"), U"A");                // the broken euro sign is dropped whole
    EXPECT_EQ(takeByteByByte("\xc3\xe2\x82\xac"), U"€");            // a new lead breaks the one before
    EXPECT_EQ(takeByteByByte("\xe0\x80\x8d"), U"\uFFFD\uFFFD");     // a long Enter is no Enter
    EXPECT_EQ(takeByteByByte("\xe4x\xfc"), U"x\uFFFD");            // Latin-1 umlauts make nothing
}

TEST(Utf8Test, ResetForgetsACharacterBegun) {
    Utf8Decoder decoder;
    EXPECT_EQ(decoder.take(0xC3), Utf8Decoder::Step::Pending);
    decoder.reset();
    EXPECT_EQ(decoder.take(0xA4), Utf8Decoder::Step::Invalid);
    EXPECT_EQ(decoder.take('k'), Utf8Decoder::Step::Character);
    EXPECT_EQ(decoder.character(), U'k');
}

}  // namespace
}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/input.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_game.h"

namespace korvane {
namespace {

using test::TestGame;

// The ninth letter, I, finds no room and is dropped; the backspace then removes H, X takes its
// place and Y is dropped, which gives ABCDEFGX.
TEST(ReadLine, StopsAtTheLimitAndBackspaceFreesAPlace) {
    TestGame t;
    t.console.type("ABCDEFGHI").keys({KEY_BACKSPACE}).type("XY").keys({KEY_ENTER});
    // The limit of 8 does not count the terminating zero, so the buffer needs nine bytes.
    char buffer[9] = {};
    EXPECT_EQ(readLine(t.game, buffer, 8), 8);
    EXPECT_STREQ(buffer, "ABCDEFGX");
    EXPECT_EQ(t.console.screen().rowText(1), "ABCDEFGX");
}

// The left arrow erases b while F1 and Delete add nothing, so c lands right after a and the cursor
// ends in column 3.
TEST(ReadLine, LeftArrowErasesOtherTwoCodeKeysAreIgnored) {
    TestGame t;
    t.console.type("ab").extended(SCAN_LEFT).extended(SCAN_F1).extended(SCAN_DELETE).type("c").keys({KEY_ENTER});
    char buffer[9] = {};
    EXPECT_EQ(readLine(t.game, buffer, 8), 2);
    EXPECT_STREQ(buffer, "ac");
    EXPECT_EQ(t.console.screen().rowText(1), "ac");
    EXPECT_EQ(t.console.screen().cursorColumn(), 3);
}

TEST(ReadLine, LengthAbove80ActsAs80AndControlCodesStayGlyphs) {
    TestGame t;
    // Three codes and 90 letters make 93 characters, of which the first 80 are kept although the
    // caller allows 150.
    t.console.keys({1, 10, KEY_ESCAPE});
    for (int i = 0; i < 90; ++i) t.console.type("x");
    t.console.keys({KEY_ENTER});
    char buffer[200] = {};
    EXPECT_EQ(readLine(t.game, buffer, 150), 80);
    EXPECT_EQ(std::string(buffer, 3), std::string("\x01\x0a\x1b"));
    // The control codes are shown as glyphs; nothing moved the cursor to a new line early.
    EXPECT_EQ(t.console.screen().rowText(1).substr(0, 9), "☺◙←");
}

TEST(ReadLine, BackspaceOnAnEmptyLineChangesNothing) {
    TestGame t;
    t.console.keys({KEY_BACKSPACE, KEY_BACKSPACE, KEY_ENTER});
    // Filled beforehand, so that the empty string proves a terminator is written even when no
    // character was kept.
    char buffer[7] = {'z', 'z'};
    EXPECT_EQ(readLine(t.game, buffer, 6), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(t.console.screen().cursorColumn(), 1);
}

struct NumberCase {
    const char* typed;
    int16_t value;
};

// A result of 0 also stands for an empty or refused line: 32767 is accepted, 32768 gives 0.
TEST(ReadNumber, ValuesOfTypedLines) {
    const NumberCase cases[] = {{"007", 7},       {"", 0},      {"12a", 0},    {"-5", 0},     {" 5", 0},
                                {"32767", 32767}, {"32768", 0}, {"999999", 0}, {"1234567", 0}};
    for (const auto& c : cases) {
        TestGame t;
        t.console.type(c.typed).keys({KEY_ENTER});
        EXPECT_EQ(readNumber(t.game), c.value) << '"' << c.typed << '"';
        // A refused line is still consumed through Enter, so nothing of it is left for the next
        // read.
        EXPECT_EQ(t.console.keysLeft(), 0u);
    }
}

TEST(ReadNumberHidden, ValuesAndTheSixthKeyEndsTheInput) {
    struct HiddenCase {
        std::initializer_list<int> keys;
        int16_t value;
        size_t left;
    };
    // Backspace corrects nothing here: 4, backspace, 2 gives 0, not 2. Leading zeros use up keys
    // too, so 000012 gives 12 and leaves the 9.
    const HiddenCase cases[] = {
        {{'4', '2', KEY_ENTER}, 42, 0},
        {{'4', KEY_BACKSPACE, '2', KEY_ENTER}, 0, 0},
        {{'1', '2', '3', '4', '5', '6', '7'}, 0, 1},  // six keys end it; 123456 is too big
        {{'0', '0', '0', '0', '1', '2', '9'}, 12, 1},
        {{KEY_ENTER}, 0, 0},
        {{'1', KEY_EXTENDED, SCAN_LEFT, KEY_ENTER}, 0, 0},  // an arrow key is one non-digit key
    };
    for (const auto& c : cases) {
        TestGame t;
        t.console.keys(c.keys);
        EXPECT_EQ(readNumberHidden(t.game), c.value);
        EXPECT_EQ(t.console.keysLeft(), c.left);
        EXPECT_EQ(t.console.text(), "");  // nothing is shown
    }
}

TEST(KeyChoices, SkipTwoCodeKeysWholeAndEchoOnlyCharacters) {
    TestGame t;
    // F8 arrives as 0, 66 ('B'); Del as 0, 83 ('S'): neither counts as a letter.
    t.console.extended(SCAN_F1 + 7).extended(SCAN_DELETE).type("xS");
    EXPECT_EQ(readKeyFrom(t.game, "BS"), 'S');
    EXPECT_EQ(t.console.text(), "");

    t.console.extended(SCAN_LEFT).keys({KEY_ESCAPE, KEY_ENTER}).type("a7");
    // The refused a is echoed like the accepted 7, but the arrow, Escape and Enter leave no trace.
    EXPECT_EQ(readKeyEchoFrom(t.game, "0123456789"), '7');
    EXPECT_EQ(t.console.text(), "a7\n");
}

TEST(KeyChoices, YesNoIgnoresOtherKeysAndAnyKeyTakesTheScanCode) {
    TestGame t;
    t.console.type("xyJ").type("n").extended(SCAN_UP).type("q");
    EXPECT_TRUE(readYesNo(t.game));
    EXPECT_FALSE(readYesNo(t.game));
    waitForAnyKey(t.game);
    // Only q remains; had the arrow's scan code stayed behind, two keys would be left.
    EXPECT_EQ(t.console.keysLeft(), 1u);
}

}  // namespace
}  // namespace korvane

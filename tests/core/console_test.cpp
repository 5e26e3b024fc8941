#include "core/console.h"

#include <gtest/gtest.h>

#include "core/cp437.h"
#include "support/test_game.h"

namespace korvane {
namespace {

TEST(Screen, LineEndsBackspaceWrapAndScroll) {
    Screen screen;
    for (char c : std::string("ab\rX\bY\nc")) screen.write(static_cast<uint8_t>(c));
    EXPECT_EQ(screen.rowText(1), "Yb");
    EXPECT_EQ(screen.rowText(2), "c");
    screen.write('\b');
    screen.write('\b');
    EXPECT_EQ(screen.cursorColumn(), 1);

    // 80 characters fill a row; the 81st starts the next one, a "\n" after
    // exactly 80 gives no blank row.
    screen.clear();
    for (int i = 0; i < 80; ++i) screen.write('x');
    EXPECT_EQ(screen.cursorRow(), 1);
    screen.write('\n');
    screen.write('y');
    EXPECT_EQ(screen.rowText(2), "y");
    for (int i = 0; i < 81; ++i) screen.write('z');
    EXPECT_EQ(screen.rowText(3), "zz");  // 79 fill row 2 after the y

    // Writing below row 25 scrolls up one row.
    screen.clear();
    for (int r = 1; r <= 25; ++r) {
        screen.write(static_cast<uint8_t>('A' + r - 1));
        screen.write('\n');
    }
    EXPECT_EQ(screen.rowText(1), "B");
    EXPECT_EQ(screen.rowText(24), "Y");
    EXPECT_EQ(screen.rowText(25), "");
    EXPECT_EQ(screen.cursorRow(), 25);
}

TEST(Screen, MoveCursorOutsideTheScreenIsIgnored) {
    Screen screen;
    screen.moveCursor(5, 7);
    screen.moveCursor(0, 3);
    screen.moveCursor(3, 26);
    EXPECT_EQ(screen.cursorColumn(), 5);
    EXPECT_EQ(screen.cursorRow(), 7);
}

TEST(ConsoleOutput, FormatsInCodePage437AndShowsNamesAsGlyphs) {
    test::TestGame t;
    t.console.print("\n %-8s|%4d|%c%c|%7ld\n", "J\x94rg", 42, '0', '3', 123456L);
    EXPECT_EQ(t.console.screen().row(2).substr(0, 25), " J\x94rg    |  42|03| 123456");
    // A name with a line feed stays on its row as a glyph.
    t.console.print(" Spieler %s drückt\n", "a\nb");
    EXPECT_EQ(t.console.screen().rowText(3), " Spieler a◙b drückt");
    EXPECT_EQ(t.console.cursorRow(), 4);
}

TEST(CodePage, UmlautsBlockAndUnknownCharacters) {
    EXPECT_EQ(utf8ToCp437("äöüÄÖÜß█"), "\x84\x94\x81\x8e\x99\x9a\xe1\xdb");
    EXPECT_EQ(utf8ToCp437("a€b"), "ab");  // the code page has no euro sign
    EXPECT_EQ(cp437ToUtf8("\xdb\x84"), "█ä");
    for (int code = 32; code < 256; ++code) {
        EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(code))), code) << code;
    }
}

}  // namespace
}  // namespace korvane

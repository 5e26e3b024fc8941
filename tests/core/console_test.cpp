// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/console.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdio>
#include <random>
#include <string>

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

    // Backspace, blank, backspace on a full row erases its 80th character.
    screen.clear();
    for (int i = 0; i < 79; ++i) screen.write('x');
    screen.write('L');
    for (char c : std::string("\b \b")) screen.write(static_cast<uint8_t>(c));
    EXPECT_EQ(screen.rowText(1), std::string(79, 'x'));
    EXPECT_EQ(screen.cursorColumn(), 80);
    EXPECT_EQ(screen.cursorRow(), 1);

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

// The terminal redraws only rows whose version moved, so a row whose bytes
// changed must have a new version, whatever wrote it: single glyphs, runs
// across the end of a row, line ends, scrolling, clearing.
TEST(Screen, ARowWhoseBytesChangedHasANewVersion) {
    Screen screen;
    std::mt19937 random(7);
    std::array<std::string, SCREEN_ROWS> bytes;
    std::array<uint64_t, SCREEN_ROWS> versions{};
    const auto remember = [&] {
        for (int r = 1; r <= SCREEN_ROWS; ++r) {
            bytes[static_cast<size_t>(r - 1)] = screen.row(r);
            versions[static_cast<size_t>(r - 1)] = screen.rowVersion(r);
        }
    };
    remember();
    for (int op = 0; op < 5000; ++op) {
        const unsigned kind = random() % 100;
        if (kind < 50) {
            static constexpr uint8_t kBytes[] = {'a', 'b', 0x84, '\n', '\r', '\b'};
            screen.write(kBytes[random() % sizeof kBytes]);
        } else if (kind < 80) {
            std::string run(random() % 120 + 1, static_cast<char>('c' + random() % 20));
            screen.writeGlyphs(reinterpret_cast<const uint8_t*>(run.data()), run.size());
        } else if (kind < 99) {
            screen.moveCursor(static_cast<int>(random() % 82), static_cast<int>(random() % 27));
        } else {
            screen.clear();
        }
        for (int r = 1; r <= SCREEN_ROWS; ++r) {
            if (screen.rowVersion(r) == versions[static_cast<size_t>(r - 1)]) {
                ASSERT_EQ(screen.row(r), bytes[static_cast<size_t>(r - 1)]) << "row " << r << " after operation " << op;
            }
        }
        remember();
    }

    // A battle step rewrites one row: the others keep their versions.
    screen.clear();
    screen.moveCursor(1, 12);
    screen.write('\n');
    const char line[] = " Anna: 999*    Ming: 1000   ";
    screen.writeGlyphs(reinterpret_cast<const uint8_t*>(line), sizeof line - 1);
    remember();
    screen.moveCursor(1, 12);
    screen.write('\n');
    screen.writeGlyphs(reinterpret_cast<const uint8_t*>(line), sizeof line - 1);
    screen.write('\n');
    for (int r = 1; r <= SCREEN_ROWS; ++r) {
        if (r != 13) {
            EXPECT_EQ(screen.rowVersion(r), versions[static_cast<size_t>(r - 1)]) << "row " << r;
        }
    }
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

// The bytes a console is given, exactly as written.
class RecordingConsole : public Console {
public:
    std::string bytes;
    void pause() override {}

protected:
    int waitForKey() override { return ' '; }
    void written(uint8_t byte) override { bytes += static_cast<char>(byte); }
};

// The console formats in one pass from the UTF-8 literal; the result must be
// what printf makes of the format turned into the code page first.
template <typename... Args>
void expectLikePrintf(const char* format, Args... args) {
    RecordingConsole console;
    console.print(format, args...);
    const std::string converted = utf8ToCp437(format);
    char expected[256];
    const int length = std::snprintf(expected, sizeof expected, converted.c_str(), args...);
    ASSERT_GE(length, 0);
    EXPECT_EQ(console.bytes, std::string(expected, static_cast<size_t>(length))) << "format: " << format;
}

TEST(ConsoleOutput, PlaceholdersWriteWhatPrintfWrites) {
    // A battle line with a name in the code page and numbers at the 16-bit limits.
    expectLikePrintf("\n %s: %d*    %s: %d   \n", "J\x94rg", 32767, "Ming", -32768);
    expectLikePrintf("%6d|%-6d|%06d|%+d|% d", -32768, 32767, -32768, 32767, -1);
    // Placeholders at the very start and the very end of a text.
    expectLikePrintf("%d", 0);
    expectLikePrintf("\n                                     Jahr %d", 1);
    expectLikePrintf("%s", "");
    // Percent signs, and umlauts of the format around placeholders.
    expectLikePrintf("%d%% sicher, 100%%", 42);
    expectLikePrintf("\n Bitte Taste drücken, %s über %s, Größe %4d ß\n", "Pirat", "\x81\x84", 12);
    // Flags, widths and precisions as the game's texts and printf know them.
    expectLikePrintf("%4d|%2d|%-4d|%.3d|%.0d|%5.2d|%-+6d|%+.0d|%08.3d", 7, 123, 5, 5, 0, -3, 5, 0, -5);
    expectLikePrintf("%7ld|%ld|%ld|%-9ld|", 123456L, LONG_MIN, LONG_MAX, -20L);
    expectLikePrintf("%u|%x|%X|%#x|%#X|%#05x|%#x|%#.3x|%+u|% u", 4294967295u, 255u, 255u, 26u, 26u, 26u, 0u, 5u, 5u, 5u);
    expectLikePrintf("%hd|%hu|%hx|%hd", 70000, 70000, 70000, -32768);
    expectLikePrintf("%c%c|%-3c|%3c|%03c", '0', '3', 'a', 'b', 'c');
    expectLikePrintf("%-8s|%8s|%.2s|%5.1s|%-5.3s|%05s", "J\x94rg", "Ming", "Pirat", "Pirat", "Pirat", "ab");
    // A character the code page lacks is dropped before the placeholders are read.
    expectLikePrintf("a€%€db", 9);
}

// Formats that the compiler's printf check would reject.
void printUnchecked(Console& console, const char* format, ...) {
    va_list args;
    va_start(args, format);
    console.vprint(format, args);
    va_end(args);
}

TEST(ConsoleOutput, AnUnfinishedPlaceholderOrAnUnknownOneWritesNothing) {
    RecordingConsole console;
    console.printText("x\x7fy");  // DEL has no place in the code page
    console.printText(" 5%, 7%% ");  // a plain text has no placeholders
    printUnchecked(console, "Ende %s|%5", "gut");
    printUnchecked(console, "%q|%");
    EXPECT_EQ(console.bytes, "xy 5%, 7%% Ende gut||");
    EXPECT_EQ(console.printedLines(), 4u);
}

TEST(CodePage, UmlautsBlockAndUnknownCharacters) {
    EXPECT_EQ(utf8ToCp437("äöüÄÖÜß█"), "\x84\x94\x81\x8e\x99\x9a\xe1\xdb");
    EXPECT_EQ(utf8ToCp437("a€b"), "ab");  // the code page has no euro sign
    EXPECT_EQ(utf8ToCp437("β"), "\xe1");  // the one sharp s serves the Greek beta too
    // Cut and stray sequences are dropped and leave the next character whole.
    EXPECT_EQ(utf8ToCp437("a\xc3%\xa4\xe2\x96"), "a%");
    EXPECT_EQ(cp437ToUtf8("\xdb\x84"), "█ä");
    for (int code = 32; code < 256; ++code) {
        EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(code))), code) << code;
    }
}

}  // namespace
}  // namespace korvane

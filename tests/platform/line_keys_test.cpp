// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/line_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console.h"

namespace korvane {
namespace {

// The codes of the keys in the reads given, one read a string; a held
// newline shows as "held".
struct Outcome {
    std::vector<int> codes;
    bool held = false;
};

// The length goes along with the bytes, so a NUL inside a read is passed on like any other byte.
// Keys are added behind those already in the queue.
void take(LineKeys& keys, const std::string& read, KeyQueue& queue) {
    keys.take(reinterpret_cast<const uint8_t*>(read.data()), read.size(), queue);
}

// One LineKeys sees all the reads in order, so a character begun in one read can end in the next:
// C3, then A4, gives the single code 132.
Outcome readKeys(const std::vector<std::string>& reads, bool utf8 = true) {
    LineKeys keys(utf8);
    Outcome outcome;
    for (const std::string& read : reads) {
        // A fresh queue for each read, or the keys of earlier reads would be counted again.
        KeyQueue queue;
        take(keys, read, queue);
        for (const KeyCodes& key : queue) {
            // Only the first count entries belong to the key: one for a letter, two for an arrow
            // (0, then the scan code).
            outcome.codes.insert(outcome.codes.end(), key.codes.begin(), key.codes.begin() + key.count);
        }
    }
    // Asked once, after the last read: for "5" and then "\n" it tells of the second read alone.
    outcome.held = keys.holdsNewline();
    return outcome;
}

TEST(LineKeys, BytesOfEachReadBecomeDosCodes) {
    struct Case {
        const char* name;
        std::vector<std::string> reads;
        std::vector<int> codes;
        bool utf8 = true;
    };
    // C0 9B and E0 80 9B both carry the value 1B in more bytes than it needs, so taking them for
    // Esc would be wrong. The NUL is built with a count because a plain literal would end before
    // it and give an empty read.
    const std::vector<Case> cases = {
        {"letters and digits", {"aZ7"}, {'a', 'Z', '7'}},
        {"Enter as CR or LF", {"\r", "\n"}, {KEY_ENTER, KEY_ENTER}},
        {"DEL and Ctrl-H are Backspace", {"\x7f", "\b"}, {KEY_BACKSPACE, KEY_BACKSPACE}},
        {"umlauts in UTF-8", {"äÖß"}, {132, 153, 225}},
        {"an umlaut split over two reads", {"\xC3", "\xA4"}, {132}},
        {"a broken character is dropped, the byte after it counts", {"\xC3z"}, {'z'}},
        {"an overlong Esc is no Esc", {"\xC0\x9B", "\xE0\x80\x9B"}, {}},
        {"a character the code page lacks", {"€x"}, {'x'}},
        {"without UTF-8 high bytes are dropped", {"\xE4w"}, {'w'}, false},
        {"Esc alone", {"\x1b"}, {KEY_ESCAPE}},
        {"Alt with a letter", {"\x1bk"}, {KEY_ESCAPE, 'k'}},
        {"arrows", {"\x1b[A\x1b[B\x1b[C\x1b[D"}, {0, SCAN_UP, 0, SCAN_DOWN, 0, SCAN_RIGHT, 0, SCAN_LEFT}},
        {"arrows in keypad mode", {"\x1bOD"}, {0, SCAN_LEFT}},
        {"editing keys", {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~\x1b[1~\x1b[4~"},
         {0, SCAN_INSERT, 0, SCAN_DELETE, 0, SCAN_PAGE_UP, 0, SCAN_PAGE_DOWN, 0, SCAN_HOME, 0, SCAN_END}},
        {"function keys", {"\x1bOP\x1b[15~\x1b[21~"}, {0, SCAN_F1, 0, SCAN_F1 + 4, 0, SCAN_F10}},
        {"a modified arrow is no key the game knows", {"\x1b[1;5Cx"}, {'x'}},
        {"an unknown sequence is dropped whole", {"\x1b[200~x\x1b[24~"}, {'x'}},
        {"a bare NUL is nothing", {std::string(1, '\0')}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(readKeys(c.reads, c.utf8).codes, c.codes) << c.name;
}

// Keys count here, not bytes or codes: the two bytes of ö and the three of an arrow are one key
// each, so the newline is held and stays out of the codes. The four keys of Jörg make it Enter.
TEST(LineKeys, ANewlineRightAfterASingleKeyInTheSameReadIsHeld) {
    struct Case {
        const char* name;
        std::vector<std::string> reads;
        std::vector<int> codes;
        bool held;
    };
    const std::vector<Case> cases = {
        {"one key and LF", {"j\n"}, {'j'}, true},
        {"one key and CR LF", {"w\r\n"}, {'w'}, true},
        {"an umlaut and LF", {"ö\n"}, {148}, true},
        {"an arrow and LF: one key of two codes", {"\x1b[A\n"}, {0, SCAN_UP}, true},
        {"a line of several keys ends with Enter", {"Jörg\n"}, {'J', 148, 'r', 'g', KEY_ENTER}, false},
        {"a newline of its own read is Enter", {"5", "\n"}, {'5', KEY_ENTER}, false},
        {"two newlines are two Enters", {"\n\n"}, {KEY_ENTER, KEY_ENTER}, false},
        {"a key after the newline", {"j\nx"}, {'j', KEY_ENTER, 'x'}, false},
    };
    for (const Case& c : cases) {
        const Outcome outcome = readKeys(c.reads);
        EXPECT_EQ(outcome.codes, c.codes) << c.name;
        EXPECT_EQ(outcome.held, c.held) << c.name;
    }

    LineKeys keys(true);
    KeyQueue queue;
    take(keys, "ö\n", queue);
    ASSERT_TRUE(keys.holdsNewline());
    EXPECT_EQ(keys.keyBeforeNewline(), 148);  // compared with the screen in code page 437
    // An arrow has two codes and so no single character to compare: -1.
    take(keys, "\x1b[D\n", queue);
    ASSERT_TRUE(keys.holdsNewline());
    EXPECT_EQ(keys.keyBeforeNewline(), -1);
    keys.dropNewline();
    EXPECT_FALSE(keys.holdsNewline());
    take(keys, "x", queue);
    EXPECT_FALSE(keys.holdsNewline());  // a new read forgets the one before
}

// Without the discard, A4 would complete the C3 and put 132 between the two letters. Keys already
// queued stay.
TEST(LineKeys, DiscardForgetsACharacterBegun) {
    LineKeys keys(true);
    KeyQueue queue;
    take(keys, "a\xC3", queue);
    keys.discard();
    take(keys, "\xA4x", queue);  // the rest of the ä alone is no character
    // Stops the test here if a key is missing, since the lines below index the queue.
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0].codes[0], 'a');
    EXPECT_EQ(queue[1].codes[0], 'x');
}

}  // namespace
}  // namespace korvane

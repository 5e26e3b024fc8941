// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/key_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console.h"
#include "support/key_rule_cases.h"

namespace korvane {
namespace {

// Checks how raw bytes from a terminal turn into the key codes the game reads. One test runs a
// table of byte strings through translateTerminalInput and compares the whole code list; the other
// feeds it the UTF-8 form of the shared character cases. Each call gets its input complete, so a
// sequence that breaks off is judged as it stands.
struct InputCase {
    const char* name;
    // A std::string with its own length, since a plain literal would end at the NUL of "\0a".
    std::string input;
    // A key without a character takes two entries, 0 and then its scan code.
    std::vector<int> codes;  // what the game reads; empty: nothing
};

TEST(KeyInputTest, TerminalInputBecomesDosCodes) {
    // The overlong row matters because 0xC0 0x8D, decoded carelessly, gives 13, the carriage
    // return that counts as Enter.
    const std::vector<InputCase> cases = {
        {"letter", "a", {'a'}},
        {"umlauts and sharp s", "äÖüß", {132, 153, 129, 225}},
        {"Enter", "\r", {KEY_ENTER}},
        {"Backspace as DEL and as Ctrl-H", std::string("\x7f\b"), {KEY_BACKSPACE, KEY_BACKSPACE}},
        {"Esc alone", "\x1b", {KEY_ESCAPE}},
        {"arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {0, SCAN_UP, 0, SCAN_DOWN, 0, SCAN_RIGHT, 0, SCAN_LEFT}},
        {"arrows in application mode", "\x1bOD", {0, SCAN_LEFT}},
        {"Home End PgUp PgDn Ins Del", "\x1b[H\x1b[F\x1b[5~\x1b[6~\x1b[2~\x1b[3~",
         {0, SCAN_HOME, 0, SCAN_END, 0, SCAN_PAGE_UP, 0, SCAN_PAGE_DOWN, 0, SCAN_INSERT, 0, SCAN_DELETE}},
        {"F1 F4 F5 F10", "\x1bOP\x1bOS\x1b[15~\x1b[21~", {0, SCAN_F1, 0, SCAN_F1 + 3, 0, SCAN_F1 + 4, 0, SCAN_F10}},
        {"F11 and a modified arrow are unknown", "\x1b[23~\x1b[1;5A", {}},
        {"Alt with a letter", "\x1bx", {KEY_ESCAPE, 'x'}},
        {"Alt with an umlaut", "\x1bä", {KEY_ESCAPE, 132}},
        {"Alt with Esc", "\x1b\x1b", {KEY_ESCAPE, KEY_ESCAPE}},
        {"Alt with an arrow", "\x1b\x1b[A", {KEY_ESCAPE, 0, SCAN_UP}},
        {"Alt with a capital O at the end", "\x1bO", {KEY_ESCAPE, 'O'}},
        {"a paste", "Jörg\r", {'J', 148, 'r', 'g', KEY_ENTER}},
        {"a character the code page lacks", "€a", {'a'}},
        {"a bare NUL", std::string("\0a", 2), {'a'}},
        {"a Latin-1 byte begins no character", "\xe4x", {'x'}},
        {"a cut character", "\xc3", {}},
        {"an overlong Enter is no Enter", "\xc0\x8d\xe0\x80\x8d", {}},
        {"a control character stays", "\t", {9}},
    };
    for (const InputCase& c : cases) {
        EXPECT_EQ(translateTerminalInput(c.input), c.codes) << c.name;
    }
}

// A character as the terminal sends it gives what the key-code rule gives.
TEST(KeyInputTest, CharactersFollowTheKeyRule) {
    // The key-code test runs these same cases through keyOfCharacter, so a case added there must
    // hold for both paths.
    for (const test::CharacterKeyCase& c : test::characterKeyCases()) {
        EXPECT_EQ(translateTerminalInput(c.utf8), c.codes) << c.name;
    }
}

}  // namespace
}  // namespace korvane

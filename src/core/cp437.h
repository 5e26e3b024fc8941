// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437, the character set of the game's screen and of player names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

// The Unicode character that shows the glyph of a code-page-437 byte
// (all 256 codes, the control range as its picture characters).
char32_t cp437ToUnicode(uint8_t code);

// The code-page-437 byte of a Unicode character, or -1 when the code page
// lacks it. Control characters below 32 map to themselves.
int unicodeToCp437(char32_t ch);

// Screen texts are written in UTF-8 in the sources; this turns them into the
// code page. Characters the code page lacks are dropped.
std::string utf8ToCp437(std::string_view utf8);

// The code-page-437 byte of the UTF-8 character at text, or -1 when the code
// page lacks it (malformed bytes included); text moves past the character.
// text must not point at the terminating zero.
int takeCp437(const char*& text);

// Reads a zero-terminated UTF-8 text as the code-page-437 bytes that
// utf8ToCp437 would make of it, one at a time and without copying: the
// console formats its texts straight from the source literals.
class Cp437Reader {
public:
    explicit Cp437Reader(const char* utf8) : next_(utf8) { advance(); }

    // The current byte, or -1 at the end of the text.
    int peek() const { return current_; }
    // The current byte, then on to the next.
    int take() {
        const int byte = current_;
        advance();
        return byte;
    }
    bool atEnd() const { return current_ < 0; }
    // Where the current byte's character begins in the text (at the end, the terminating zero).
    const char* position() const { return start_; }
private:
    void advance() {
        // Plain ASCII is itself; DEL, the sequences above it and the end go the long way.
        start_ = next_;
        const auto byte = static_cast<unsigned char>(*next_);
        if (byte != 0 && byte < 0x7F) {
            current_ = byte;
            ++next_;
            return;
        }
        advanceSlowly();
    }
    void advanceSlowly();

    const char* start_ = nullptr;  // where the current byte's character begins
    const char* next_;
    int current_ = -1;
};

// The glyphs of code-page-437 bytes as UTF-8 (for the terminal and for tests).
std::string cp437ToUtf8(std::string_view cp437);

// A plain ASCII spelling of a glyph for terminals without UTF-8
// ("ae" for ä, "#" for the blocks); printable ASCII stays itself.
std::string_view cp437ToAscii(uint8_t code);

}  // namespace korvane

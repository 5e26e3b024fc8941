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
// code page before they are formatted. Characters the code page lacks are
// dropped.
std::string utf8ToCp437(std::string_view utf8);

// The glyphs of code-page-437 bytes as UTF-8 (for the terminal and for tests).
std::string cp437ToUtf8(std::string_view cp437);

// A plain ASCII spelling of a glyph for terminals without UTF-8
// ("ae" for ä, "#" for the blocks); printable ASCII stays itself.
std::string_view cp437ToAscii(uint8_t code);

}  // namespace korvane

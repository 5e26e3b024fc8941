// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 read into characters: the one decoder of the keys typed (on the
// terminal and in the browser), of the game's own texts and of the names
// prnconv shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvane {

// Puts characters together one byte at a time, as a keyboard sends them.
// Only well-formed UTF-8 makes a character: no longer form of a character
// than it needs (it would let a control key through in disguise), no
// surrogate halves, nothing past U+10FFFF.
class Utf8Decoder {
public:
    enum class Step {
        Pending,    // a character is begun: more bytes to come
        Character,  // character() is complete
        Invalid,    // the byte begins no character and is dropped
        Broken,     // the byte does not continue the character begun, which
                    // is dropped; the byte is not taken: give it again
    };

    Step take(uint8_t byte);
    char32_t character() const { return character_; }
    // Forgets a character begun.
    void reset() { missing_ = 0; }

private:
    Step begin(uint8_t lead);

    char32_t character_ = 0;
    int missing_ = 0;  // continuation bytes still to come
    // The bytes the next continuation may be: narrower after some leads.
    uint8_t low_ = 0x80;
    uint8_t high_ = 0xBF;
};

// The character at the front of a UTF-8 text.
struct Utf8Character {
    char32_t code = 0;  // U+FFFD where the bytes make none
    size_t length = 1;  // the bytes it takes
    bool valid = false;
};

// Decodes the character that `text` (not empty) begins with. Bytes that make
// no character give `valid` false with length 1: a begun character that is
// cut off or broken is dropped byte by byte, and the next byte is read anew.
Utf8Character decodeUtf8(std::string_view text);

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cp437.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "core/utf8.h"

namespace korvane {
namespace {

// Converts between code page 437 bytes and Unicode, UTF-8 or plain ASCII. This table, indexed by
// the byte, carries the Unicode conversions: a byte is looked up directly, a character is searched
// for in a sorted copy of the upper part. The UTF-8 readers decode one character at a time, pass
// it to unicodeToCp437 and drop it on -1. The way back is not exact: byte 1 becomes ☺, but ☺ finds
// no byte.
constexpr std::array<char32_t, 256> kGlyphs = {
    U'\u0000', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•',  U'◘', U'○', U'◙', U'♂', U'♀',  U'♪', U'♫', U'☼',
    U'►',      U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨',  U'↑', U'↓', U'→', U'←', U'∟',  U'↔', U'▲', U'▼',
    U' ',      U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',',  U'-', U'.', U'/',
    U'0',      U'1', U'2', U'3', U'4', U'5', U'6', U'7',  U'8', U'9', U':', U';', U'<',  U'=', U'>', U'?',
    U'@',      U'A', U'B', U'C', U'D', U'E', U'F', U'G',  U'H', U'I', U'J', U'K', U'L',  U'M', U'N', U'O',
    U'P',      U'Q', U'R', U'S', U'T', U'U', U'V', U'W',  U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`',      U'a', U'b', U'c', U'd', U'e', U'f', U'g',  U'h', U'i', U'j', U'k', U'l',  U'm', U'n', U'o',
    U'p',      U'q', U'r', U's', U't', U'u', U'v', U'w',  U'x', U'y', U'z', U'{', U'|',  U'}', U'~', U'⌂',
    U'Ç',      U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç',  U'ê', U'ë', U'è', U'ï', U'î',  U'ì', U'Ä', U'Å',
    U'É',      U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù',  U'ÿ', U'Ö', U'Ü', U'¢', U'£',  U'¥', U'₧', U'ƒ',
    U'á',      U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º',  U'¿', U'⌐', U'¬', U'½', U'¼',  U'¡', U'«', U'»',
    U'░',      U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖',  U'╕', U'╣', U'║', U'╗', U'╝',  U'╜', U'╛', U'┐',
    U'└',      U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟',  U'╚', U'╔', U'╩', U'╦', U'╠',  U'═', U'╬', U'╧',
    U'╨',      U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫',  U'╪', U'┘', U'┌', U'█', U'▄',  U'▌', U'▐', U'▀',
    U'α',      U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ',  U'Φ', U'Θ', U'Ω', U'δ', U'∞',  U'φ', U'ε', U'∩',
    U'≡',      U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈',  U'°', U'∙', U'·', U'√', U'ⁿ',  U'²', U'■', U'\u00A0',
};

// The codes 127..255 sorted by their characters, built at compile time, so
// that a character finds its code by a binary search. Equal characters keep
// the lower code first (none repeats, but the rule is the linear search's).
constexpr auto kCodesByGlyph = [] {
    // 127 to 255 inclusive makes 129 entries; code 127 goes to index 0 before the sort.
    std::array<std::pair<char32_t, uint8_t>, 129> table{};
    for (int code = 0x7F; code < 256; ++code) {
        table[static_cast<size_t>(code - 0x7F)] = {kGlyphs[static_cast<size_t>(code)], static_cast<uint8_t>(code)};
    }
    // Pairs compare by character first and by code second, the order the binary search in
    // unicodeToCp437 depends on.
    std::sort(table.begin(), table.end());
    return table;
}();

// The lead byte holds the top bits and each following byte six more: ä (U+00E4) gives C3 A4, █
// (U+2588) gives E2 96 88.
void appendUtf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

// Decodes one UTF-8 character at text[pos]; advances pos. Malformed bytes
// decode as U+FFFD, which the code page lacks.
char32_t nextCharacter(std::string_view text, size_t& pos) {
    const Utf8Character character = decodeUtf8(text.substr(pos));
    pos += character.length;
    return character.code;
}

// The same for a zero-terminated text (a character is at most four bytes).
char32_t nextCharacter(const char*& text) {
    // strnlen stops at the terminating zero, so a sequence cut short at the end of the text is not
    // read past it, and a long text is not measured anew for each character.
    const Utf8Character character = decodeUtf8(std::string_view(text, strnlen(text, 4)));
    text += character.length;
    return character.code;
}

}  // namespace

int takeCp437(const char*& text) { return unicodeToCp437(nextCharacter(text)); }

// Skips characters the code page lacks until one has a byte. start_ is set anew on each round, so
// position() names the character kept and not a dropped one before it.
void Cp437Reader::advanceSlowly() {
    while (*next_ != '\0') {
        start_ = next_;
        const int code = takeCp437(next_);
        if (code >= 0) {
            current_ = code;
            return;
        }
    }
    // next_ stays on the terminating zero, so further calls to take() keep returning -1.
    start_ = next_;
    current_ = -1;
}

char32_t cp437ToUnicode(uint8_t code) { return kGlyphs[code]; }

int unicodeToCp437(char32_t ch) {
    // Control characters bypass the table, so a line feed stays byte 10 although the glyph of code
    // 10 is ◙.
    if (ch < 0x20) return static_cast<int>(ch);
    if (ch < 0x7F) return static_cast<int>(ch);
    // Code 0 sorts before every real entry of the same character, so the search lands on its first
    // entry. DEL (0x7F) is not in the table, as code 127 is filed under ⌂, and so gives -1.
    const auto* found = std::lower_bound(kCodesByGlyph.begin(), kCodesByGlyph.end(), std::pair<char32_t, uint8_t>{ch, 0});
    if (found != kCodesByGlyph.end() && found->first == ch) return found->second;
    if (ch == U'β') return 225;  // the code page's one sharp s serves both
    return -1;
}

std::string utf8ToCp437(std::string_view utf8) {
    std::string out;
    // Enough for the whole result, since a character yields at most one byte.
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const int code = unicodeToCp437(nextCharacter(utf8, pos));
        if (code >= 0) out += static_cast<char>(code);
    }
    return out;
}

std::string cp437ToUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size() * 2);
    for (char c : cp437) {
        // Where char is signed, byte 132 would be -124 and index outside the table without this
        // cast.
        const auto code = static_cast<uint8_t>(c);
        // Byte 0 becomes a space, so the result holds no zero byte that would end it early as a C
        // string.
        appendUtf8(out, code == 0 ? U' ' : kGlyphs[code]);
    }
    return out;
}

// The views point to static text and stay valid after the call. Some spellings have two letters,
// so the result can be wider than the one screen cell.
std::string_view cp437ToAscii(uint8_t code) {
    static constexpr std::string_view kPrintable =
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
    // The string starts at the space, code 32: 'A' (65) is at index 33.
    if (code >= 32 && code < 127) return kPrintable.substr(code - 32, 1);
    switch (code) {
        case 132:
            return "ae";
        case 148:
            return "oe";
        case 129:
            return "ue";
        case 142:
            return "Ae";
        case 153:
            return "Oe";
        case 154:
            return "Ue";
        case 225:
            return "ss";
        case 130:
            return "e";
        case 0:
        case 255:
            return " ";
        default:
            break;
    }
    // Shades, blocks and the box-drawing lines all fall in this range.
    if (code >= 176 && code <= 223) return "#";
    return "?";
}

}  // namespace korvane

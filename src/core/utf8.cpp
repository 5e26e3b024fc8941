// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/utf8.h"

namespace korvane {

Utf8Decoder::Step Utf8Decoder::begin(uint8_t lead) {
    low_ = 0x80;
    high_ = 0xBF;
    if (lead < 0x80) {
        character_ = lead;
        return Step::Character;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        missing_ = 1;
        character_ = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        missing_ = 2;
        character_ = lead & 0x0Fu;
        if (lead == 0xE0) low_ = 0xA0;   // below: a longer form of a shorter character
        if (lead == 0xED) high_ = 0x9F;  // above: the surrogate halves
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        missing_ = 3;
        character_ = lead & 0x07u;
        if (lead == 0xF0) low_ = 0x90;
        if (lead == 0xF4) high_ = 0x8F;  // above: past U+10FFFF
    } else {
        // A continuation byte on its own, or C0, C1 and F5 to FF, which UTF-8 never uses.
        return Step::Invalid;
    }
    return Step::Pending;
}

Utf8Decoder::Step Utf8Decoder::take(uint8_t byte) {
    if (missing_ == 0) return begin(byte);
    if (byte < low_ || byte > high_) {
        missing_ = 0;
        return Step::Broken;
    }
    character_ = (character_ << 6) | (byte & 0x3Fu);
    low_ = 0x80;
    high_ = 0xBF;
    return --missing_ == 0 ? Step::Character : Step::Pending;
}

Utf8Character decodeUtf8(std::string_view text) {
    Utf8Decoder decoder;
    for (size_t i = 0; i < text.size(); ++i) {
        const Utf8Decoder::Step step = decoder.take(static_cast<uint8_t>(text[i]));
        if (step == Utf8Decoder::Step::Character) return {decoder.character(), i + 1, true};
        if (step != Utf8Decoder::Step::Pending) break;
    }
    return {U'\uFFFD', 1, false};
}

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/line_keys.h"

#include "core/console.h"
#include "core/utf8.h"
#include "core/key_codes.h"

namespace korvane {
namespace {

constexpr uint8_t ESC = 27;

bool isNewline(uint8_t byte) { return byte == '\n' || byte == '\r'; }

// Whether the rest of a read is one newline: a line feed, a carriage
// return, or both as a terminal in its own line mode sends them.
bool isNewlineOnly(const uint8_t* bytes, size_t count) {
    if (count == 1) return isNewline(bytes[0]);
    return count == 2 && bytes[0] == '\r' && bytes[1] == '\n';
}

// The scan code of ESC [ <number> ~, or -1 for one the game does not know.
int scanOfNumberedKey(int number) {
    switch (number) {
        case 1:
        case 7:
            return SCAN_HOME;
        case 2:
            return SCAN_INSERT;
        case 3:
            return SCAN_DELETE;
        case 4:
        case 8:
            return SCAN_END;
        case 5:
            return SCAN_PAGE_UP;
        case 6:
            return SCAN_PAGE_DOWN;
        default:
            break;
    }
    if (number >= 11 && number <= 15) return SCAN_F1 + number - 11;  // F1..F5
    if (number >= 17 && number <= 21) return SCAN_F1 + 5 + number - 17;  // F6..F10
    return -1;
}

// The scan code of a sequence's final letter (ESC [ A, ESC O P, ...), or -1.
int scanOfFinal(uint8_t final) {
    switch (final) {
        case 'A':
            return SCAN_UP;
        case 'B':
            return SCAN_DOWN;
        case 'C':
            return SCAN_RIGHT;
        case 'D':
            return SCAN_LEFT;
        case 'H':
            return SCAN_HOME;
        case 'F':
            return SCAN_END;
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return SCAN_F1 + (final - 'P');
        default:
            return -1;
    }
}

}  // namespace

void LineKeys::take(const uint8_t* bytes, size_t count) {
    heldNewline_ = false;
    const size_t codesBefore = codes_.size();
    // Enter is no answer that a newline could follow.
    const bool firstIsNewline = !characterBegun_ && count > 0 && isNewline(bytes[0]);
    int keys = 0;
    size_t at = 0;
    while (at < count) {
        if (keys == 1 && !firstIsNewline && codes_.size() > codesBefore && isNewlineOnly(bytes + at, count - at)) {
            heldNewline_ = true;
            return;
        }
        bool whole = false;
        at += takeKey(bytes, count, at, whole);
        if (whole) ++keys;
    }
}

size_t LineKeys::takeKey(const uint8_t* bytes, size_t count, size_t at, bool& whole) {
    const uint8_t byte = bytes[at];
    whole = true;
    if (!characterBegun_) {
        if (byte == ESC) return takeEscape(bytes, count, at);
        if (byte < 0x80) {
            takeCharacter(byte);
            return 1;
        }
        // Without UTF-8 a byte above ASCII is a character the code page lacks, dropped.
        if (!utf8_) return 1;
    }
    switch (decoder_.take(byte)) {
        case Utf8Decoder::Step::Pending:
            characterBegun_ = true;
            whole = false;
            return 1;
        case Utf8Decoder::Step::Character:
            characterBegun_ = false;
            takeCharacter(decoder_.character());
            return 1;
        case Utf8Decoder::Step::Invalid:
            characterBegun_ = false;
            return 1;
        case Utf8Decoder::Step::Broken:
            break;
    }
    // The character begun is dropped; the byte counts on its own.
    characterBegun_ = false;
    whole = false;
    return 0;
}

size_t LineKeys::takeEscape(const uint8_t* bytes, size_t count, size_t at) {
    const size_t rest = count - at;
    if (rest >= 3 && bytes[at + 1] == 'O') {
        const int scan = scanOfFinal(bytes[at + 2]);
        if (scan >= 0) takeScanCode(scan);
        return 3;
    }
    if (rest >= 3 && bytes[at + 1] == '[') {
        // Parameters, then intermediate bytes, then the final byte.
        size_t end = at + 2;
        int number = 0;
        bool firstParameter = true;
        while (end < count && bytes[end] >= 0x30 && bytes[end] <= 0x3F) {
            if (bytes[end] == ';') firstParameter = false;
            if (firstParameter && bytes[end] >= '0' && bytes[end] <= '9' && number < 1000) {
                number = number * 10 + (bytes[end] - '0');
            }
            ++end;
        }
        while (end < count && bytes[end] >= 0x20 && bytes[end] <= 0x2F) ++end;
        if (end < count && bytes[end] >= 0x40 && bytes[end] <= 0x7E) {
            const int scan = bytes[end] == '~' ? scanOfNumberedKey(number) : scanOfFinal(bytes[end]);
            if (scan >= 0) takeScanCode(scan);
            return end - at + 1;
        }
    }
    takeCharacter(ESC);
    return 1;
}

void LineKeys::takeCharacter(uint32_t character) {
    const KeyCodes key = keyOfCharacter(static_cast<char32_t>(character));
    for (int i = 0; i < key.count; ++i) codes_.push_back(key.codes[static_cast<size_t>(i)]);
}

void LineKeys::takeScanCode(int scan) {
    codes_.push_back(KEY_EXTENDED);
    codes_.push_back(scan);
}

int LineKeys::next() {
    if (codes_.empty()) return -1;
    const int code = codes_.front();
    codes_.pop_front();
    // A character is never code 0: a 0 is always the first of two codes.
    scanCodeNext_ = !scanCodeNext_ && code == KEY_EXTENDED;
    return code;
}

int LineKeys::takeNewline() {
    heldNewline_ = false;
    return KEY_ENTER;
}

void LineKeys::discard() {
    if (scanCodeNext_ && !codes_.empty()) {
        codes_.erase(codes_.begin() + 1, codes_.end());
    } else {
        codes_.clear();
    }
    heldNewline_ = false;
    decoder_.reset();
    characterBegun_ = false;
}

}  // namespace korvane

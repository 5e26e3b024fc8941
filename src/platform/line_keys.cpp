// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/line_keys.h"

#include "core/console.h"
#include "platform/key_translation.h"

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
    size_t at = continueCharacter(bytes, count);
    int keys = at > 0 && utf8Missing_ == 0 ? 1 : 0;
    // Enter is no answer that a newline could follow.
    const bool firstIsNewline = at == 0 && count > 0 && isNewline(bytes[0]);
    while (at < count) {
        if (keys == 1 && !firstIsNewline && codes_.size() > codesBefore && isNewlineOnly(bytes + at, count - at)) {
            heldNewline_ = true;
            return;
        }
        at += takeKey(bytes, count, at);
        ++keys;
    }
}

size_t LineKeys::continueCharacter(const uint8_t* bytes, size_t count) {
    size_t at = 0;
    while (utf8Missing_ > 0 && at < count) {
        if (!isUtf8Continuation(bytes[at])) {
            utf8Missing_ = 0;  // a broken character is dropped; the byte counts on its own
            return at;
        }
        utf8Character_ = (utf8Character_ << 6) | static_cast<uint32_t>(bytes[at] & 0x3F);
        ++at;
        if (--utf8Missing_ > 0) continue;
        // A character written with more bytes than it needs is no character:
        // it would let a control key through in disguise.
        constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (utf8Character_ >= kLeast[utf8Length_]) takeCharacter(utf8Character_);
    }
    return at;
}

size_t LineKeys::takeKey(const uint8_t* bytes, size_t count, size_t at) {
    const uint8_t byte = bytes[at];
    if (byte == ESC) return takeEscape(bytes, count, at);
    if (byte < 0x80) {
        takeCharacter(byte);
        return 1;
    }
    // Without UTF-8, and for a byte that begins no character: a character
    // the code page lacks, dropped.
    const int length = utf8_ ? utf8SequenceLength(byte) : 0;
    if (length < 2) return 1;
    utf8Length_ = length;
    utf8Missing_ = length - 1;
    utf8Character_ = static_cast<uint32_t>(byte) & (0xFFu >> (length + 1));
    return 1 + continueCharacter(bytes + at + 1, count - at - 1);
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
    const DosKey key = translateKey(false, character);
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
    utf8Missing_ = 0;
}

}  // namespace korvane

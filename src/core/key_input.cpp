// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/key_input.h"

#include <cstdint>
#include <string>

#include "core/console.h"
#include "core/key_codes.h"
#include "core/utf8.h"

namespace korvane {
namespace {

constexpr char ESC = '\x1b';

struct Sequence {
    std::string_view text;  // after the ESC
    int scanCode;
};

// The keys without a character as an xterm sends them, in normal and in
// application cursor mode.
constexpr Sequence kSequences[] = {
    {"[A", SCAN_UP},        {"OA", SCAN_UP},        {"[B", SCAN_DOWN},      {"OB", SCAN_DOWN},
    {"[C", SCAN_RIGHT},     {"OC", SCAN_RIGHT},     {"[D", SCAN_LEFT},      {"OD", SCAN_LEFT},
    {"[H", SCAN_HOME},      {"OH", SCAN_HOME},      {"[1~", SCAN_HOME},     {"[7~", SCAN_HOME},
    {"[F", SCAN_END},       {"OF", SCAN_END},       {"[4~", SCAN_END},      {"[8~", SCAN_END},
    {"[5~", SCAN_PAGE_UP},  {"[6~", SCAN_PAGE_DOWN}, {"[2~", SCAN_INSERT},  {"[3~", SCAN_DELETE},
    {"OP", SCAN_F1},        {"OQ", SCAN_F1 + 1},    {"OR", SCAN_F1 + 2},    {"OS", SCAN_F1 + 3},
    {"[11~", SCAN_F1},      {"[12~", SCAN_F1 + 1},  {"[13~", SCAN_F1 + 2},  {"[14~", SCAN_F1 + 3},
    {"[15~", SCAN_F1 + 4},  {"[17~", SCAN_F1 + 5},  {"[18~", SCAN_F1 + 6},  {"[19~", SCAN_F1 + 7},
    {"[20~", SCAN_F1 + 8},  {"[21~", SCAN_F10},
};

// The length of the escape sequence that begins at `rest` (just after the
// ESC): a CSI sequence up to its final byte, or an SS3 sequence of one more
// byte. 0 where none begins: the ESC is the Esc key, and what follows it is
// read on its own (Alt with a key is Esc, then the key; see core/console.h).
size_t sequenceLength(std::string_view rest) {
    if (rest.empty()) return 0;
    if (rest[0] == '[') {
        for (size_t i = 1; i < rest.size(); ++i) {
            const auto byte = static_cast<unsigned char>(rest[i]);
            if (byte >= 0x40 && byte <= 0x7E) return i + 1;
        }
        return rest.size();
    }
    if (rest[0] == 'O' && rest.size() >= 2) return 2;
    return 0;
}

}  // namespace

size_t takeEscapeKey(std::string_view bytes, KeyCodes& key) {
    const size_t length = sequenceLength(bytes.substr(1));
    if (length == 0) {
        key = KeyCodes::character(KEY_ESCAPE);
        return 1;
    }
    key = KeyCodes::none();
    const std::string_view sequence = bytes.substr(1, length);
    for (const Sequence& known : kSequences) {
        if (known.text == sequence) {
            key = KeyCodes::scanCode(known.scanCode);
            break;
        }
    }
    return 1 + length;
}

size_t takeTerminalKey(std::string_view bytes, KeyCodes& key) {
    if (bytes[0] == ESC) return takeEscapeKey(bytes, key);
    const Utf8Character character = decodeUtf8(bytes);
    key = character.valid ? keyOfCharacter(character.code) : KeyCodes::none();
    return character.length;
}

std::vector<KeyCodes> terminalKeys(std::string_view input) {
    std::vector<KeyCodes> keys;
    for (size_t at = 0; at < input.size();) {
        KeyCodes key;
        at += takeTerminalKey(input.substr(at), key);
        if (key.count > 0) keys.push_back(key);
    }
    return keys;
}

std::vector<int> translateTerminalInput(std::string_view input) {
    std::vector<int> codes;
    for (const KeyCodes& key : terminalKeys(input)) {
        codes.insert(codes.end(), key.codes.begin(), key.codes.begin() + key.count);
    }
    return codes;
}

}  // namespace korvane

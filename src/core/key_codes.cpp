// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/key_codes.h"

#include "core/console.h"
#include "core/cp437.h"

namespace korvane {

KeyCodes KeyCodes::scanCode(int scan) { return {2, {KEY_EXTENDED, scan}}; }

KeyCodes keyOfCharacter(char32_t character) {
    switch (character) {
        case U'\n':
        case U'\r':
            return KeyCodes::character(KEY_ENTER);
        case 127:
        case U'\b':
            return KeyCodes::character(KEY_BACKSPACE);
        case 0:
            return KeyCodes::none();
        default:
            break;
    }
    if (character > 0x10FFFF) return KeyCodes::none();
    const int code = unicodeToCp437(character);
    // Code 0 never comes from a character: the game would wait for a scan code.
    return code <= 0 ? KeyCodes::none() : KeyCodes::character(code);
}

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/key_translation.h"

#include "core/console.h"

namespace korvane {
namespace {

// The console's Enter and Backspace under names of their own: curses,
// included below, takes KEY_ENTER and KEY_BACKSPACE for its macros.
constexpr int DOS_ENTER = KEY_ENTER;
constexpr int DOS_BACKSPACE = KEY_BACKSPACE;

}  // namespace
}  // namespace korvane

// After the game's headers: curses defines KEY_ENTER and KEY_BACKSPACE as macros.
#include <curses.h>

namespace korvane {
namespace {

// The scan code of a keypad or function key, or -1 for a key the game does not know.
int scanCodeOf(uint32_t key) {
    if (key >= static_cast<uint32_t>(KEY_F(1)) && key <= static_cast<uint32_t>(KEY_F(10))) {
        return SCAN_F1 + static_cast<int>(key - static_cast<uint32_t>(KEY_F(1)));
    }
    switch (key) {
        case KEY_LEFT:
            return SCAN_LEFT;
        case KEY_RIGHT:
            return SCAN_RIGHT;
        case KEY_UP:
            return SCAN_UP;
        case KEY_DOWN:
            return SCAN_DOWN;
        case KEY_HOME:
        case KEY_A1:  // keypad 7
            return SCAN_HOME;
        case KEY_END:
        case KEY_C1:  // keypad 1
            return SCAN_END;
        case KEY_PPAGE:
        case KEY_A3:  // keypad 9
            return SCAN_PAGE_UP;
        case KEY_NPAGE:
        case KEY_C3:  // keypad 3
            return SCAN_PAGE_DOWN;
        case KEY_IC:
            return SCAN_INSERT;
        case KEY_DC:
            return SCAN_DELETE;
        default:
            return -1;
    }
}

}  // namespace

KeyCodes translateKey(bool isKeyCode, uint32_t key) {
    if (!isKeyCode) return keyOfCharacter(static_cast<char32_t>(key));
    if (key == KEY_ENTER) return KeyCodes::character(DOS_ENTER);
    if (key == KEY_BACKSPACE) return KeyCodes::character(DOS_BACKSPACE);
    const int scan = scanCodeOf(key);
    return scan < 0 ? KeyCodes::none() : KeyCodes::scanCode(scan);
}

}  // namespace korvane

#include "platform/key_translation.h"

#include "core/cp437.h"

// After the game's headers: curses defines KEY_ENTER and KEY_BACKSPACE as macros.
#include <curses.h>

namespace korvane {
namespace {

constexpr int DOS_ENTER = 13;
constexpr int DOS_BACKSPACE = 8;

DosKey none() { return {}; }
DosKey character(int code) { return {1, {code, 0}}; }
DosKey scanCode(int scan) { return {2, {0, scan}}; }

// The scan code of a keypad or function key, or -1 for a key the game does not know.
int scanCodeOf(uint32_t key) {
    if (key >= static_cast<uint32_t>(KEY_F(1)) && key <= static_cast<uint32_t>(KEY_F(10))) {
        return 59 + static_cast<int>(key - static_cast<uint32_t>(KEY_F(1)));
    }
    switch (key) {
        case KEY_LEFT:
            return 75;
        case KEY_RIGHT:
            return 77;
        case KEY_UP:
            return 72;
        case KEY_DOWN:
            return 80;
        case KEY_HOME:
        case KEY_A1:  // keypad 7
            return 71;
        case KEY_END:
        case KEY_C1:  // keypad 1
            return 79;
        case KEY_PPAGE:
        case KEY_A3:  // keypad 9
            return 73;
        case KEY_NPAGE:
        case KEY_C3:  // keypad 3
            return 81;
        case KEY_IC:
            return 82;
        case KEY_DC:
            return 83;
        default:
            return -1;
    }
}

}  // namespace

DosKey translateKey(bool isKeyCode, uint32_t key) {
    if (isKeyCode) {
        if (key == KEY_ENTER) return character(DOS_ENTER);
        if (key == KEY_BACKSPACE) return character(DOS_BACKSPACE);
        const int scan = scanCodeOf(key);
        return scan < 0 ? none() : scanCode(scan);
    }
    switch (key) {
        case '\n':
        case '\r':
            return character(DOS_ENTER);
        case 127:
        case 8:
            return character(DOS_BACKSPACE);
        case 0:
            // A bare 0 would read as the first half of a two-code key.
            return none();
        default:
            break;
    }
    if (key > 0x10FFFF) return none();
    const int code = unicodeToCp437(static_cast<char32_t>(key));
    // Code 0 never comes from a character: the game would wait for a scan code.
    return code <= 0 ? none() : character(code);
}

}  // namespace korvane

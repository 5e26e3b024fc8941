// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/input.h"

#include <cstring>

#include "core/game.h"

namespace korvane {
namespace {

// Turns raw console keys into lines, numbers and single choices. The number readers collect up to
// six keys in the game's shared inputBuffer and hand them to digitsValue, so a new read overwrites
// the last one. A key without a character code arrives as two reads, KEY_EXTENDED and then a scan
// code, and every reader here takes both, so that the scan code is not mistaken for a typed
// character.
constexpr int kMaxLineLength = 80;

// Decimal value of count stored keys when all are digits, else 0. A value
// the game's 16-bit numbers cannot hold is a failed input as well.
int16_t digitsValue(const char* keys, int count) {
    // At most six keys come in, so the sum cannot pass 999999 and the 16-bit limit can wait until
    // after the loop; no keys give 0.
    int32_t value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = keys[i];
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value > 32767 ? 0 : static_cast<int16_t>(value);
}

}  // namespace

int16_t readLine(Game& game, char* buffer, int maxLength) {
    Console& console = game.console;
    const int limit = maxLength > kMaxLineLength ? kMaxLineLength : (maxLength < 0 ? 0 : maxLength);
    int count = 0;
    for (;;) {
        const int key = console.readKey();
        if (key == KEY_ENTER) break;
        if (key == KEY_EXTENDED) {
            // Left falls through to the erasing code below, as Backspace does; the scan code of
            // another key is dropped here.
            if (console.readKey() != SCAN_LEFT) continue;
        } else if (key != KEY_BACKSPACE) {
            if (count < limit) {
                buffer[count++] = static_cast<char>(key);
                console.putGlyph(static_cast<uint8_t>(key));
            }
            continue;
        }
        if (count > 0) {
            --count;
            // A backspace only moves the cursor, so a blank overwrites the glyph and a second
            // backspace returns to the freed cell.
            console.putChar('\b');
            console.putChar(' ');
            console.putChar('\b');
        }
    }
    buffer[count] = '\0';
    return static_cast<int16_t>(count);
}

int16_t readNumber(Game& game) {
    char* buffer = game.state.inputBuffer.data();
    const int16_t count = readLine(game, buffer, 6);
    return digitsValue(buffer, count);
}

int16_t readNumberHidden(Game& game) {
    char* buffer = game.state.inputBuffer.data();
    std::memset(buffer, 0, 12);
    int count = 0;
    while (count < 6) {
        const int key = game.console.readKey();
        if (key == KEY_ENTER) break;
        // A key without a character code is one key: its scan code is taken
        // with it so that it cannot reach the next prompt.
        if (key == KEY_EXTENDED) game.console.readKey();
        buffer[count++] = static_cast<char>(key);
    }
    return digitsValue(buffer, count);
}

namespace {

int readAccepted(Console& console, std::string_view accepted, bool echo) {
    for (;;) {
        const int key = echo ? console.readKeyEcho() : console.readKey();
        if (key == KEY_EXTENDED) {
            console.readKey();
            continue;
        }
        // The range test comes before the cast: a key of 362 would otherwise shrink to 106, the
        // code of j.
        if (key > 0 && key < 256 && accepted.find(static_cast<char>(key)) != std::string_view::npos) return key;
    }
}

}  // namespace

int readKeyFrom(Game& game, std::string_view accepted) { return readAccepted(game.console, accepted, false); }

int readKeyFrom(Console& console, std::string_view accepted) { return readAccepted(console, accepted, false); }

int readKeyEchoFrom(Game& game, std::string_view accepted) { return readAccepted(game.console, accepted, true); }

bool readYesNo(Game& game) {
    const int key = readKeyFrom(game, "jJnN");
    return key == 'j' || key == 'J';
}

void waitForAnyKey(Game& game) {
    if (game.console.readKey() == KEY_EXTENDED) game.console.readKey();
}

}  // namespace korvane

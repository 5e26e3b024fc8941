// SPDX-License-Identifier: GPL-3.0-or-later
// The text console the game talks to: an 80 x 25 screen model, a keyboard
// that delivers DOS key codes, and the short pause of the battle display.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "core/screen.h"

namespace korvane {

// Key codes as the game sees them. A key without a character code arrives
// as two reads: KEY_EXTENDED, then its scan code.
//
// Esc and Alt, the same on every console: the Esc key gives KEY_ESCAPE at
// once. A terminal sends Alt (or Meta) with a key as ESC followed by the
// key, which no console can tell from Esc typed just before that key: so it
// is read as both, 27 and then the key's own codes (Alt+k: 27, then 107).
// No key typed is lost, and the game knows no Alt keys. The escape
// sequences of the keys the game knows give KEY_EXTENDED and their scan
// code; those of other keys (F11, an arrow with Shift or Ctrl) give nothing.
constexpr int KEY_EXTENDED = 0;
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int SCAN_F1 = 59;
constexpr int SCAN_F10 = 68;
constexpr int SCAN_HOME = 71;
constexpr int SCAN_UP = 72;
constexpr int SCAN_PAGE_UP = 73;
constexpr int SCAN_LEFT = 75;
constexpr int SCAN_RIGHT = 77;
constexpr int SCAN_END = 79;
constexpr int SCAN_DOWN = 80;
constexpr int SCAN_PAGE_DOWN = 81;
constexpr int SCAN_INSERT = 82;
constexpr int SCAN_DELETE = 83;

// The display contract: what every platform's console (the terminal, the
// browser page, the line mode) does for the game. The console kit,
// DeviceConsole (core/device_console.h), does all of it; a platform adds
// only its device.
//
// * Show changes: the game writes to the screen model only. Before each
//   key wait and at each pause the console shows the screen as it stands,
//   and only what changed since it last showed it.
// * Pause: pause() is the short pause between two lines of the battle
//   display, about BATTLE_PAUSE_MS after the changes are shown; a pause
//   that finds nothing to show takes its sleep together with the next.
// * Wait for a key: readKey() blocks, without using the processor, until
//   a key comes. Keys read together (a paste) come out one after the
//   other, a key without a character as two reads.
// * Report a resize: a new window size is no key. The console shows the
//   whole screen anew (on the terminal, a notice while the window is
//   smaller than 80 x 25, during which typed keys go nowhere), and a key
//   begun before the resize stays whole.
// * Throw away typed keys: discardTypedKeys() drops what was typed and
//   not read while the game could not answer; the scan code of a key whose
//   0 the game has read stays.
// * Keys: a character by keyOfCharacter (core/key_codes.h), the keys
//   without a character and Esc and Alt by the rule above.
class Console {
public:
    virtual ~Console() = default;

    void clearScreen();
    // printf-style output at the cursor. The format is UTF-8 and is read as
    // code page 437, so field widths count characters; "\n",
    // "\r" and "\b" in the format move the cursor. Texts and characters
    // inserted by %s and %c appear as their glyphs, control codes included.
    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void vprint(const char* format, va_list args);
    // A plain UTF-8 text without placeholders, written like a format.
    void printText(const char* text);
    // One byte at the cursor, with "\n", "\r" and "\b" obeyed.
    void putChar(uint8_t byte);
    // One byte as its glyph.
    void putGlyph(uint8_t byte);
    int cursorRow() const { return screen_.cursorRow(); }
    void moveCursor(int column, int row) { screen_.moveCursor(column, row); }
    void setCursorVisible(bool visible) { screen_.setCursorVisible(visible); }

    // One key, without echo (0 then the scan code for a key without a character).
    int readKey();
    // One key; a character key (codes 32..255) is also written at the cursor.
    // Control keys and keys without a character code are not echoed.
    int readKeyEcho();
    // True when the last key read was the scan code that follows a 0.
    bool lastKeyWasScanCode() const { return lastWasScanCode_; }

    // The short pause between two lines of the battle display.
    virtual void pause() = 0;
    // Throws away the keys typed so far that the game has not read: keys
    // typed while the game could not answer them.
    virtual void discardTypedKeys() {}

    const Screen& screen() const { return screen_; }
    // How many texts print, vprint and printText have written: one report
    // line each, as the game writes them (for the benchmark's line count).
    uint64_t printedLines() const { return printedLines_; }

protected:
    // Waits for the next key code from the keyboard. Implementations show
    // the screen first.
    virtual int waitForKey() = 0;
    // Every byte that reaches the screen, for transcripts.
    virtual void written(uint8_t /*byte*/) {}

private:
    class Output;

    void emit(uint8_t byte, bool glyph);
    // Bytes stored as glyphs, one after the other.
    void emitGlyphs(const uint8_t* bytes, size_t count);

    Screen screen_;
    uint64_t printedLines_ = 0;
    bool scanCodeExpected_ = false;
    bool lastWasScanCode_ = false;
};

}  // namespace korvane

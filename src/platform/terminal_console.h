// SPDX-License-Identifier: GPL-3.0-or-later
// The game's console on a real terminal, drawn with ncursesw.
#pragma once

#include <array>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>
#include <string_view>

#include "core/device_console.h"
#include "core/utf8.h"

namespace korvane {

// Thrown out of a key wait or a pause when a signal asks the program to end;
// runInTerminal catches it, gives the terminal back and exits with 128 + signal.
struct TerminalSignal {
    int signal;
};

// Thrown when the keyboard can no longer be read (the terminal is gone).
struct TerminalLost {};

struct TerminalGlyphs;

// Shows the Screen model on the terminal whenever the game waits for a key or
// pauses, and reads the keyboard as DOS key codes. Must live between the
// start and the end of an ncurses session (see runInTerminal).
class TerminalConsole : public DeviceConsole {
public:
    explicit TerminalConsole(bool utf8);
    ~TerminalConsole() override;

    // Shows the screen as the program left it. Called once the program has
    // ended, before the terminal is given back: a terminal without an
    // alternate screen keeps showing it afterwards.
    void showLastScreen() { show(); }

private:
    // The device's part of the console kit, called by the kit alone. A
    // signal that came meanwhile is acted on before each show and after
    // each sleep.
    bool showChanges(ShowMoment moment) override;
    void sleepFor(int milliseconds) override;
    void readKeys(KeyQueue& keys) override;
    void dropTypedInput() override;

    // Copies the rows that changed since the last call to the terminal,
    // places the cursor and sets its visibility. Does nothing at all when
    // neither the screen nor the cursor changed since then (the second of
    // the two pauses of a battle step finds it so).
    // Returns whether it drew.
    bool show();
    void showTooSmallNotice();
    // Keeps the bottom right cell of the terminal from being a plain blank.
    void markCorner();
    // Draws a row that differs from `shown`, what the terminal shows there
    // (empty when that is not known).
    void drawRow(int row, std::string_view cells, std::string_view shown);

    // Forgets what the terminal shows, so that the next show() draws everything.
    void invalidate();
    // Ends the program for a pending termination signal, or suspends it for Ctrl-Z.
    void handlePendingSignal();
    void suspend();
    void takeTerminalBack();
    // A key as ncurses reports it: a key code (KEY_CODE_YES) or a character.
    struct TerminalKey {
        bool isKeyCode = false;
        uint32_t code = 0;
    };
    // One code from the keyboard as getch gives it, ERR when the keyboard
    // is gone, or INTERRUPTED when a signal waits to be acted on.
    int readTerminalCode();
    // Takes one code into the key being put together: true when it makes
    // a whole key.
    bool takeCode(int code, TerminalKey& key);

    // What a byte that is no character stands for: the code page lacks it.
    static constexpr uint32_t UNKNOWN_CHARACTER = 0xFFFD;

    bool utf8Terminal_;  // the terminal's locale is UTF-8
    bool tooSmall_ = false;
    int shownCursor_ = -1;  // the curs_set state last sent, -1 unknown
    bool cursorHides_ = false;  // the terminal took the last order to hide the cursor
    // The UTF-8 character being put together from the keyboard's bytes.
    Utf8Decoder utf8_;
    // The rows as last drawn; a row not drawn since the last invalidate() is empty.
    std::array<std::string, SCREEN_ROWS> shown_{};
    // The model's version of each row as last drawn; a row whose version
    // has not moved since is not looked at again.
    std::array<uint64_t, SCREEN_ROWS> shownRowVersions_{};
    // What the terminal shows for each byte in UTF-8 mode, one curses cell
    // each (curses.h stays out of this header: its key macros clash).
    std::unique_ptr<TerminalGlyphs> glyphs_;
    bool cornerMarked_ = false;  // the bottom right cell is known to be no plain blank
    bool upToDate_ = false;  // the terminal shows the screen of version shownVersion_
    uint64_t shownVersion_ = 0;
};

}  // namespace korvane

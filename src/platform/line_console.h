// SPDX-License-Identifier: GPL-3.0-or-later
// The game's console in the line mode: for a terminal that cannot place the
// cursor (TERM=dumb, a screen reader's or a Braille display's line) it writes
// the screen as plain lines below each other and reads single keys.
#pragma once

#include <string>

#include "core/device_console.h"
#include "core/screen_lines.h"
#include "platform/line_keys.h"

namespace korvane {

class LineTerminalModes;

// The device part of the console kit on a line terminal. It writes what
// changed on the screen model whenever the game waits for a key, and a new
// screen at a pause (see ScreenLines); never a control sequence. It reads the
// keyboard byte by byte (see LineKeys). Ctrl-C, SIGTERM and SIGHUP end a wait
// with TerminalSignal, Ctrl-Z suspends the game with the terminal's own modes
// given back; a keyboard or output that is gone ends it with TerminalLost.
class LineConsole : public DeviceConsole {
public:
    LineConsole(int input, int output, bool utf8, LineTerminalModes& modes);

    // Writes what the last screen brought and ends the open line, so that
    // the shell's prompt begins a line of its own.
    void finish();
    // Ends the open line where the game ended otherwise (a signal, an
    // error), without waiting on an output that may be stuck.
    void endLineAtExit();

private:
    // The device's part of the console kit, called by the kit alone.
    // A key wait writes what changed since the last writing; a pause only a
    // screen cleared since then, so that a battle's steps go unwritten.
    bool showChanges(ShowMoment moment) override;
    void sleepFor(int milliseconds) override;
    void readKeys(KeyQueue& keys) override;
    void dropTypedInput() override;
    // The newline held after a single key, where the game took that key as
    // a character of a line: Enter.
    bool takeHeldKeys(KeyQueue& keys) override;

    // Sends what waits in out_ to the output, whole.
    void send();
    void handlePendingSignal();
    void suspend();
    // Where the last read held a newline after its key: decides, before the
    // screen is written again, whether the game took the key as a character
    // of a line (the newline is Enter) or as its answer (it is dropped).
    void decideHeldNewline();

    int input_;
    int output_;
    LineTerminalModes& modes_;
    ScreenLines lines_;
    LineKeys keys_;
    std::string out_;
    bool enterDecided_ = false;
};

}  // namespace korvane

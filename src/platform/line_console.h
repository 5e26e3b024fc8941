// SPDX-License-Identifier: GPL-3.0-or-later
// The game's console in the line mode: for a terminal that cannot place the
// cursor (TERM=dumb, a screen reader's or a Braille display's line) it writes
// the screen as plain lines below each other and reads single keys.
#pragma once

#include <string>

#include "core/console.h"
#include "core/screen_lines.h"
#include "platform/line_keys.h"

namespace korvane {

class LineTerminalModes;

// Writes what changed on the screen model whenever the game waits for a key
// (see ScreenLines), and a new screen at a pause; never a control sequence.
// Reads the keyboard byte by byte (see LineKeys). Ctrl-C, SIGTERM and SIGHUP
// end a wait with TerminalSignal, Ctrl-Z suspends the game with the
// terminal's own modes given back; a keyboard or output that is gone ends it
// with TerminalLost.
class LineConsole : public Console {
public:
    LineConsole(int input, int output, bool utf8, LineTerminalModes& modes);

    void pause() override;
    void discardTypedKeys() override;

    // Writes what the last screen brought and ends the open line, so that
    // the shell's prompt begins a line of its own.
    void finish();
    // Ends the open line where the game ended otherwise (a signal, an
    // error), without waiting on an output that may be stuck.
    void endLineAtExit();

protected:
    int waitForKey() override;

private:
    // Sends what waits in out_ to the output, whole.
    void send();
    void handlePendingSignal();
    void suspend();
    // Reads what the keyboard has into keys_: false when a signal ended the wait.
    bool readKeyboard();

    int input_;
    int output_;
    LineTerminalModes& modes_;
    ScreenLines lines_;
    LineKeys keys_;
    std::string out_;
    int lastKey_ = -1;  // the code given out last, for a newline held after it
};

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// The few calls from the game into its page (korvane.js): the terminal's
// output and input, the sleep, the browser's storage and the save watch,
// and the game's console on them. The game's thread
// waits in them without using the processor: each wait is a promise of the
// page, which the program's stack is unwound for until it is resolved.
#pragma once

#include <string>
#include <string_view>

#include "core/device_console.h"
#include "core/screen_lines.h"
#include "web/screen_writer.h"

namespace korvane {

// Sends output to the page's terminal.
void writeToPage(std::string_view output);
// Waits for the next input of the page's terminal: what one key typed (or
// one paste) sends, UTF-8 with its escape sequences.
std::string waitForPageInput();
// Sleeps for `milliseconds`; the page draws meanwhile.
void sleepInPage(int milliseconds);
// Copies the page's files to the browser's storage; 0 once they are there,
// -1 when the browser refused them.
int persistPageStorage();
// Reads the browser's storage anew into the page's files before the game
// opens `name` for reading.
void refreshPageStorage(const std::string& name);
// Tells the page where the game's watch over its saved state is: the page
// asks it (korvane_game_unsaved) before its tab is closed.
void tellPageOfSaveWatch(const void* watch);

// The game's console in the browser: the device part of the console kit on
// the page's terminal. It sends only what changed of the screen model (and,
// in the page's reading mode, the same as lines for its live region),
// reads the keys typed there (core/key_input.h), sleeps in the page and
// throws away the input the page keeps. A key wait is a promise of the
// page that the key event resolves: nothing runs while the game waits.
class PageConsole : public DeviceConsole {
private:
    // The device's part of the console kit, called by the kit alone.
    bool showChanges(ShowMoment moment) override;
    void sleepFor(int milliseconds) override;
    void readKeys(KeyQueue& keys) override;
    void dropTypedInput() override;

    // The page's reading mode for screen readers: the lines the line mode
    // writes (ScreenLines) go to the page's live region while it is on.
    void readAloud(ShowMoment moment);

    ScreenWriter writer_;
    ScreenLines lines_{true};
};

}  // namespace korvane

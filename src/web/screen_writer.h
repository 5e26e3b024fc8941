// SPDX-License-Identifier: GPL-3.0-or-later
// The screen model as output for the page's terminal: only what changed.
#pragma once

#include <array>
#include <string>

#include "core/screen.h"

namespace korvane {

// Keeps what the page's terminal shows and turns a screen into the output
// (UTF-8 glyphs and xterm control sequences) that brings the terminal to
// it: on a row that changed, only the columns from its first to its last
// changed cell; the cursor placed and shown or hidden. The first update
// clears the terminal and draws every row that is not blank.
class ScreenWriter {
public:
    // The output for `screen`; empty when the terminal shows it already.
    std::string update(const Screen& screen);
    // Forgets what the terminal shows: the next update draws it all anew.
    void invalidate();

private:
    std::array<std::string, SCREEN_ROWS> shown_{};
    bool known_ = false;
    int cursorColumn_ = 0;
    int cursorRow_ = 0;
    int cursorVisible_ = -1;  // -1 unknown
};

}  // namespace korvane

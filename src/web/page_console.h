// SPDX-License-Identifier: GPL-3.0-or-later
// The game's console in the browser: the screen model on the page's terminal.
#pragma once

#include <cstdint>
#include <deque>

#include "core/console.h"
#include "web/screen_writer.h"

namespace korvane {

// Shows the Screen model on the page's terminal whenever the game waits for
// a key or pauses, sending only what changed, and reads the keys typed
// there as DOS key codes. A key wait is a promise of the page that the key
// event resolves: nothing runs while the game waits.
class PageConsole : public Console {
public:
    void pause() override;

protected:
    int waitForKey() override;

private:
    // Sends what changed since the last call; returns whether anything did.
    bool show();

    ScreenWriter writer_;
    std::deque<int> keys_;  // codes of input already read, not yet taken
    // Pauses that found nothing to draw and have not slept yet (0 or 1).
    int owedPauses_ = 0;
};

}  // namespace korvane

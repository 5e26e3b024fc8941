// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_console.h"

#include <string>

#include "core/key_input.h"
#include "web/page_bridge.h"

namespace korvane {
namespace {

// The pause between two lines of the battle display.
constexpr int BATTLE_PAUSE_MS = 2;

}  // namespace

bool PageConsole::show() {
    const std::string output = writer_.update(screen());
    writeToPage(output);
    return !output.empty();
}

int PageConsole::waitForKey() {
    // The pause a battle's last step still owed is not worth a sleep before a key.
    owedPauses_ = 0;
    while (keys_.empty()) {
        show();
        for (int code : translateTerminalInput(waitForPageInput())) keys_.push_back(code);
    }
    const int code = keys_.front();
    keys_.pop_front();
    return code;
}

// A battle step pauses twice and then changes one line, so the second pause
// finds nothing to draw: its sleep is taken together with the next one, so
// that each step costs one drawing and one sleep while the battle keeps its
// pace.
void PageConsole::pause() {
    if (!show() && owedPauses_ == 0) {
        owedPauses_ = 1;
        return;
    }
    sleepInPage(BATTLE_PAUSE_MS * (1 + owedPauses_));
    owedPauses_ = 0;
}

}  // namespace korvane

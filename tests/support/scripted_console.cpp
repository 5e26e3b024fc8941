// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scripted_console.h"

#include <gtest/gtest.h>

#include "core/cp437.h"

namespace korvane::test {

// Feeds the game keys from a queue and records what it shows. The test queues keys first, and
// waitForKey() then takes them from the front, noting the screen and cursor before each one.
// Running out of keys throws, which ends game code that would otherwise wait forever.
ScriptedConsole& ScriptedConsole::keys(std::initializer_list<int> codes) {
    keys_.insert(keys_.end(), codes.begin(), codes.end());
    return *this;
}

ScriptedConsole& ScriptedConsole::type(std::string_view utf8) {
    for (char c : utf8ToCp437(utf8)) keys_.push_back(static_cast<uint8_t>(c));
    return *this;
}

ScriptedConsole& ScriptedConsole::extended(int scanCode) {
    keys_.push_back(KEY_EXTENDED);
    keys_.push_back(scanCode);
    return *this;
}

std::string ScriptedConsole::transcript() const {
    // Line ends, carriage returns and backspaces stay themselves, so that a
    // transcript reads like the texts the game writes.
    std::string out;
    size_t start = 0;
    // Runs one step past the end so that the text after the last control byte is converted too.
    for (size_t i = 0; i <= transcript_.size(); ++i) {
        if (i < transcript_.size() && transcript_[i] != '\n' && transcript_[i] != '\r' && transcript_[i] != '\b') {
            continue;
        }
        out += cp437ToUtf8(std::string_view(transcript_).substr(start, i - start));
        if (i < transcript_.size()) out += transcript_[i];
        start = i + 1;
    }
    return out;
}

void ScriptedConsole::pause() {
    ++pauses_;
    // The first recorded pause has no earlier version to compare with, so it is kept even if the
    // screen has not changed.
    if (!recordPauses_ || (!pauseScreens_.empty() && screen().version() == pausedVersion_)) return;
    pausedVersion_ = screen().version();
    pauseScreens_.push_back(screen().text());
}

int ScriptedConsole::waitForKey() {
    // Recorded before the queue is checked, so the screen of the wait that ends the script is kept
    // as well.
    screens_.push_back(screen().text());
    cursors_.push_back(screen().cursorVisible());
    if (keys_.empty()) {
        if (quietEnd_) throw ScriptExhausted("the script has ended");
        ADD_FAILURE() << "the game waits for a key that the test did not give; the screen shows:\n" << screens_.back();
        throw ScriptExhausted("no key left");
    }
    const int key = keys_.front();
    keys_.pop_front();
    return key;
}

}  // namespace korvane::test

// SPDX-License-Identifier: GPL-3.0-or-later
// A console for tests: the real screen model, keys queued by the test, a
// transcript of every byte written and the screen at every key wait.
#pragma once

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/console.h"

namespace korvane::test {

// Thrown when the game waits for a key the test did not give; the test has
// already been marked failed. Game code never catches it.
struct ScriptExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ScriptedConsole : public Console {
public:
    // Queues key codes.
    ScriptedConsole& keys(std::initializer_list<int> codes);
    // Queues the characters of a UTF-8 text as code-page-437 keys.
    ScriptedConsole& type(std::string_view utf8);
    // Queues a key without a character code: 0, then the scan code.
    ScriptedConsole& extended(int scanCode);

    size_t keysLeft() const { return keys_.size(); }
    int pauses() const { return pauses_; }
    // Every byte written to the screen since the start, as UTF-8 glyphs,
    // with "\n", "\r" and "\b" kept as they are.
    std::string transcript() const;
    void clearTranscript() { transcript_.clear(); }
    // The screen text (UTF-8, see Screen::text) at each key wait, in order.
    const std::vector<std::string>& screensAtKeyWaits() const { return screens_; }
    // Whether the cursor was visible at each key wait, in order.
    const std::vector<bool>& cursorAtKeyWaits() const { return cursors_; }
    // Lets the script end without a test failure: the next key wait after
    // the last key throws ScriptExhausted for the test to expect.
    void endQuietly() { quietEnd_ = true; }
    // The screen text now.
    std::string text() const { return screen().text(); }

    // From now on, the screen text at each pause that finds the screen
    // changed since the pause before, in order (off by default: a long
    // battle changes it at every pause).
    void recordScreensAtPauses() { recordPauses_ = true; }
    const std::vector<std::string>& screensAtPauses() const { return pauseScreens_; }

    void pause() override;
    // Counts the discards; the keys of the script are never thrown away.
    void discardTypedKeys() override { ++discards_; }
    int discards() const { return discards_; }

protected:
    int waitForKey() override;
    void written(uint8_t byte) override { transcript_ += static_cast<char>(byte); }

private:
    std::deque<int> keys_;
    std::string transcript_;
    std::vector<std::string> screens_;
    std::vector<bool> cursors_;
    bool quietEnd_ = false;
    int pauses_ = 0;
    int discards_ = 0;
    bool recordPauses_ = false;
    uint64_t pausedVersion_ = 0;
    std::vector<std::string> pauseScreens_;
};

}  // namespace korvane::test

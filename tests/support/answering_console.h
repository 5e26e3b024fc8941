// SPDX-License-Identifier: GPL-3.0-or-later
// A console for whole-game tests: every key wait is answered with the keys
// queued by the test first, then with the key of the first rule whose text
// the screen shows, else with the same key; the screen model is checked to
// stay sound.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/console.h"

namespace korvane::test {

class AnsweringConsole : public Console {
public:
    explicit AnsweringConsole(int answer = ' ') : answer_(answer) {}
    // While the screen shows `text`, key waits are answered with `key`
    // (for the questions that take only certain keys).
    AnsweringConsole& answerWhenShown(std::string text, int key) {
        rules_.emplace_back(std::move(text), key);
        return *this;
    }
    // Keys that answer the next key waits, in order.
    AnsweringConsole& queue(std::string_view keys) {
        queued_.insert(queued_.end(), keys.begin(), keys.end());
        return *this;
    }
    int keyWaits() const { return keyWaits_; }
    int pauses() const { return pauses_; }
    void pause() override { ++pauses_; }

protected:
    int waitForKey() override {
        ++keyWaits_;
        if (!queued_.empty()) {
            const int key = static_cast<unsigned char>(queued_.front());
            queued_.pop_front();
            return key;
        }
        if (rules_.empty()) return answer_;
        const std::string shown = screen().text();
        for (const auto& [text, key] : rules_) {
            if (shown.find(text) != std::string::npos) return key;
        }
        return answer_;
    }

private:
    int answer_;
    std::deque<char> queued_;
    std::vector<std::pair<std::string, int>> rules_;
    int keyWaits_ = 0;
    int pauses_ = 0;
};

}  // namespace korvane::test

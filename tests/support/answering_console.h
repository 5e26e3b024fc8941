// A console for whole-game tests: every key wait is answered with the same
// key, and the screen model is checked to stay sound.
#pragma once

#include "core/console.h"

namespace korvane::test {

class AnsweringConsole : public Console {
public:
    explicit AnsweringConsole(int answer = ' ') : answer_(answer) {}
    int keyWaits() const { return keyWaits_; }
    int pauses() const { return pauses_; }
    void pause() override { ++pauses_; }

protected:
    int waitForKey() override {
        ++keyWaits_;
        return answer_;
    }

private:
    int answer_;
    int keyWaits_ = 0;
    int pauses_ = 0;
};

}  // namespace korvane::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/device_console.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvane {
namespace {

// A device that notes what the kit asks of it: "draw" for a show at a
// pause that found changes, "show" for one that found none ("wait draw" and
// "wait show" before a key wait), "sleep N", "read", "held", "drop".
class NotingDevice : public DeviceConsole {
public:
    std::vector<std::string> events;
    std::deque<std::vector<KeyCodes>> reads;  // what each read brings
    KeyQueue held;  // keys held back from an earlier read, given one at a time

protected:
    bool showChanges(ShowMoment moment) override {
        const bool changed = screen().version() != shownVersion_;
        shownVersion_ = screen().version();
        events.push_back(std::string(moment == ShowMoment::KeyWait ? "wait " : "") + (changed ? "draw" : "show"));
        return changed;
    }
    bool takeHeldKeys(KeyQueue& keys) override {
        if (held.empty()) return false;
        events.push_back("held");
        keys.push_back(held.front());
        held.pop_front();
        return true;
    }
    void sleepFor(int milliseconds) override { events.push_back("sleep " + std::to_string(milliseconds)); }
    void readKeys(KeyQueue& keys) override {
        events.push_back("read");
        if (reads.empty()) throw std::logic_error("a read that the test did not give");
        for (const KeyCodes& key : reads.front()) keys.push_back(key);
        reads.pop_front();
    }
    void dropTypedInput() override { events.push_back("drop"); }

private:
    uint64_t shownVersion_ = 0;
};

using Events = std::vector<std::string>;

struct PauseCase {
    const char* name;
    const char* script;  // w: the game writes, p: a pause, k: a key read
    Events events;
};

// Each battle step costs one drawing and one sleep while the battle keeps
// its pace of two pauses a step.
TEST(DeviceConsoleTest, PausesShowChangesAndKeepThePace) {
    const std::vector<PauseCase> cases = {
        {"a pause after a change shows it and sleeps one pause", "wp", {"draw", "sleep 2"}},
        {"battle steps: two pauses, then a line", "wppwppwpp",
         {"draw", "sleep 2", "show", "draw", "sleep 4", "show", "draw", "sleep 4", "show"}},
        {"pauses that show nothing sleep in pairs", "wpppp", {"draw", "sleep 2", "show", "show", "sleep 4", "show"}},
        {"a key wait forgets the pause owed", "wppkp", {"draw", "sleep 2", "show", "wait show", "read", "show"}},
    };
    for (const PauseCase& c : cases) {
        NotingDevice console;
        for (const char* step = c.script; *step != '\0'; ++step) {
            if (*step == 'w') console.printText(" Zeile");
            if (*step == 'p') console.pause();
            if (*step == 'k') {
                console.reads.push_back({KeyCodes::character('a')});
                console.readKey();
            }
        }
        EXPECT_EQ(console.events, c.events) << c.name;
    }
}

TEST(DeviceConsoleTest, KeysOfOneReadComeOutOneCodeAtATime) {
    NotingDevice console;
    console.reads = {{KeyCodes::scanCode(SCAN_LEFT), KeyCodes::character('a')}};
    EXPECT_EQ(console.readKey(), KEY_EXTENDED);
    EXPECT_EQ(console.readKey(), SCAN_LEFT);
    EXPECT_TRUE(console.lastKeyWasScanCode());
    EXPECT_EQ(console.readKey(), 'a');
    EXPECT_EQ(console.events, (Events{"wait draw", "read"}));
}

// A resize, a signal or an unknown key bring no key: the screen is shown
// again (all of it, after a resize) and the wait goes on.
TEST(DeviceConsoleTest, AReadWithoutKeysShowsAgainAndWaitsOn) {
    NotingDevice console;
    console.reads = {{}, {KeyCodes::none()}, {KeyCodes::character('j')}};
    EXPECT_EQ(console.readKey(), 'j');
    EXPECT_EQ(console.events, (Events{"wait draw", "read", "wait show", "read", "wait show", "read"}));
}

TEST(DeviceConsoleTest, DiscardingTypedKeysKeepsHalfAKeyReadAlready) {
    NotingDevice console;
    console.reads = {{KeyCodes::scanCode(SCAN_F1), KeyCodes::character('a'), KeyCodes::character('b')},
                     {KeyCodes::character('c')}};
    EXPECT_EQ(console.readKey(), KEY_EXTENDED);
    console.discardTypedKeys();
    EXPECT_EQ(console.readKey(), SCAN_F1);
    EXPECT_EQ(console.readKey(), 'c');
    EXPECT_EQ(console.events, (Events{"wait draw", "read", "drop", "wait show", "read"}));
}

// Keys a device holds back come one at a time, before any show or wait;
// the screen is shown once they are gone and the device must be read.
TEST(DeviceConsoleTest, KeysHeldBackComeWithoutAShow) {
    NotingDevice console;
    console.held = {KeyCodes::character('a'), KeyCodes::scanCode(SCAN_UP)};
    console.reads = {{KeyCodes::character('b')}};
    EXPECT_EQ(console.readKey(), 'a');
    EXPECT_EQ(console.readKey(), KEY_EXTENDED);
    EXPECT_EQ(console.readKey(), SCAN_UP);
    EXPECT_EQ(console.readKey(), 'b');
    EXPECT_EQ(console.events, (Events{"held", "held", "wait draw", "read"}));
}

}  // namespace
}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/device_console.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvane {
namespace {

// A device that notes what the kit asks of it: "draw" for a show that found
// changes, "show" for one that found none, "sleep N", "read", "drop".
class NotingDevice : public DeviceConsole {
public:
    std::vector<std::string> events;
    std::deque<std::vector<KeyCodes>> reads;  // what each read brings

protected:
    bool showChanges() override {
        const bool changed = screen().version() != shownVersion_;
        shownVersion_ = screen().version();
        events.push_back(changed ? "draw" : "show");
        return changed;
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
        {"a key wait forgets the pause owed", "wppkp", {"draw", "sleep 2", "show", "show", "read", "show"}},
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
    EXPECT_EQ(console.events, (Events{"draw", "read"}));
}

// A resize, a signal or an unknown key bring no key: the screen is shown
// again (all of it, after a resize) and the wait goes on.
TEST(DeviceConsoleTest, AReadWithoutKeysShowsAgainAndWaitsOn) {
    NotingDevice console;
    console.reads = {{}, {KeyCodes::none()}, {KeyCodes::character('j')}};
    EXPECT_EQ(console.readKey(), 'j');
    EXPECT_EQ(console.events, (Events{"draw", "read", "show", "read", "show", "read"}));
}

TEST(DeviceConsoleTest, DiscardingTypedKeysKeepsHalfAKeyReadAlready) {
    NotingDevice console;
    console.reads = {{KeyCodes::scanCode(SCAN_F1), KeyCodes::character('a'), KeyCodes::character('b')},
                     {KeyCodes::character('c')}};
    EXPECT_EQ(console.readKey(), KEY_EXTENDED);
    console.discardTypedKeys();
    EXPECT_EQ(console.readKey(), SCAN_F1);
    EXPECT_EQ(console.readKey(), 'c');
    EXPECT_EQ(console.events, (Events{"draw", "read", "drop", "show", "read"}));
}

}  // namespace
}  // namespace korvane

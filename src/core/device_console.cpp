// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/device_console.h"

namespace korvane {

// Paces the battle display and hands out key codes one by one through the device hooks. A pause
// owed by pause() is cancelled by waitForKey(). Keys come from the pending scan code first, then
// the queue, then the device.
void DeviceConsole::pause() {
    if (!showChanges(ShowMoment::Pause) && owedPauses_ == 0) {
        owedPauses_ = 1;
        return;
    }
    // With one pause owed this sleeps 2 * (1 + 1) = 4 ms, otherwise 2 ms.
    sleepFor(BATTLE_PAUSE_MS * (1 + owedPauses_));
    owedPauses_ = 0;
}

int DeviceConsole::waitForKey() {
    owedPauses_ = 0;
    if (pendingScanCode_ >= 0) {
        const int scan = pendingScanCode_;
        pendingScanCode_ = -1;
        return scan;
    }
    for (;;) {
        while (!keys_.empty()) {
            const KeyCodes key = keys_.front();
            keys_.pop_front();
            if (key.count == 0) continue;
            if (key.count == 2) pendingScanCode_ = key.codes[1];
            return key.codes[0];
        }
        if (takeHeldKeys(keys_)) continue;
        showChanges(ShowMoment::KeyWait);
        readKeys(keys_);
    }
}

void DeviceConsole::discardTypedKeys() {
    keys_.clear();
    dropTypedInput();
}

}  // namespace korvane

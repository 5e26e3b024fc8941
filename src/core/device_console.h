// SPDX-License-Identifier: GPL-3.0-or-later
// The console kit: what every platform's console shares, written once on
// the display contract of core/console.h. A platform's console derives from
// DeviceConsole and adds only its device: four hooks that show, sleep, read
// and drop what was typed, and a fifth for keys it holds back.
#pragma once

#include <deque>

#include "core/console.h"
#include "core/key_codes.h"

namespace korvane {

// The pause between two lines of the battle display.
constexpr int BATTLE_PAUSE_MS = 2;

// Keys as a device read them, in order, not given to the game yet.
using KeyQueue = std::deque<KeyCodes>;

// Why the screen is shown: a device may show a battle's pauses otherwise
// than the screen a key is awaited on (the line mode writes no battle step).
enum class ShowMoment { Pause, KeyWait };

class DeviceConsole : public Console {
public:
    // The battle pause's pacing. A battle step pauses twice and then changes
    // one line, so the second pause finds nothing to show: it neither shows
    // nor sleeps by itself, and its sleep is taken together with the next
    // one, so that each step costs one drawing and one sleep while the
    // battle keeps its pace. Pauses in a row that show nothing sleep in pairs.
    void pause() final;
    // Throws away the keys typed so far that the game has not read, in the
    // kit and in the device. The scan code of a key whose 0 the game has
    // read already is kept: it is half of a key read before.
    void discardTypedKeys() final;

protected:
    // Gives out the keys read ahead one code at a time; where none waits,
    // shows the screen and asks the device for more. A pause still owed is
    // not worth a sleep before a key.
    int waitForKey() final;

    // Shows what changed on the screen model since the last show (all of
    // it, where the device forgot what it shows). Returns whether anything
    // was drawn.
    virtual bool showChanges(ShowMoment moment) = 0;
    // Sleeps without using the processor.
    virtual void sleepFor(int milliseconds) = 0;
    // Waits for the device's next input and appends its keys to `keys`.
    // Input that is no key the game knows (a resize, a signal acted on, an
    // unknown key) appends nothing: the screen is shown again, and the wait
    // goes on.
    virtual void readKeys(KeyQueue& keys) = 0;
    // Throws away what the device holds of the keys typed and has not given
    // to readKeys yet.
    virtual void dropTypedInput() = 0;
    // Keys the device holds from an earlier read and gives one at a time,
    // appended to `keys` without a show and without a wait; false when it
    // holds none. A device that gives all it read at once holds none.
    virtual bool takeHeldKeys(KeyQueue& /*keys*/) { return false; }

private:
    KeyQueue keys_;
    int pendingScanCode_ = -1;  // the second code of the key given out last
    // Pauses that found nothing to show and have not slept yet (0 or 1).
    int owedPauses_ = 0;
};

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// What the players are told about the printer while it prints: that it is
// stuck and the game waits for it, that it goes on, that a printout is lost.
// A loss is said once for each fault: the first printout lost after one that
// the printer took whole; the printouts lost after it, while the printer
// still fails, are not said again. It is said where it covers nothing
// unread: under the prompt the game waits at anyway where the screen has
// room, otherwise after that key on a screen of its own.
#pragma once

#include "core/console.h"
#include "core/printer.h"

namespace korvane {

class PrinterNotices : public PrinterWatcher {
public:
    explicit PrinterNotices(Console& console) : console_(console) {}

    // Says at once that the printer is stuck, and shows it, where the screen
    // has room for it below what it shows.
    void printerStalled() override;
    // After a printout: `sent` tells whether it held any byte, `whole`
    // whether all of it reached the printer. Keys typed while the game
    // waited for the printer are thrown away. A loss to be said is kept
    // until one of the calls below says it.
    void printoutEnded(bool sent, bool whole);

    // True while a loss waits to be said.
    bool lossDue() const { return lossDue_; }
    // Says a loss that is due under what the screen shows, without a key
    // wait of its own: the key the game waits for next answers it too.
    // Only where the notice fits below without scrolling; false when it was
    // not said (then the loss stays due).
    bool sayLossBelow();
    // The same for a prompt the caller writes next: where the screen has no
    // room, the notice goes on a cleared screen of its own first.
    void sayLossBeforePrompt();
    // Says a loss that is due with a W wait of its own: below what the
    // screen shows where there is room, otherwise on a screen of its own.
    void sayLossAndWait();

private:
    Console& console_;
    bool waited_ = false;    // the printout since the last end waited for the printer
    bool stallShown_ = false;  // and that wait was said on the screen
    bool lossSaid_ = false;  // a loss was said and the printer has taken nothing whole since
    bool lossDue_ = false;   // a loss is to be said
};

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// What the players are told about the printer while it prints: that it is
// stuck and the game waits for it, that it goes on, that a printout is lost.
#pragma once

#include "core/console.h"
#include "core/printer.h"

namespace korvane {

class PrinterNotices : public PrinterWatcher {
public:
    explicit PrinterNotices(Console& console) : console_(console) {}

    // Says at once that the printer is stuck, and shows it.
    void printerStalled() override;
    // After a printout: `whole` tells whether all of it reached the printer.
    // A lost printout is said and waits for the W key; keys typed while the
    // game waited for the printer are thrown away first.
    void printoutEnded(bool whole);

private:
    Console& console_;
    bool waited_ = false;  // the printout since the last end waited for the printer
};

}  // namespace korvane

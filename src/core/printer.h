// SPDX-License-Identifier: GPL-3.0-or-later
// The line printer: a raw byte stream and its ready test.
#pragma once

#include <cstdint>

namespace korvane {

// Told by the printer while it prints, so that the players can be told too.
class PrinterWatcher {
public:
    virtual ~PrinterWatcher() = default;
    // The printer has taken nothing for a while; the printout waits for it.
    virtual void printerStalled() = 0;
};

class Printer {
public:
    virtual ~Printer() = default;
    // Sends one byte unchanged.
    virtual void send(uint8_t byte) = 0;
    // True when the printer can take data.
    virtual bool ready() = 0;
    // Makes sure the bytes sent so far have reached the device; called at
    // the end of every report. False when some of the printout since the
    // last flush was lost: the printer refused it or was given up on.
    virtual bool flush() { return true; }
    // True when a byte has been sent since the last flush: the next flush
    // ends a printout. A printer that cannot tell says true.
    virtual bool printoutStarted() const { return true; }

    // Who hears of a stalled printer (nobody: nullptr).
    void watchWith(PrinterWatcher* watcher) { watcher_ = watcher; }

protected:
    void tellStalled() {
        if (watcher_ != nullptr) watcher_->printerStalled();
    }

private:
    PrinterWatcher* watcher_ = nullptr;
};

}  // namespace korvane

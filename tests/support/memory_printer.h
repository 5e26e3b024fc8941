// SPDX-License-Identifier: GPL-3.0-or-later
// A printer for tests: keeps the exact bytes; its ready state is settable.
#pragma once

#include <string>

#include "core/printer.h"

namespace korvane::test {

class MemoryPrinter : public Printer {
public:
    void send(uint8_t byte) override {
        bytes += static_cast<char>(byte);
        started = true;
    }
    bool ready() override {
        ++readyQueries;
        return isReady;
    }
    bool flush() override {
        ++flushes;
        if (stalls) tellStalled();
        started = false;
        return !losesPrintouts;
    }
    bool printoutStarted() const override { return started; }

    std::string bytes;
    bool isReady = true;
    int readyQueries = 0;
    int flushes = 0;
    // A printer that is stuck at every printout, and one that loses them.
    bool stalls = false;
    bool losesPrintouts = false;
    bool started = false;  // a byte was sent since the last flush
};

}  // namespace korvane::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The line printer: a raw byte stream and its ready test.
#pragma once

#include <cstdint>

namespace korvane {

class Printer {
public:
    virtual ~Printer() = default;
    // Sends one byte unchanged.
    virtual void send(uint8_t byte) = 0;
    // True when the printer can take data.
    virtual bool ready() = 0;
    // Makes sure the bytes sent so far have reached the device; called at
    // the end of every report.
    virtual void flush() {}
};

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// The game context's services for a program that only loads or judges a save,
// with no terminal and no printer behind it: dtaconv's chance, prnconv's order
// sheets and the browser's check of a received save.
#pragma once

#include <cstdint>

#include "core/console.h"
#include "core/printer.h"
#include "core/random.h"

namespace korvane {

// The loader's messages land on this console's screen model, where the caller
// reads them; it never waits, and a key it is asked for is Enter.
class MessageConsole : public Console {
public:
    void pause() override {}

protected:
    int waitForKey() override { return KEY_ENTER; }
};

// A printer that is never there.
class NoPrinter : public Printer {
public:
    void send(uint8_t /*byte*/) override {}
    bool ready() override { return false; }
};

// Loading and converting draw no chance.
class NoChance : public RandomSource {
public:
    int16_t below(int16_t /*n*/) override { return 0; }
};

}  // namespace korvane

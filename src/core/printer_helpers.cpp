// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/printer_helpers.h"

#include "core/game.h"

namespace korvane {
namespace {

// Digits of a non-negative number from its first non-zero digit, the last
// always sent. A negative number, which the game never prints, is sent with
// a minus sign rather than as garbage bytes.
void sendDecimal(Game& game, int64_t number, int64_t firstDivisor) {
    if (number < 0) {
        game.printer.send('-');
        number = -number;
    }
    bool started = false;
    for (int64_t divisor = firstDivisor; divisor >= 1; divisor /= 10) {
        const int64_t digit = number / divisor;
        number %= divisor;
        if (digit != 0 || started || divisor == 1) {
            game.printer.send(static_cast<uint8_t>('0' + digit));
            started = true;
        }
    }
}

}  // namespace

void printerText(Game& game, const char* text) {
    for (; *text != '\0'; ++text) game.printer.send(static_cast<uint8_t>(*text));
}

void printerNumber(Game& game, int16_t number) { sendDecimal(game, number, 10000); }

void printerLong(Game& game, int32_t number) { sendDecimal(game, number, 1000000000); }

void printerNewLine(Game& game) {
    game.printer.send(PRINTER_LINE_FEED);
    game.printer.send(PRINTER_CARRIAGE_RETURN);
}

namespace {

int digitsOf(int32_t number) {
    int digits = number < 0 ? 2 : 1;  // a sign, which the game never prints
    for (int32_t rest = number < 0 ? -(number / 10) : number / 10; rest != 0; rest /= 10) ++digits;
    return digits;
}

}  // namespace

// printerLong sends the same digits as printerNumber for every 16-bit count.
void printerRightAligned(Game& game, int32_t number, int width) {
    for (int pad = width - digitsOf(number); pad > 0; --pad) game.printer.send(' ');
    printerLong(game, number);
}

void printerPaddedName(Game& game, const char* name) {
    bool ended = false;
    for (int i = 0; i < PRINTED_NAME_WIDTH; ++i) {
        if (name[i] == '\0') ended = true;
        game.printer.send(ended ? ' ' : static_cast<uint8_t>(name[i]));
    }
}

bool printerReady(Game& game) { return game.printer.ready(); }

void endPrintout(Game& game) {
    const bool sent = game.printer.printoutStarted();
    game.printerNotices.printoutEnded(sent, game.printer.flush());
}

void flushPrinter(Game& game) {
    endPrintout(game);
    game.printerNotices.sayLossAndWait();
}

}  // namespace korvane

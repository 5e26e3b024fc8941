// SPDX-License-Identifier: GPL-3.0-or-later
// The printer helpers: texts, numbers and line ends as printer bytes.
#pragma once

#include <cstdint>

#include "core/game_state.h"

namespace korvane {

struct Game;

// The columns of a player's name in a printed table: the name without its
// terminating zero byte.
inline constexpr int PRINTED_NAME_WIDTH = NAME_SIZE - 1;

// The bytes of a printed line end, a line feed and then a carriage return,
// and the byte that ends a printed page.
inline constexpr uint8_t PRINTER_LINE_FEED = 10;
inline constexpr uint8_t PRINTER_CARRIAGE_RETURN = 13;
inline constexpr uint8_t PRINTER_FORM_FEED = 12;

// Sends every byte of a zero-terminated text to the printer.
void printerText(Game& game, const char* text);
// Sends a number in decimal without leading zeros (zero as "0").
void printerNumber(Game& game, int16_t number);
// The same for a 32-bit number (the ship totals of the statistics).
void printerLong(Game& game, int32_t number);
// The line end: PRINTER_LINE_FEED, then PRINTER_CARRIAGE_RETURN.
void printerNewLine(Game& game);
// A number right-aligned in a field: as many blanks as it has fewer digits
// than the width (none for a wider number), then its digits.
void printerRightAligned(Game& game, int32_t number, int width);
// A player's name padded with blanks to PRINTED_NAME_WIDTH (8) characters;
// whatever follows the terminating zero byte is written as blanks too.
void printerPaddedName(Game& game, const char* name);
// True when the printer is ready for data.
bool printerReady(Game& game);
// Ends a printout: the bytes sent so far reach the printer, and the players
// learn of a printout that was lost, with a W wait (once for each fault).
void flushPrinter(Game& game);
// The same for a printout after which the caller waits for a key itself: a
// loss is left to be said at that prompt (PrinterNotices).
void endPrintout(Game& game);

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// Game years on the circle of a 16-bit word.
#pragma once

#include <cstdint>

namespace korvane {

// The year is a 16-bit word and counts round its circle: after 32767 comes
// 32768, after 65535 comes 0 again. Every year is shown, printed and asked
// for as the word's value from 0 to 65535, and two years are compared only
// by how far apart they lie on the circle: a fleet sent just before the word
// wraps arrives after it in its own time, like any other.

// The year as the players see it and as it is printed: 0 to 65535.
constexpr int32_t shownYear(int16_t year) { return static_cast<uint16_t>(year); }

// The year that lies `years` after `year`.
constexpr int16_t yearsAfter(int16_t year, int32_t years) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(static_cast<uint16_t>(year)) +
                                                      static_cast<uint32_t>(years)));
}

// How many years `later` lies after `earlier`: -32768 to 32767, negative
// when it lies before.
constexpr int32_t yearsBetween(int16_t earlier, int16_t later) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(later) - static_cast<uint16_t>(earlier)));
}

// Whether `arrival` has come in `year`: it is this year or one before it.
constexpr bool yearHasCome(int16_t arrival, int16_t year) { return yearsBetween(arrival, year) >= 0; }

// A year as a piece of a printed line (see ReportScreen::printer).
struct PrintedYear {
    int16_t year;
};

}  // namespace korvane

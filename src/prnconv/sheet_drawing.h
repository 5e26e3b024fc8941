// SPDX-License-Identifier: GPL-3.0-or-later
// What the pages of an order sheet share: text set in the printout's font,
// the players' names as stored, and the systems a player holds.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/game.h"

namespace korvane::prnconv {

// A printf-style line of a sheet, up to 255 bytes.
template <typename... Args>
std::string format(const char* pattern, Args... args) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// Selects PRINTOUT_FONT in `size` points, bold or not.
void setType(cairo_t* cr, double size, bool bold = false);

// Sets `utf8` with its left end at x on the baseline.
void show(cairo_t* cr, double x, double baseline, const std::string& utf8);

// A name as stored, in code page 437, up to its zero byte (at most NAME_SIZE bytes).
std::string storedName(const korvane::GameState& state, korvane::PlayerId slot);

// The stored name in UTF-8.
std::string nameOf(const korvane::GameState& state, korvane::PlayerId slot);

// The numbers of the systems `player` holds, in ascending order.
std::vector<int16_t> systemsOf(const korvane::GameState& state, korvane::PlayerId player);

}  // namespace korvane::prnconv

// SPDX-License-Identifier: GPL-3.0-or-later
// dtaconv: turns the save file KORVANE2.DTA of a machine of the other byte
// order into one for this machine, telling the two orders apart by the year.
#pragma once

#include <cstdint>

#include "admin/save_fields.h"  // swapWordBytes and swapSaveData, which the converter's callers use
#include "core/game.h"

namespace korvane {

// Reads a line of at most 6 characters; all digits give their decimal value,
// an empty line, any other character or a value above 32767 gives 0.
int16_t readYear(Game& game);

// The window test: the stored year agrees with the entered one when it lies
// within two years of it, computed in 16 bits.
bool yearAgrees(int16_t entered, int16_t stored);

// The whole program: load, year question, conversion. Returns the exit
// status: 1 when the file could not be loaded, is damaged or could not be
// saved, else 0.
int runConverter(Game& game);

}  // namespace korvane

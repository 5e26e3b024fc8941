// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for tests around the save file.
#pragma once

#include <cstdint>
#include <string>

#include "core/files.h"
#include "core/game_state.h"

namespace korvane::test {

// The bytes of the save file the game writes for a state (the save must
// report nothing).
std::string saveFileBytes(const GameState& state);

// The bytes of the save file of the known state (see known_state.h) in the year.
std::string knownStateBytes(int16_t year);

// Saves the known state of the year to `name` through `files` (the real
// files, where a test saves on a disk) and tells what the save showed.
std::string saveKnownState(FileSystem& files, const std::string& name, int16_t year);

// The saved fields of two states agree; options and scratch are not compared.
void expectSavedFieldsEqual(const GameState& actual, const GameState& expected);

}  // namespace korvane::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the game's own files in the working directory, for the game,
// its platforms and its companion programs alike.
#pragma once

namespace korvane {

// The saved game.
inline constexpr const char* SAVE_FILE_NAME = "KORVANE2.DTA";

// The printer: everything the game prints is appended to it.
inline constexpr const char* PRINTER_FILE_NAME = "KORVANE.PRN";

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// A save file received from elsewhere (by mail, say), judged before it is taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace korvane {

// Judges the bytes of a received KORVANE2.DTA with the game's own loader, as
// the game would load it, without touching any file or game. Returns the
// loader's message as the screen shows it (" KORVANE2.DTA - Datei ist
// beschädigt!", say), or an empty text when the game would load the file.
std::string judgeReceivedSave(const uint8_t* bytes, size_t size);

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// How the keys that ncurses reports become the DOS key codes the game reads.
#pragma once

#include <cstdint>

#include "core/key_codes.h"

namespace korvane {

// Translates one key from the keyboard: `isKeyCode` is true for a keypad or
// function key code (KEY_CODE_YES), false for a character.
// Typed characters follow the key-code rule of every console
// (keyOfCharacter); unknown key codes give no codes.
KeyCodes translateKey(bool isKeyCode, uint32_t key);

}  // namespace korvane

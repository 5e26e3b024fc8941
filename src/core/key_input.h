// SPDX-License-Identifier: GPL-3.0-or-later
// How the bytes a terminal sends for keys become the DOS key codes the game
// reads: for a console that reads the terminal's bytes itself (the browser
// page's terminal), not through a library that knows the keys already.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/key_codes.h"

namespace korvane {

// Reads the keys in what a terminal sends for keys typed or text pasted
// (UTF-8, with the escape sequences of an xterm for the keys without a
// character), in order, each with the codes the game reads: a character key
// by the rule of keyOfCharacter, a key without a character as 0 and its
// scan code. Enter, Backspace and Esc give 13, 8 and 27, as in the terminal.
// An ESC that begins no escape sequence is the Esc key, and Alt with a key
// (ESC and the key) gives 27 and then the key, by the rule of core/console.h.
// Characters the code page lacks, a bare NUL, keys the game does not know
// (with Ctrl, Alt or Shift on an arrow, say) and malformed bytes give nothing.
std::vector<KeyCodes> terminalKeys(std::string_view input);
// One key of such bytes: reads the key at the front of `bytes` (not empty)
// into `key` (none for bytes that make no key the game knows) and returns
// how many bytes it took.
size_t takeTerminalKey(std::string_view bytes, KeyCodes& key);
// The same for bytes that begin with ESC: the Esc key, an escape sequence,
// or Alt with a key, of which only the Esc is taken.
size_t takeEscapeKey(std::string_view bytes, KeyCodes& key);
// The same as the codes the game reads, one after the other.
std::vector<int> translateTerminalInput(std::string_view input);

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard helpers: the editing line input, the number readers and the
// key choices of the dialogues.
#pragma once

#include <cstdint>
#include <string_view>

namespace korvane {

class Console;
struct Game;

// Reads an edited line of at most maxLength characters (never more than 80)
// into buffer, which must hold maxLength + 1 bytes; returns the count.
// Keys are not echoed by the keyboard: stored characters are written here,
// Backspace and Left erase the last one, other keys without a character code
// are ignored, Enter ends the line.
int16_t readLine(Game& game, char* buffer, int maxLength);

// Reads up to six characters with editing into inputBuffer; all digits give
// their value, anything else 0. A value above 32767 also gives 0.
int16_t readNumber(Game& game);

// Reads up to six keys without showing them (Enter ends early); evaluated as
// readNumber. There is no editing: Backspace counts as a non-digit.
int16_t readNumberHidden(Game& game);

// Reads keys without echo until one of the accepted characters comes and
// returns it. Keys without a character code are skipped whole, scan code
// included, so that an arrow or function key never counts as a letter.
int readKeyFrom(Game& game, std::string_view accepted);
// The same on a console that no game holds.
int readKeyFrom(Console& console, std::string_view accepted);

// The same with echo: every character key is shown, the rejected ones too.
int readKeyEchoFrom(Game& game, std::string_view accepted);

// A J/N question: true for j or J, false for n or N; other keys are ignored.
bool readYesNo(Game& game);

// Waits for any key. A key without a character code is taken whole.
void waitForAnyKey(Game& game);

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the program has a terminal it can draw on, asked before anything
// is written to it.
#pragma once

#include <string>

namespace korvane {

// Empty when standard input and standard output are a terminal whose type
// (TERM) can clear the screen and place the cursor; otherwise what is
// missing, as German words that complete a sentence.
std::string missingTerminal();

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
// prnconv --orders: an order sheet for every player who plays himself, read
// from a save and written as a PDF of one page per player.
#pragma once

#include <cstdio>
#include <string>

namespace korvane::prnconv {

// Reads the save saveFile and writes the order sheets to output (empty: the
// default name "Befehlsbogen-Jahr-N.pdf" beside the save; "-": standard
// output). Messages go to errors, in German. The travel times are those of
// the map as a torus where `torus` is set (the option is not saved).
// Returns the exit status: 0 written, 1 a file that could not be read or
// written.
int runOrderSheets(const std::string& saveFile, const std::string& output, std::FILE* errors, bool torus = false);

}  // namespace korvane::prnconv

// SPDX-License-Identifier: GPL-3.0-or-later
// The printed texts that mark the parts of a printout. The game prints them
// from here, and prnconv finds the years, the scoreboards and the closing
// texts of a printer file by the same definitions, so that a text changed
// here is changed for both. Each text stands here once, as one plain literal
// on its own line (no escapes): the shell's tests and the package check read
// them from this file (tests/printed_texts.sh), and a test fails where a copy
// of one stands anywhere else in the sources.
#pragma once

namespace korvane {

// The heading that opens each year's printout in play-by-mail mode, after
// three line ends: YEAR_HEADING_START, the year, YEAR_HEADING_END, a line
// end, YEAR_HEADING_RULE, a line end.
inline constexpr char YEAR_HEADING_START[] = " Jahr: ";
inline constexpr char YEAR_HEADING_END[] = " (KORVANE - eine Strategiespiel-Simulation)";
inline constexpr char YEAR_HEADING_RULE[] = " ===== ";

}  // namespace korvane

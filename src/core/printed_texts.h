// SPDX-License-Identifier: GPL-3.0-or-later
// The printed texts that mark the parts of a printout. The game prints them
// from here, and prnconv finds the years, the scoreboards, the distance
// tables and the closing texts of a printer file by the same definitions, so that a text changed
// here is changed for both. Each text stands here once, as one plain literal
// on its own line (no escapes): the shell's tests and the package check read
// them from this file (tests/printed_texts.sh), and a test fails where a copy
// of one stands anywhere else in the sources.
#pragma once

namespace korvane {

// Each text stays on its line, however long, for the scripts.
// clang-format off

// The heading that opens each year's printout in play-by-mail mode, after
// three line ends: YEAR_HEADING_START, the year, YEAR_HEADING_END, a line
// end, YEAR_HEADING_RULE, a line end.
inline constexpr char YEAR_HEADING_START[] = " Jahr: ";
inline constexpr char YEAR_HEADING_END[] = " (KORVANE - eine Strategiespiel-Simulation)";
inline constexpr char YEAR_HEADING_RULE[] = " ===== ";

// The printed scoreboard, after two line ends: SCOREBOARD_HEADING,
// SCOREBOARD_UNDERLINE and SCOREBOARD_RULE, each a line. Then a block per
// power, closed by SCOREBOARD_RULE: a line per system it holds (a blank, the
// name padded to PRINTED_NAME_WIDTH, SCOREBOARD_SYSTEM_FIELD, the number in
// 2 columns, SCOREBOARD_SHIPYARDS_FIELD, the shipyards in 2,
// SCOREBOARD_SHIPS_FIELD, the ships in 4; "?" in both for Ming and the
// pirates), or for a power without a system a blank, its name and
// SCOREBOARD_NO_BASE.
inline constexpr char SCOREBOARD_HEADING[] = " Anzeigetafel :";
inline constexpr char SCOREBOARD_UNDERLINE[] = " ==============";
inline constexpr char SCOREBOARD_RULE[] = " ------------------------------------------------------------------------------";
inline constexpr char SCOREBOARD_SYSTEM_FIELD[] = ":   System: ";
inline constexpr char SCOREBOARD_SHIPYARDS_FIELD[] = "   Anzahl der Werften: ";
inline constexpr char SCOREBOARD_SHIPS_FIELD[] = "   Anzahl der Raumschiffe: ";
inline constexpr char SCOREBOARD_NO_BASE[] = " besitzt im Augenblick keinen Stuetzpunkt!";

// The printed distance table, after two line ends: DISTANCE_TABLE_HEADING
// and its underline, each a line, then a line per system.
inline constexpr char DISTANCE_TABLE_HEADING[] = " Entfernungstabelle :";

// The opening of the first printed line of both closing texts, which follow
// the last year of a war: CLOSING_TEXT_OPENING, ", 03.08." and the year.
inline constexpr char CLOSING_TEXT_OPENING[] = " Auszug aus der Enzyklopaedie des bekannten Universums";
// clang-format on

}  // namespace korvane

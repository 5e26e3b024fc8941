// SPDX-License-Identifier: GPL-3.0-or-later
// Printer bytes as the game writes them, for tests that make or look for
// parts of a printout: the year heading and printed lines, each line end LF CR.
#pragma once

#include <string>
#include <vector>

#include "core/printed_texts.h"

namespace korvane::test {

inline constexpr const char* PRINTER_LINE_END = "\n\r";

// Printer lines as the game writes them: each followed by LF CR.
inline std::string printedLines(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts) out += text + PRINTER_LINE_END;
    return out;
}

// The heading line of a year without its line end: " Jahr: 10 (...)".
inline std::string yearHeadingLine(long year) {
    return YEAR_HEADING_START + std::to_string(year) + YEAR_HEADING_END;
}

// The year heading as printed: three line ends, the heading line, its rule.
inline std::string printedYearHeading(long year) {
    return std::string("\n\r\n\r\n\r") + yearHeadingLine(year) + PRINTER_LINE_END + YEAR_HEADING_RULE +
           PRINTER_LINE_END;
}

}  // namespace korvane::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The course of a game at a glance: from the printed scoreboards of its
// years, the systems every power holds and the ships in every player's own
// systems, year by year, drawn as two small line charts on one page.
#pragma once

#include <cairo.h>
#include <cstddef>
#include <string>
#include <vector>

#include "prnconv/printout.h"

namespace korvane::prnconv {

// A value a power has no line for in a year's scoreboard.
inline constexpr int NOT_PRINTED = -1;

struct CourseSeries {
    std::string name;          // as printed, in UTF-8, trailing blanks cut
    bool shipsHidden = false;  // Ming and the pirates: their ships are not printed
    // One value per year of CourseOfGame::years; NOT_PRINTED before the power
    // appears and after it is gone, 0 in the first year it is missing.
    std::vector<int> systems;
    std::vector<int> ships;
};

struct CourseOfGame {
    std::vector<int> years;            // ascending, each with its scoreboard
    std::vector<CourseSeries> series;  // in the order of the scoreboard, Ming first
};

// Reads the scoreboards of the given pages that belong to the last game among them.
CourseOfGame readCourseOfGame(const Printout& printout, const PageList& pages);

// Draws the chart page below its running head: the heading "Spielverlauf",
// the systems held and the ships in own systems, each with its legend.
void drawCourseOfGame(cairo_t* cr, const CourseOfGame& course);

}  // namespace korvane::prnconv

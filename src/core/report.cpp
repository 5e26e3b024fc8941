// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report.h"

#include <cstdarg>

#include "core/input.h"
#include "core/years.h"

namespace korvane {

// Frames a report: the constructor clears the screen and opens the frame, the caller adds its
// lines, and waitForKey closes with a prompt. Screen text goes out in every mode, while printing()
// decides whether the printer gets a copy.
void printYearHeader(Game& game) {
    game.console.print("\n                                     Jahr %d\n", shownYear(game.state.year));
}

ReportScreen::ReportScreen(Game& game, ReportFrame frame) : game_(game), frame_(frame) {
    game_.console.clearScreen();
    if (frame_ == ReportFrame::YearReport) printYearHeader(game_);
    if (printing()) {
        printerNewLine(game_);
        printerNewLine(game_);
    }
}

bool ReportScreen::printing() const {
    return frame_ != ReportFrame::ScreenOnly && game_.state.options.printMode != 0;
}

void ReportScreen::screen(const char* format, ...) {
    va_list args;
    va_start(args, format);
    game_.console.vprint(format, args);
    va_end(args);
}

// The report stands whole with its prompt before its printout ends, so that
// what the printer notices say comes below it: a stuck printer, and a lost
// printout where the screen has room, which the report's own key answers;
// otherwise the loss comes after that key, on a screen of its own, so that
// it never pushes the report away.
void ReportScreen::waitForKey(const char* prompt) {
    game_.console.printText(prompt);
    endPrintout(game_);
    game_.printerNotices.sayLossBelow();
    waitForAnyKey(game_);
    game_.printerNotices.sayLossAndWait();
}

void ReportScreen::waitForKey(const char* prompt, std::string_view accepted) {
    game_.console.printText(prompt);
    endPrintout(game_);
    game_.printerNotices.sayLossBelow();
    readKeyFrom(game_, accepted);
    game_.printerNotices.sayLossAndWait();
}

}  // namespace korvane

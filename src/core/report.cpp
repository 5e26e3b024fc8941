#include "core/report.h"

#include <cstdarg>

#include "core/input.h"

namespace korvane {

void printYearHeader(Game& game) {
    game.console.print("\n                                     Jahr %d\n", game.state.year);
}

ReportScreen::ReportScreen(Game& game) : game_(game) {
    game_.console.clearScreen();
    printYearHeader(game_);
    if (game_.state.options.printMode != 0) {
        printerNewLine(game_);
        printerNewLine(game_);
    }
}

void ReportScreen::screen(const char* format, ...) {
    va_list args;
    va_start(args, format);
    game_.console.vprint(format, args);
    va_end(args);
}

void ReportScreen::waitForKey(const char* prompt) {
    game_.printer.flush();
    game_.console.printText(prompt);
    waitForAnyKey(game_);
}

}  // namespace korvane

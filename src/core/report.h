// SPDX-License-Identifier: GPL-3.0-or-later
// The frame that the reports and screens of the game share: a cleared screen
// with its heading, the lines, the printer copy in play-by-mail mode and the
// key prompt.
#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>

#include "core/game.h"
#include "core/printer_helpers.h"
#include "core/years.h"

namespace korvane {

// The prompt under a report.
inline constexpr const char* KEY_PROMPT = "\n\n\n Bitte eine Taste drücken : \n";

// Writes the year header "\n" + 37 blanks + "Jahr %d\n".
void printYearHeader(Game& game);

// A piece of a printer line: a text or a name, or a game number. Game
// numbers are 16-bit words; a wider number is refused at compile time rather
// than cut silently: the caller narrows it where it knows the value fits, or
// prints it with printerLong.
template <typename Piece>
concept PrinterPiece =
    std::convertible_to<const Piece&, const char*> || std::same_as<Piece, int16_t> || std::same_as<Piece, PrintedYear>;

// What the frame writes before the report's own lines.
enum class ReportFrame {
    // A report of the year: the year header on the screen; in play-by-mail
    // mode two line ends on the printer.
    YearReport,
    // A report with a heading line of its own (the strike, the closing
    // texts): no year header; in play-by-mail mode two line ends.
    OwnHeading,
    // A screen with a heading of its own that is never printed (the load and
    // save screens, the converter).
    ScreenOnly,
};

class ReportScreen {
public:
    // Clears the screen and opens the frame.
    explicit ReportScreen(Game& game, ReportFrame frame = ReportFrame::YearReport);

    // One piece of screen text (printf-style, UTF-8 with its umlauts).
    void screen(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // One printer line in play-by-mail mode: texts and names through
    // printerText, numbers through printerNumber, then a line end. Nothing at
    // all while play-by-mail mode is off or on a screen that is never printed.
    template <PrinterPiece... Pieces>
    void printer(const Pieces&... pieces) {
        if (!printing()) return;
        (send(pieces), ...);
        printerNewLine(game_);
    }
    // The same pieces without the line end, for a line that grows piece by piece.
    template <PrinterPiece... Pieces>
    void printerPart(const Pieces&... pieces) {
        if (!printing()) return;
        (send(pieces), ...);
    }
    // True when this report goes to the printer too.
    bool printing() const;

    // The prompt, then any key. The printer copy is complete at this point.
    void waitForKey(const char* prompt = KEY_PROMPT);
    // The prompt, then keys until one of the accepted ones comes.
    void waitForKey(const char* prompt, std::string_view accepted);

    Game& game() { return game_; }

private:
    void send(const char* text) { printerText(game_, text); }
    void send(int16_t number) { printerNumber(game_, number); }
    void send(PrintedYear year) { printerLong(game_, shownYear(year.year)); }

    Game& game_;
    ReportFrame frame_;
};

}  // namespace korvane

// The frame that most reports of the year share: a cleared screen with the
// year header, the report's lines, the printer copy in play-by-mail mode and
// the key prompt.
#pragma once

#include <concepts>
#include <cstdint>

#include "core/game.h"
#include "core/printer_helpers.h"

namespace korvane {

// The prompt under a report.
inline constexpr const char* KEY_PROMPT = "\n\n\n Bitte eine Taste drücken : \n";

// Writes the year header "\n" + 37 blanks + "Jahr %d\n".
void printYearHeader(Game& game);

class ReportScreen {
public:
    // Clears the screen and writes the year header; in play-by-mail mode
    // sends the two line ends that separate the report from the last one.
    explicit ReportScreen(Game& game);

    // One piece of screen text (printf-style, UTF-8 with its umlauts).
    void screen(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // One printer line in play-by-mail mode: texts and names through
    // printerText, numbers through printerNumber (game numbers are 16-bit), then a line end. Nothing
    // at all while play-by-mail mode is off.
    template <typename... Pieces>
    void printer(const Pieces&... pieces) {
        if (game_.state.options.printMode == 0) return;
        (send(pieces), ...);
        printerNewLine(game_);
    }

    // The prompt, then any key. The printer copy is complete at this point.
    void waitForKey(const char* prompt = KEY_PROMPT);

    Game& game() { return game_; }

private:
    void send(const char* text) { printerText(game_, text); }
    template <std::integral Number>
    void send(Number number) {
        printerNumber(game_, static_cast<int16_t>(number));
    }

    Game& game_;
};

}  // namespace korvane

// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/title.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/game.h"
#include "core/input.h"

namespace korvane {
namespace {

// One line of the title block as the program keeps it: every character code
// raised by the line's own constant, so that the title cannot be read or
// changed in the program file as plain text.
template <size_t N>
struct EncodedLine {
    std::array<uint8_t, N - 1> codes{};
    uint8_t offset = 0;
};

template <size_t N>
consteval EncodedLine<N> encode(const char (&text)[N], uint8_t offset) {
    EncodedLine<N> line;
    line.offset = offset;
    for (size_t i = 0; i + 1 < N; ++i) line.codes[i] = static_cast<uint8_t>(static_cast<uint8_t>(text[i]) + offset);
    return line;
}

constexpr auto kName = encode("                              K O R V A N E", 17);
constexpr auto kRule = encode("                             ===============", 41);
constexpr auto kSubtitle = encode("                       Eine Strategiespiel-Simulation", 29);
// The version number is the build's own (KORVANE_VERSION, from the project).
constexpr auto kVersion = encode("                              Version " KORVANE_VERSION, 53);

template <size_t N>
void writeDecoded(Game& game, const EncodedLine<N>& line) {
    for (uint8_t code : line.codes) game.console.putChar(static_cast<uint8_t>(code - line.offset));
}

}  // namespace

void showTitleScreen(Game& game) {
    Console& console = game.console;
    console.printText("\n\n\n");
    writeDecoded(game, kName);
    console.printText("\n");
    writeDecoded(game, kRule);
    console.printText("\n\n");
    writeDecoded(game, kSubtitle);
    console.printText("\n\n");
    writeDecoded(game, kVersion);
    console.printText("\n\n\n\n");
    console.printText("\n Bitte Taste W drücken.\n\n");
    readKeyFrom(game, "wW");
}

}  // namespace korvane

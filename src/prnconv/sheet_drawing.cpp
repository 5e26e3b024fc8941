// SPDX-License-Identifier: GPL-3.0-or-later
#include "prnconv/sheet_drawing.h"

#include <cstring>

#include "core/cp437.h"
#include "core/star_grid.h"
#include "prnconv/pdf_document.h"

namespace korvane::prnconv {

// Small helpers for drawing text with cairo and for reading players' names and systems out of the
// game state; the font chosen by setType stays in the context for later show calls.
void setType(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, PRINTOUT_FONT, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

void show(cairo_t* cr, double x, double baseline, const std::string& utf8) {
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, utf8.c_str());
}

std::string storedName(const GameState& state, PlayerId slot) {
    const char* name = state.playerNames[static_cast<std::size_t>(slot)].data();
    // A name that fills all NAME_SIZE bytes has no zero byte, so the length is bounded here.
    return std::string(name, strnlen(name, NAME_SIZE));
}

std::string nameOf(const GameState& state, PlayerId slot) { return cp437ToUtf8(storedName(state, slot)); }

std::vector<int16_t> systemsOf(const GameState& state, PlayerId player) {
    std::vector<int16_t> own;
    // Systems are numbered from 1 and lastSystem is included.
    for (int16_t n = 1; n <= lastSystem(state); ++n) {
        if (systemAt(state, n).owner == player) own.push_back(n);
    }
    return own;
}

}  // namespace korvane::prnconv

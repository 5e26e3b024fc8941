// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of prnconv's order sheets: any bytes as KORVANE2.DTA. A save
// that the game's loader takes, in this byte order or the other one, gives
// every player who plays himself his sheet, drawn whole without a fault of
// cairo, under a year the game can show.
#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdint>
#include <string>

#include "admin/save_fields.h"
#include "admin/save_file.h"
#include "core/game.h"
#include "core/offline_services.h"
#include "fuzz/fuzz_support.h"
#include "prnconv/order_sheet_page.h"
#include "prnconv/pdf_document.h"
#include "support/memory_files.h"

namespace korvane::fuzz {
namespace {

cairo_status_t discard(void* /*closure*/, const unsigned char* /*data*/, unsigned int /*length*/) {
    return CAIRO_STATUS_SUCCESS;
}

// The sheets of every player who plays himself, as --orders draws them;
// where nobody does (which --orders refuses), of every player still in the
// game, so that the drawing of every save the loader takes is tried.
void drawSheets(const Game& game) {
    const GameState& state = game.state;
    bool anyPerson = false;
    for (int16_t slot = FIRST_PLAYER; slot <= LAST_PLAYER; ++slot) {
        anyPerson = anyPerson || state.playerStatus[static_cast<std::size_t>(slot)] == STATUS_PERSON;
    }
    const int32_t year = prnconv::orderSheetYear(state);
    if (year < 0 || year > 65535) broken("an order sheet's year the game cannot show");
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(discard, nullptr, prnconv::A4_WIDTH, prnconv::A4_HEIGHT);
    cairo_t* cr = cairo_create(surface);
    for (int16_t slot = FIRST_PLAYER; slot <= LAST_PLAYER; ++slot) {
        const PlayerStatus status = state.playerStatus[static_cast<std::size_t>(slot)];
        if (status != STATUS_PERSON && (anyPerson || status == STATUS_ABSENT)) continue;
        prnconv::drawOrderSheet(cr, game, slot);
        cairo_show_page(cr);
    }
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) broken("cairo failed to draw an order sheet");
}

}  // namespace
}  // namespace korvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korvane;
    MessageConsole console;
    NoPrinter printer;
    NoChance chance;
    test::MemoryFiles files;
    files.files[SAVE_FILE_NAME] = std::string(reinterpret_cast<const char*>(data), size);
    Game game(console, printer, chance, files);
    if (readSaveFile(game, SAVE_FILE_NAME) >= 0) {
        fuzz::drawSheets(game);
        return 0;
    }
    // The save of a machine of the other byte order, which --orders names.
    Game other(console, printer, chance, files);
    if (readSaveFileUnchecked(other, SAVE_FILE_NAME) < 0) return 0;
    swapSaveData(other.state);
    if (savedFieldsValid(other.state)) fuzz::drawSheets(other);
    return 0;
}

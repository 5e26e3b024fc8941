// SPDX-License-Identifier: GPL-3.0-or-later
#include "prnconv/order_sheets.h"

#include <cstdint>

#include "admin/save_fields.h"
#include "admin/save_file.h"
#include "core/console.h"
#include "core/game.h"
#include "core/offline_services.h"
#include "platform/posix_files.h"
#include "prnconv/conversion.h"
#include "prnconv/order_sheet_page.h"
#include "prnconv/output_file.h"
#include "prnconv/pdf_document.h"
#include "prnconv/system_error.h"

namespace korvane::prnconv {

namespace {

// A loader with its own screen.
struct Loader {
    MessageConsole console;
    NoPrinter printer;
    NoChance chance;
    PosixFiles files;
    Game game{console, printer, chance, files};
};

// Every line the load wrote on its screen, as "prnconv: <line>".
void reportScreen(const Console& console, std::FILE* errors) {
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        std::string line = console.screen().rowText(row);
        const auto first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        std::fprintf(errors, "prnconv: %s\n", shownName(line.substr(first)).c_str());
    }
}

// True when the whole file makes a valid game once its words are swapped:
// a save written on a machine of the other byte order.
bool validInOtherByteOrder(const std::string& saveFile) {
    Loader other;
    if (readSaveFileUnchecked(other.game, saveFile.c_str()) < 0) return false;
    swapSaveData(other.game.state);
    return savedFieldsValid(other.game.state);
}

std::string besideTheSave(const std::string& saveFile, const std::string& name) {
    const auto slash = saveFile.rfind('/');
    return slash == std::string::npos ? name : saveFile.substr(0, slash + 1) + name;
}

}  // namespace

int runOrderSheets(const std::string& saveFile, const std::string& output, std::FILE* errors) {
    if (!output.empty() && reportRefusedOutput(output, saveFile, errors)) return 1;
    if (reportPdfToTerminal(output, errors)) return 2;
    if (reportMissingFont(errors)) return 1;

    // The game's own loader judges the file and words its messages.
    Loader loader;
    if (readSaveFile(loader.game, saveFile.c_str()) < 0) {
        reportScreen(loader.console, errors);
        if (validInOtherByteOrder(saveFile)) {
            std::fprintf(errors,
                         "prnconv: Der Spielstand stammt wohl von einem Rechner der anderen Byte-Reihenfolge; "
                         "dtaconv wandelt ihn für diesen Rechner um.\n");
        }
        return 1;
    }
    const GameState& state = loader.game.state;
    int players = 0;
    for (PlayerId slot = FIRST_PLAYER; slot <= LAST_PLAYER; ++slot) {
        if (state.playerStatus[static_cast<std::size_t>(slot)] == STATUS_PERSON) ++players;
    }
    if (players == 0) {
        std::fprintf(errors,
                     "prnconv: %s: Im Spielstand zieht kein Spieler selbst; alle spielt der Computer, "
                     "es gibt keinen Befehlsbogen.\n",
                     shownName(saveFile).c_str());
        return 1;
    }

    const int16_t year = orderSheetYear(state);
    std::string target = output;
    if (target.empty()) {
        target = besideTheSave(saveFile, "Befehlsbogen-Jahr-" + std::to_string(year) + ".pdf");
        if (reportRefusedOutput(target, saveFile, errors)) return 1;
    }

    OutputFile file(target);
    bool written = file.ok();
    if (written) {
        PdfDocument document(file, "KORVANE Befehlsbogen Jahr " + std::to_string(year));
        int drawn = 0;
        for (PlayerId slot = FIRST_PLAYER; slot <= LAST_PLAYER; ++slot) {
            if (state.playerStatus[static_cast<std::size_t>(slot)] != STATUS_PERSON) continue;
            if (drawn++ > 0) document.showPage();
            cairo_save(document.context());
            drawOrderSheetPage(document.context(), state, slot);
            cairo_restore(document.context());
        }
        written = document.finish();
    }
    if (written) written = file.commit();
    if (!written) {
        reportUnwritten(file, errors);
        return 1;
    }
    return 0;
}

}  // namespace korvane::prnconv

// SPDX-License-Identifier: GPL-3.0-or-later
#include "prnconv/order_sheets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "admin/save_fields.h"
#include "admin/save_file.h"
#include "core/console.h"
#include "core/cp437.h"
#include "core/game.h"
#include "core/offline_services.h"
#include "core/paths.h"
#include "platform/posix_files.h"
#include "prnconv/conversion.h"
#include "prnconv/order_sheet_page.h"
#include "prnconv/output_file.h"
#include "prnconv/pdf_document.h"
#include "prnconv/system_error.h"

namespace korvane::prnconv {

namespace {

// The loader's console keeps the bytes it was given, so that its messages
// can be passed on with the file's name as the user typed it.
class RecordingConsole : public MessageConsole {
public:
    std::string bytes;

protected:
    void written(uint8_t byte) override { bytes.push_back(static_cast<char>(byte)); }
};

// A loader with its own screen.
struct Loader {
    RecordingConsole console;
    NoPrinter printer;
    NoChance chance;
    PosixFiles files;
    Game game{console, printer, chance, files};
};

// Why the file cannot be opened for reading, empty when it can. Asked
// without waiting, as the loader opens it: a pipe under the name would wait
// for a writer.
std::string whyUnreadable(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return systemErrorText(errno);
    struct stat opened {};
    const bool known = ::fstat(fd, &opened) == 0;
    ::close(fd);
    if (known && S_ISDIR(opened.st_mode)) return systemErrorText(EISDIR);
    if (known && !S_ISREG(opened.st_mode)) return "Das ist keine gewöhnliche Datei";
    return "";
}

// Every message line the load wrote, as "prnconv: <line>": the file's name
// shown safely as the other messages show it, the game's text after it, and
// for a file that cannot be opened the reason.
void reportLoad(const std::string& written, const std::string& saveFile, std::FILE* errors) {
    const std::string named = " " + saveFile + " - ";
    std::size_t start = 0;
    while (start < written.size()) {
        std::size_t end = written.find('\n', start);
        if (end == std::string::npos) end = written.size();
        const std::string line = written.substr(start, end - start);
        start = end + 1;
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        if (line.rfind(named, 0) != 0) {
            std::fprintf(errors, "prnconv: %s\n", shownName(cp437ToUtf8(line.substr(line.find_first_not_of(' ')))).c_str());
            continue;
        }
        const std::string message = cp437ToUtf8(line.substr(named.size()));
        const std::string reason = message == OPEN_FAILED_MESSAGE ? whyUnreadable(saveFile) : "";
        std::fprintf(errors, "prnconv: %s - %s%s%s\n", shownName(saveFile).c_str(), message.c_str(),
                     reason.empty() ? "" : " ", reason.empty() ? "" : (reason + ".").c_str());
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

}  // namespace

int runOrderSheets(const std::string& saveFile, const std::string& output, std::FILE* errors, bool torus) {
    if (!output.empty() && reportRefusedOutput(output, saveFile, errors)) return 1;
    if (reportPdfToTerminal(output, errors)) return 2;
    if (reportMissingFont(errors)) return 1;

    // The game's own loader judges the file and words its messages.
    Loader loader;
    if (readSaveFile(loader.game, saveFile.c_str()) < 0) {
        reportLoad(loader.console.bytes, saveFile, errors);
        if (validInOtherByteOrder(saveFile)) {
            std::fprintf(errors,
                         "prnconv: Der Spielstand stammt wohl von einem Rechner der anderen Byte-Reihenfolge; "
                         "dtaconv wandelt ihn für diesen Rechner um.\n");
        }
        return 1;
    }
    // The torus is an option of the game master's, not part of the save.
    loader.game.state.options.torusMap = torus ? 1 : 0;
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

    // The year as the game shows it: 0 to 65535, never negative.
    const int32_t year = orderSheetYear(state);
    std::string target = output;
    if (target.empty()) {
        target = besideOf(saveFile, "Befehlsbogen-Jahr-" + std::to_string(year) + ".pdf");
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
            drawOrderSheet(document.context(), loader.game, slot);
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

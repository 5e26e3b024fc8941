// SPDX-License-Identifier: GPL-3.0-or-later
#include "prnconv/conversion.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "admin/save_file.h"
#include "core/paths.h"
#include "platform/write_place.h"
#include "prnconv/output_file.h"
#include "prnconv/pdf_document.h"
#include "prnconv/printout.h"
#include "prnconv/printout_pdf.h"
#include "prnconv/system_error.h"

namespace korvane::prnconv {

namespace {

// Inode numbers are unique only within one device, so both have to match. Two names of one file,
// such as hard links, then compare equal.
bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The text of the chosen pages, written in pieces so that a big file never
// stands twice in memory, and many small pages not in a write each.
bool writeText(const Printout& printout, const PageList& pages, OutputFile& output) {
    // A character of code page 437 takes at most three bytes in UTF-8. The buffer holds less than
    // PIECE before each append, so it stays below PIECE + 3 * PIECE and the reserve of 4 * PIECE
    // is enough without growing. Cutting the bytes anywhere is harmless, as each one is a
    // character of its own.
    constexpr std::size_t PIECE = 1 << 16;
    std::string buffer;
    buffer.reserve(4 * PIECE);
    for (const uint32_t index : pages) {
        const PrintedPage& page = printout.pages()[index];
        const std::string_view bytes = std::string_view(printout.bytes()).substr(page.begin, page.end - page.begin);
        for (std::size_t start = 0; start < bytes.size(); start += PIECE) {
            appendUtf8Text(buffer, bytes.substr(start, PIECE));
            if (buffer.size() >= PIECE) {
                if (!output.write(buffer)) return false;
                buffer.clear();
            }
        }
    }
    // What is left here is smaller than PIECE. With no pages, or only empty ones, nothing is
    // written and that counts as success.
    return buffer.empty() || output.write(buffer);
}

// True when the page belongs to the printout of a year from its heading on,
// not to a star map, a table or a closing text printed between years.
bool cutInAYear(const Printout& printout, std::size_t index) {
    while (index > 0 && printout.pages()[index].continued) --index;
    // The loop has stopped at the page that began the printout, or at the first page of all; only
    // that page can carry the heading, so it answers for the pages that continue it.
    return printout.pages()[index].heading;
}

// The words fit after "das letzte Spiel darin hat" in the message about a missing year. There must
// be a last game: the caller asks games() first.
std::string lastGameYears(const Printout& printout) {
    const int first = printout.firstYearOfLastGame();
    const int last = printout.lastYearOfLastGame();
    if (first == last) return "nur das Jahr " + std::to_string(first);
    return "die Jahre " + std::to_string(first) + " bis " + std::to_string(last);
}

}  // namespace

// The dot is looked for in the last part of the path only, so "out.d/KORVANE" becomes
// "out.d/KORVANE.pdf" and the folder's dot is left alone. Only the last extension goes: "a.b.prn"
// gives "a.b.pdf", and ".prn" gives ".prn.pdf".
std::string defaultPdfName(const std::string& input) {
    const std::string base = nameOf(input);
    const auto dot = base.rfind('.');
    const std::string directory = input.substr(0, input.size() - base.size());
    // A leading dot names a hidden file, not an extension.
    if (dot == std::string::npos || dot == 0) return input + ".pdf";
    return directory + base.substr(0, dot) + ".pdf";
}

// Judges in two passes: first by name, which also catches a game file that does not exist yet,
// then by device and inode, which catches an existing file under another name. The reasons come
// without a full stop, since reportRefusedOutput adds it.
std::string refusedOutput(const std::string& target, const std::string& input) {
    const bool standardOutput = target == "-";
    // The file written is the one the target's links end at: it is judged,
    // not the link.
    const std::string path = writtenPath(target);
    for (const std::string& name : {target, path}) {
        const std::string base = nameOf(name);
        // Case is ignored, as on some file systems the name in other letters opens the same file.
        // For standard output "-" is no file name, so only the second pass counts.
        if (!standardOutput &&
            (strcasecmp(base.c_str(), PRINTER_FILE_NAME) == 0 || strcasecmp(base.c_str(), SAVE_FILE_NAME) == 0)) {
            return "Das ist der Name einer Datei des Spiels; prnconv schreibt nicht darüber";
        }
    }
    // Neither the file replaced nor the file standard output or /dev/stdout
    // write into may be the input or a file of the game, under any name.
    struct stat targetStatus {};
    // Only a regular file behind standard output can be compared with the input and the game's
    // files; a terminal or a pipe is let through.
    if (standardOutput) {
        if (::fstat(STDOUT_FILENO, &targetStatus) != 0 || !S_ISREG(targetStatus.st_mode)) return "";
    } else if (path.empty() || ::stat(path.c_str(), &targetStatus) != 0) {
        // No file is found there that could be replaced, and the name itself has passed the first
        // pass.
        return "";
    }
    struct stat other {};
    // An input that cannot be looked at is no reason to refuse the output; readPrinterFile reports
    // it later.
    if (input != "-" && ::stat(input.c_str(), &other) == 0 && sameFile(targetStatus, other)) {
        return "Das ist die Eingabedatei selbst; prnconv schreibt nicht darüber";
    }
    // The game's files are looked for beside the target and in the current folder. A hard link
    // "out.txt" to the save file passes the first pass but has the save file's inode and is
    // refused here.
    for (const std::string& directory : {standardOutput ? std::string(".") : directoryOf(path), std::string(".")}) {
        for (const char* name : {PRINTER_FILE_NAME, SAVE_FILE_NAME}) {
            const std::string gameFile = directory + "/" + name;
            if (::stat(gameFile.c_str(), &other) == 0 && sameFile(targetStatus, other)) {
                return std::string("Das ist ") + name + " unter einem anderen Namen; prnconv schreibt nicht darüber";
            }
        }
    }
    return "";
}

// True means that the run has to stop, so callers can return straight from the check.
bool reportRefusedOutput(const std::string& output, const std::string& input, std::FILE* errors) {
    const std::string refusal = refusedOutput(output, input);
    if (refusal.empty()) return false;
    std::fprintf(errors, "prnconv: %s: %s.\n", output == "-" ? "Standardausgabe" : shownName(output).c_str(),
                 refusal.c_str());
    return true;
}

// The terminal is asked about only for "-"; a named output is never refused here.
bool reportPdfToTerminal(const std::string& output, std::FILE* errors) {
    if (output != "-" || !::isatty(STDOUT_FILENO)) return false;
    std::fprintf(errors, "prnconv: Ein PDF gehört nicht auf das Terminal; bitte mit -o eine Datei nennen.\n");
    return true;
}

// Asked before the input is read and the output opened, so a missing font costs no work and leaves
// an existing file as it was.
bool reportMissingFont(std::FILE* errors) {
    if (printoutFontInstalled()) return false;
    std::fprintf(errors,
                 "prnconv: Die Schrift \"%s\" ist nicht installiert (Debian-Paket fonts-dejavu-core); "
                 "ohne sie entsteht kein PDF.\n",
                 PRINTOUT_FONT);
    return true;
}

// An output that is still ok() although the run failed means that making the PDF went wrong, not
// the writing; otherwise the file's own error is told.
void reportUnwritten(const OutputFile& file, std::FILE* errors) {
    const std::string shownOutput = file.toStandardOutput() ? "Die Standardausgabe" : shownName(file.target());
    const std::string why = file.ok() ? "Das PDF konnte nicht erzeugt werden" : file.error();
    std::fprintf(errors, "prnconv: %s kann nicht geschrieben werden: %s.\n", shownOutput.c_str(), why.c_str());
}

namespace {

// A pipe that another user put under the name would keep prnconv waiting
// for his writer: refused by the rule for links, as the output refuses such
// a pipe. The user's own pipe, and one of the folder's owner, are read.
bool pipeOfAnotherUser(const std::string& name) {
    struct stat named {};
    struct stat folder {};
    // stat looks without opening, so it cannot wait for a writer as open would. A name that does
    // not exist passes, and the open that follows reports why.
    if (::stat(name.c_str(), &named) != 0 || !S_ISFIFO(named.st_mode)) return false;
    // When the folder cannot be examined its owner is unknown, and the pipe counts as foreign.
    return ::stat(directoryOf(name).c_str(), &folder) != 0 || !linkMayBeFollowed(named.st_uid, folder.st_uid);
}

}  // namespace

// The bytes are appended to what the string holds, so it should come in empty. After a false they
// may hold a part of the file and are not to be used. Standard input is never closed here, while a
// file opened here is closed on every way out.
bool readPrinterFile(const std::string& name, std::string& bytes, std::string& reason) {
    const bool standardInput = name == "-";
    if (!standardInput && pipeOfAnotherUser(name)) {
        reason = "Die Pipe gehört einem anderen Benutzer";
        return false;
    }
    // O_NOCTTY keeps a terminal device named as input from becoming the controlling terminal of
    // the process.
    const int fd = standardInput ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        reason = systemErrorText(errno);
        return false;
    }
    const char* tooLarge = "Sie ist größer als eine Druckdatei je wird (1 GiB)";
    struct stat status {};
    // The open descriptor is asked, not the name, so what is checked is the very file that is
    // read. If fstat fails, reading goes on and the limit in the loop still holds.
    if (::fstat(fd, &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            if (!standardInput) ::close(fd);
            reason = systemErrorText(EISDIR);
            return false;
        }
        // Told by its size alone, before memory is taken for it: a file
        // with a hole of a terabyte has that size without its disk space.
        if (S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) > MAX_PRINTOUT_BYTES) {
            if (!standardInput) ::close(fd);
            reason = tooLarge;
            return false;
        }
        // Only a hint against repeated growth: the loop reads to the end whatever the size said,
        // so a file that grows meanwhile is read as well.
        if (S_ISREG(status.st_mode) && status.st_size > 0) bytes.reserve(static_cast<std::size_t>(status.st_size));
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A signal came before any byte was read; nothing is lost and the read is repeated.
            if (errno == EINTR) continue;
            // The text is taken before close, which may change errno.
            reason = systemErrorText(errno);
            if (!standardInput) ::close(fd);
            return false;
        }
        const std::size_t count = static_cast<std::size_t>(got);
        // This limit covers pipes, devices and files that grow, whose size tells nothing
        // beforehand. Exactly MAX_PRINTOUT_BYTES is still accepted.
        if (bytes.size() + count > MAX_PRINTOUT_BYTES) {
            if (!standardInput) ::close(fd);
            reason = tooLarge;
            return false;
        }
        bytes.append(buffer, count);
        if (std::memchr(buffer, '\0', count) != nullptr) break;
    }
    if (!standardInput) ::close(fd);
    return true;
}

// The order matters: checks of the output come before the input is read, and the output is opened
// only once there is something to convert. Every refusal before that leaves an existing target
// untouched. A warning about a cut-off file does not change the status 0.
int runPrintoutConversion(const PrintoutRequest& request, std::FILE* errors) {
    const std::string& input = request.input;
    const std::string shownInput = input == "-" ? "Standardeingabe" : shownName(input);
    std::string output = request.output;
    // Text goes to standard output by default, and so does a PDF made from standard input, which
    // has no name to derive one from. Only a PDF of a named file gets a default name.
    if (output.empty()) output = request.text || input == "-" ? "-" : defaultPdfName(input);
    if (!request.text && reportPdfToTerminal(output, errors)) return 2;
    if (reportRefusedOutput(output, input, errors)) return 1;
    if (!request.text && reportMissingFont(errors)) return 1;

    std::string bytes;
    std::string reason;
    if (!readPrinterFile(input, bytes, reason)) {
        std::fprintf(errors, "prnconv: %s kann nicht gelesen werden: %s.\n", shownInput.c_str(), reason.c_str());
        return 1;
    }
    if (bytes.empty()) {
        std::fprintf(errors, "prnconv: %s ist leer: darin steht kein Ausdruck des Spiels.\n", shownInput.c_str());
        return 1;
    }
    if (looksBinary(bytes)) {
        std::fprintf(errors, "prnconv: %s ist keine Druckdatei des Spiels: die Datei enthält Binärdaten.\n",
                     shownInput.c_str());
        return 1;
    }

    // The bytes move into the printout, so everything that examines the raw bytes has to stand
    // above this line.
    const Printout printout(std::move(bytes));
    PageList pages;
    if (request.year >= 0) {
        pages = printout.pagesOfYear(request.year);
        if (pages.empty()) {
            // Without a game there are no first and last year to name, so this case must be split
            // off before lastGameYears is called.
            if (printout.games() == 0) {
                std::fprintf(errors, "prnconv: %s enthält kein Jahr %d: darin steht keine Jahresüberschrift.\n",
                             shownInput.c_str(), request.year);
            } else {
                std::fprintf(errors, "prnconv: %s enthält kein Jahr %d: das letzte Spiel darin hat %s.\n",
                             shownInput.c_str(), request.year, lastGameYears(printout).c_str());
            }
            return 1;
        }
    } else {
        pages = printout.allPages();
    }
    if (!request.text && pdfPageCount(printout, pages, false) == 0) {
        std::fprintf(errors, "prnconv: %s enthält nichts, was gedruckt würde.\n", shownInput.c_str());
        return 1;
    }

    // The file was cut off: what it holds is converted, with a warning.
    if (printout.endsMidway()) {
        // The cut is in the last page that is not blank; blank pages after it do not count. If all
        // are blank, this stays at the first page.
        std::size_t last = 0;
        for (std::size_t i = 0; i < printout.pages().size(); ++i) {
            if (!printout.pages()[i].blank) last = i;
        }
        bool included = false;
        // The warning is given only when the cut page is among those converted: with year 3 asked
        // for and the file ending in year 7, nothing is missing from the output.
        for (const std::size_t index : pages) included = included || index == last;
        if (included && cutInAYear(printout, last)) {
            std::fprintf(errors,
                         "prnconv: Warnung: %s endet mitten im Jahr %d; umgewandelt wird, was bis dahin "
                         "gedruckt ist.\n",
                         shownInput.c_str(), printout.pages()[last].year);
        } else if (included) {
            std::fprintf(errors,
                         "prnconv: Warnung: %s endet mitten in einer Seite; umgewandelt wird, was bis dahin "
                         "gedruckt ist.\n",
                         shownInput.c_str());
        }
    }

    OutputFile file(output);
    bool written = file.ok();
    if (written) {
        if (request.text) {
            written = writeText(printout, pages, file);
        } else {
            written = writePrintoutPdf(printout, pages, request.year < 0, file);
        }
    }
    // An output that was not written whole is never committed, and a commit that fails counts as
    // not written.
    if (written) written = file.commit();
    if (!written) {
        reportUnwritten(file, errors);
        return 1;
    }
    return 0;
}

}  // namespace korvane::prnconv

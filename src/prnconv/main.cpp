// SPDX-License-Identifier: GPL-3.0-or-later
// prnconv: the game's printer file as PDF or plain text, and order sheets from a save.
#include <getopt.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/file_names.h"
#include "prnconv/conversion.h"
#include "prnconv/order_sheets.h"
#include "prnconv/output_file.h"
#include "prnconv/system_error.h"

namespace {

// Turns the command line into one request and hands it to the printout conversion or to the order
// sheets, whose result becomes the exit status. The options are gathered first, in any order, and
// checked against each other only once getopt_long has reached the end, so --torus may stand
// before --orders. A wrong call leaves through usageError before either runner starts; --help and
// --version answer from inside the option loop.
constexpr const char* USAGE =
    "Aufruf: prnconv [--year N] [-o DATEI] [DRUCKDATEI]\n"
    "        prnconv --text [--year N] [-o DATEI] [DRUCKDATEI]\n"
    "        prnconv --orders [--torus] [-o DATEI] [SPIELSTAND]\n";

constexpr const char* HELP =
    "Wandelt die Druckdatei des Spiels KORVANE (KORVANE.PRN) in ein PDF oder in\n"
    "einfachen Text, wie man ihn heute verschickt.\n"
    "\n"
    "  prnconv [--year N] [-o DATEI] [DRUCKDATEI]\n"
    "      schreibt ein PDF: A4, jede Druckseite eine Seite, mit Jahr und\n"
    "      Seitenzahl im Kopf; für mehr als ein Jahr mit dem Spielverlauf am\n"
    "      Ende. Vorgabe: DRUCKDATEI KORVANE.PRN, DATEI der Name der Druckdatei\n"
    "      mit .pdf statt ihrer Endung (KORVANE.pdf).\n"
    "  prnconv --text [--year N] [-o DATEI] [DRUCKDATEI]\n"
    "      schreibt UTF-8-Text mit LF als Zeilenende, einen Seitenvorschub\n"
    "      zwischen den Seiten, auf die Standardausgabe, wenn -o fehlt.\n"
    "  prnconv --orders [--torus] [-o DATEI] [SPIELSTAND]\n"
    "      schreibt ein PDF mit einem Befehlsbogen für jeden Spieler, der selbst\n"
    "      zieht, mit den Reisezeiten von seinen Systemen. Vorgabe: SPIELSTAND\n"
    "      KORVANE2.DTA, DATEI Befehlsbogen-Jahr-N.pdf neben dem Spielstand, N\n"
    "      das Jahr der kommenden Züge.\n"
    "\n"
    "Optionen:\n"
    "      --year N       nur die Seiten des Jahres N (des letzten Spiels der Datei)\n"
    "  -o, --output DATEI in DATEI schreiben; - ist die Standardausgabe\n"
    "      --text         Text statt PDF\n"
    "      --orders       Befehlsbögen aus dem Spielstand\n"
    "      --torus        Reisezeiten der Karte als Torus (die Masterfunktion;\n"
    "                     der Spielstand hält sie nicht)\n"
    "      --help         diese Hilfe\n"
    "      --version      die Version\n"
    "\n"
    "Rückgabewert: 0 geschrieben, 1 eine Datei ließ sich nicht lesen oder\n"
    "schreiben, 2 falscher Aufruf.\n";

// Writes to stderr alone, since stdout may be where the converted text or PDF goes. Returns the
// exit status for a wrong call, so main can return its result directly; a null message prints just
// the usage.
int usageError(const char* message) {
    if (message != nullptr) std::fprintf(stderr, "prnconv: %s\n", message);
    std::fputs(USAGE, stderr);
    std::fputs("Mehr mit \"prnconv --help\".\n", stderr);
    return 2;
}

// A year as the game counts them round its 16-bit word: 0 to 65535, in
// decimal digits and nothing else (no sign, no blanks, no base prefix).
bool parseYear(const char* text, int& year) {
    // The digits have to reach the end of the text: "12a" gives 2 against a length of 3 and is
    // refused. The empty text needs its own test, as 0 would equal 0 and it would pass as the year
    // 0.
    if (text == nullptr || *text == '\0' || std::strspn(text, "0123456789") != std::strlen(text)) return false;
    long value = 0;
    for (const char* digit = text; *digit != '\0'; ++digit) {
        value = value * 10 + (*digit - '0');
        // Tested after each digit, so a long row of digits cannot overflow: value is at most 65535
        // before the next step and so at most 655359 after it.
        if (value > 65535) return false;
    }
    year = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The letters are only labels for the switch; of them just o is also a short option, as the
    // string ":o:" names no other.
    static const option OPTIONS[] = {
        {"year", required_argument, nullptr, 'y'},
        {"output", required_argument, nullptr, 'o'},
        {"text", no_argument, nullptr, 't'},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, 'V'},
        {"orders", no_argument, nullptr, 'b'},
        {"torus", no_argument, nullptr, 'r'},
        {nullptr, 0, nullptr, 0},
    };
    korvane::prnconv::PrintoutRequest request;
    bool yearGiven = false;
    bool orders = false;
    bool torus = false;
    // Keeps getopt_long from printing its own messages. With the colon that opens ":o:" it returns
    // ':' for a missing value and '?' for an unknown option, so each gets its own text below.
    opterr = 0;
    for (;;) {
        const int option = getopt_long(argc, argv, ":o:", OPTIONS, nullptr);
        if (option == -1) break;
        switch (option) {
            case 'y':
                if (!parseYear(optarg, request.year)) {
                    const std::string message =
                        std::string("Das Jahr \"") + korvane::prnconv::shownName(optarg) + "\" ist keine Zahl von 0 bis 65535.";
                    return usageError(message.c_str());
                }
                yearGiven = true;
                break;
            case 'o':
                if (*optarg == '\0') return usageError("Der Name der Ausgabedatei fehlt.");
                request.output = optarg;
                break;
            case 't':
                request.text = true;
                break;
            case 'b':
                orders = true;
                break;
            case 'r':
                torus = true;
                break;
            case 'h':
                std::fputs(USAGE, stdout);
                std::fputs("\n", stdout);
                std::fputs(HELP, stdout);
                // The flush brings a write error, such as a full disk, to light while the status
                // can still be set; ferror also catches one from an earlier fputs.
                return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
            case 'V':
                std::printf("prnconv %s\n", KORVANE_VERSION);
                return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
            case ':': {
                const std::string message = std::string("Der Option ") + korvane::prnconv::shownName(argv[optind - 1]) + " fehlt ihr Wert.";
                return usageError(message.c_str());
            }
            default: {
                const std::string message = std::string("Unbekannte Option ") + korvane::prnconv::shownName(argv[optind - 1]) + ".";
                return usageError(message.c_str());
            }
        }
    }
    if (orders && request.text) return usageError("--orders und --text schließen einander aus.");
    if (torus && !orders) return usageError("--torus gilt nur für die Befehlsbögen (--orders).");
    if (orders && yearGiven) return usageError("--orders nimmt kein --year: der Spielstand hat sein Jahr.");
    // Unless POSIXLY_CORRECT is set, getopt_long moves the operands behind the options, so from
    // optind on only file names are left, even for "prnconv A.PRN --text".
    if (argc - optind > 1)
        return usageError(orders ? "Nur ein Spielstand auf einmal." : "Nur eine Druckdatei auf einmal.");
    std::string input;
    if (argc - optind == 1) {
        input = argv[optind];
        // An empty input means below that no name was given; an empty argument let through would
        // quietly select the default file.
        if (input.empty()) return usageError("Der Dateiname ist leer.");
    }
    korvane::prnconv::removeOutputOnSignals();
    if (orders) {
        if (input == "-")
            return usageError("Der Spielstand wird aus einer Datei gelesen, nicht von der Standardeingabe.");
        return korvane::prnconv::runOrderSheets(input.empty() ? korvane::SAVE_FILE_NAME : input, request.output, stderr,
                                                 torus);
    }
    // Without an operand request.input keeps the value PrintoutRequest starts with. A "-" is
    // passed on here, unlike for a save.
    if (!input.empty()) request.input = input;
    return korvane::prnconv::runPrintoutConversion(request, stderr);
}

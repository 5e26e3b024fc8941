// SPDX-License-Identifier: GPL-3.0-or-later
// prnconv's conversions of a printer file: PDF or plain text, of every page
// or of one year, and the checks around them (the input readable and a
// printout, the output a file that may be written).
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "core/file_names.h"
#include "prnconv/output_file.h"

namespace korvane::prnconv {

struct PrintoutRequest {
    std::string input = PRINTER_FILE_NAME;  // "-": standard input
    std::string output;                     // empty: the default for the kind of output
    int year = -1;                          // -1: every year
    bool text = false;                      // plain text instead of PDF
};

// Converts the printer file as asked. Messages go to errors, in German.
// Returns the exit status: 0 written, 1 a file that could not be read or
// written or holds nothing to convert, 2 a PDF asked for a terminal.
int runPrintoutConversion(const PrintoutRequest& request, std::FILE* errors);

// The default name of a PDF: the printer file's name with its extension
// replaced by ".pdf" (KORVANE.PRN gives KORVANE.pdf).
std::string defaultPdfName(const std::string& input);

// The reason not to write to target, or empty when it may be written: the
// input itself (under any name) and the game's own files are never
// overwritten.
std::string refusedOutput(const std::string& target, const std::string& input);

// The messages both of prnconv's PDFs share, written to errors. Each
// returns true when it had to tell something and the run stops: with 1 for
// the output refused by refusedOutput and the font of the pages missing,
// with 2 for a PDF asked for standard output that is a terminal.
bool reportRefusedOutput(const std::string& output, const std::string& input, std::FILE* errors);
bool reportPdfToTerminal(const std::string& output, std::FILE* errors);
bool reportMissingFont(std::FILE* errors);
// Why an output that was not written whole failed.
void reportUnwritten(const OutputFile& file, std::FILE* errors);

// The most a printer file may hold: the printout of some 250,000 years.
inline constexpr std::size_t MAX_PRINTOUT_BYTES = std::size_t{1} << 30;

// Reads a printer file whole ("-": standard input); false with the German
// reason. Reading stops early at a zero byte, which no printout holds (the
// bytes then end with it), so that a device such as /dev/zero is told at
// once, and at MAX_PRINTOUT_BYTES, so that an endless pipe cannot fill the
// memory; a file larger than that is refused by its size before it is read.
bool readPrinterFile(const std::string& name, std::string& bytes, std::string& reason);

}  // namespace korvane::prnconv

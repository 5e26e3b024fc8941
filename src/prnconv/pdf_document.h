// SPDX-License-Identifier: GPL-3.0-or-later
// A PDF of A4 portrait pages drawn with cairo, streamed into an OutputFile.
// The same drawing gives the same bytes: the file carries no creation time
// unless SOURCE_DATE_EPOCH names one.
#pragma once

#include <cairo.h>
#include <string>

#include "prnconv/output_file.h"

namespace korvane::prnconv {

// A4 in PostScript points.
inline constexpr double A4_WIDTH = 595.276;
inline constexpr double A4_HEIGHT = 841.890;
// The monospaced font of every page: it has the umlauts, ß and the
// code-page-437 glyphs a player name may hold, and is embedded in the file.
inline constexpr const char* PRINTOUT_FONT = "DejaVu Sans Mono";

class PdfDocument {
public:
    // title is the document title that viewers show ("KORVANE Jahr 12").
    PdfDocument(OutputFile& output, const std::string& title);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // The drawing context of the current page, with PRINTOUT_FONT selected.
    cairo_t* context() { return cr_; }
    // Ends the current page and begins the next one.
    void showPage();
    // Ends the last page and writes the rest of the file; true when cairo
    // drew everything and every byte reached the output.
    bool finish();

private:
    OutputFile& output_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    bool finished_ = false;
};

// True when fontconfig finds PRINTOUT_FONT itself, not a substitute for it:
// without it no page would look as it should.
bool printoutFontInstalled();

// The creation date for the file's information: from SOURCE_DATE_EPOCH
// (ISO 8601, UTC), or empty when it is not set or not a number.
std::string creationDateFromEnvironment();

}  // namespace korvane::prnconv

// SPDX-License-Identifier: GPL-3.0-or-later
#include "prnconv/pdf_document.h"

#include <cairo-pdf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>
#include <cstdlib>
#include <ctime>

namespace korvane::prnconv {

namespace {

// Cairo hands back the closure given at creation, here the OutputFile. The error status returned
// for a failed write stays on the surface, where finish() finds it.
cairo_status_t writeToOutput(void* closure, const unsigned char* data, unsigned int length) {
    auto* output = static_cast<OutputFile*>(closure);
    return output->write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

bool printoutFontInstalled() {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(PRINTOUT_FONT));
    if (pattern == nullptr) return false;
    // FcFontMatch expects a pattern that has been through both substitutions; the null
    // configuration stands for the current one.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return false;
    // Fontconfig always answers with some font: the family must be ours.
    bool found = false;
    // The string belongs to match, so match is destroyed only after the comparison. A font can
    // carry several family names; the loop tries each index until one fits or none is left.
    FcChar8* family = nullptr;
    for (int i = 0; !found && FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        found = strcasecmp(reinterpret_cast<const char*>(family), PRINTOUT_FONT) == 0;
    }
    FcPatternDestroy(match);
    return found;
}

std::string creationDateFromEnvironment() {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch == nullptr || *epoch == '\0') return "";
    char* end = nullptr;
    // The number must reach the end of the string: "86400" gives "1970-01-02T00:00:00Z", while
    // "12x" and "-5" give an empty date.
    const long long seconds = std::strtoll(epoch, &end, 10);
    if (*end != '\0' || seconds < 0) return "";
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (gmtime_r(&time, &utc) == nullptr) return "";
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc) == 0) return "";
    return text;
}

// Only a reference to output is kept and its address goes to cairo, so output must outlive the
// document.
PdfDocument::PdfDocument(OutputFile& output, const std::string& title) : output_(output) {
    surface_ = cairo_pdf_surface_create_for_stream(writeToOutput, &output_, A4_WIDTH, A4_HEIGHT);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "prnconv " KORVANE_VERSION);
    // Cairo puts the clock's time into every file unless told otherwise; an
    // empty date leaves the creation date out, so that the bytes repeat.
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATE_DATE, creationDateFromEnvironment().c_str());
    cr_ = cairo_create(surface_);
    cairo_select_font_face(cr_, PRINTOUT_FONT, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}

PdfDocument::~PdfDocument() {
    // Both pointers are null after finish(). Without it, destroying the surface still makes cairo
    // write the rest of the PDF through the callback, so the output must still exist here.
    if (cr_ != nullptr) cairo_destroy(cr_);
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

void PdfDocument::showPage() { cairo_show_page(cr_); }

bool PdfDocument::finish() {
    if (finished_) return false;
    finished_ = true;
    // The context's status has to be read before the context is destroyed. The surface's status is
    // read only after cairo_surface_finish, which writes the remaining bytes and may be the first
    // call to meet a write error. From here on context() returns null, and a second finish()
    // returns false.
    const bool drawn = cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(surface_);
    const bool written = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    return drawn && written && output_.ok();
}

}  // namespace korvane::prnconv

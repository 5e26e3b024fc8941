// SPDX-License-Identifier: GPL-3.0-or-later
// The printout as a PDF: every page that shows something on an A4 page, with
// a running head that names its year and its page number, and, for more
// than one year, the course of the game on a last page.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "prnconv/output_file.h"
#include "prnconv/printout.h"

namespace korvane::prnconv {

// The page: 80 columns of 10-point DejaVu Sans Mono (481.6 points) between
// margins of 2 cm, and 66 lines of 11 points under a running head.
inline constexpr double TEXT_SIZE = 10.0;
inline constexpr double LINE_HEIGHT = 11.0;
inline constexpr double LEFT_MARGIN = 56.7;
inline constexpr double HEAD_BASELINE = 36.0;
inline constexpr double FIRST_BASELINE = 64.0;
inline constexpr double HEAD_SIZE = 8.0;

// The document title: "KORVANE Jahr 12", "KORVANE Jahre 1 bis 12"; for
// pages of several games "KORVANE 3 Spiele, zuletzt Jahre 1 bis 12"; for a
// file without any year heading "KORVANE Druckausgabe".
std::string documentTitle(const Printout& printout, const PageList& pages);

// The running head of a page: "Jahr 12 · Seite 3 von 5", with "Spiel 2 · "
// before it in a document of several games; without a year only the page.
std::string runningHead(int year, int game, bool severalGames, int page, int pageCount);

// Writes the given pages (blank ones left out) and, when courseOfGame is
// set and the pages hold the scoreboards of at least two years of a game,
// the chart page. Returns false when cairo failed or the output could not
// be written (output.error() tells why when it was the output).
bool writePrintoutPdf(const Printout& printout, const PageList& pages, bool courseOfGame,
                      OutputFile& output);

// The number of PDF pages writePrintoutPdf makes of these pages.
int pdfPageCount(const Printout& printout, const PageList& pages, bool courseOfGame);

}  // namespace korvane::prnconv

// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of prnconv's printout reader: any bytes as a printer file. Its
// pages cover every byte in order, a page that shows something holds at most
// a printer page of rows, every year the pages name is found again, the text
// is UTF-8 without a byte that could act on a terminal, and the course of
// the game reads whatever scoreboards the file holds.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/utf8.h"
#include "fuzz/fuzz_support.h"
#include "prnconv/course_chart.h"
#include "prnconv/printout.h"
#include "prnconv/printout_pdf.h"

namespace korvane::fuzz {
namespace {

void checkPages(const prnconv::Printout& printout) {
    std::size_t at = 0;
    for (const prnconv::PrintedPage& page : printout.pages()) {
        if (page.begin != at || page.end < page.begin) broken("the pages do not cover the file in order");
        at = page.end;
        const std::size_t rows = printout.rows(page).size() + printout.repeatedRows(page).size();
        if (!page.blank && rows > static_cast<std::size_t>(prnconv::PAGE_LINES)) broken("a page holds too many rows");
        if (page.year < -1 || page.year > 65535) broken("a page goes out with a year no heading has");
        if (page.year >= 0 && printout.pagesOfYear(page.year).empty() && page.game == printout.games() - 1) {
            broken("a year of the last game has no pages");
        }
    }
    if (at != printout.bytes().size()) broken("the pages end before the file");
}

void checkText(const std::string& bytes) {
    const std::string text = prnconv::utf8Text(bytes);
    for (std::string_view rest = text; !rest.empty();) {
        const Utf8Character character = decodeUtf8(rest);
        if (!character.valid) broken("the text is no valid UTF-8");
        const char32_t code = character.code;
        if ((code < 32 && code != '\n' && code != '\f') || (code >= 127 && code < 160)) {
            broken("the text holds a control character");
        }
        rest.remove_prefix(character.length);
    }
}

}  // namespace
}  // namespace korvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korvane;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const prnconv::Printout printout(bytes);
    fuzz::checkPages(printout);
    fuzz::checkText(bytes);
    const prnconv::PageList all = printout.allPages();
    static_cast<void>(prnconv::readCourseOfGame(printout, all));
    static_cast<void>(prnconv::documentTitle(printout, all));
    const int last = printout.lastYearOfLastGame();
    if ((last < 0) != (printout.firstYearOfLastGame() < 0)) fuzz::broken("a game with a last year but no first");
    if (last >= 0 && printout.pagesOfYear(last).empty()) fuzz::broken("the last year has no pages");
    return 0;
}

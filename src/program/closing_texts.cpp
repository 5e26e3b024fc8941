// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/closing_texts.h"

#include "admin/save_file.h"
#include "core/game.h"
#include "core/printed_texts.h"
#include "core/printer_helpers.h"
#include "core/report.h"
#include "core/years.h"

namespace korvane {
namespace {

// Tells the players how a decided war ended, once in wording for the screen and once for the
// printer. Both closing texts take the same path: open a report, write the screen lines, write the
// printer lines, finish the printout, then wait for E. The two wordings are separate strings, so a
// change to one has to be repeated in the other. finishPrintout removes the saved game as well, so
// it runs after the last printed line.
constexpr const char* E_KEY_PROMPT = "\n Bitte Taste E drücken.\n";

// In play-by-mail mode the war is over for everybody: the printout gets a
// form feed and the saved game is removed (a missing file is no problem).
void finishPrintout(ReportScreen& report) {
    // Returning here skips the removal too: a war decided without a printout keeps its saved game.
    if (!report.printing()) return;
    Game& game = report.game();
    // The printout ends at the report's key prompt.
    game.printer.send(PRINTER_FORM_FEED);
    // In the browser build this call passes through SavedGameWatch, which then stops reporting
    // unsaved changes for this game.
    game.files.remove(SAVE_FILE_NAME);
}

}  // namespace

void showMingClosingText(Game& game) {
    const PrintedYear year{game.state.year};
    ReportScreen report(game, ReportFrame::OwnHeading);
    // The date is split over two calls: this string stops after "03.08." and the next one adds the
    // year and the line end.
    report.screen("\n Auszug aus der Enzyklopädie des bekannten Universums, 03.08.");
    report.screen("%d\n", shownYear(year.year));
    report.screen("\n\n Nach %d langen Jahren des Krieges ist es unserem", shownYear(year.year));
    report.screen(" Admiral Ming");
    report.screen("\n nun gelungen, die Aufstände im bekannten Universum\n");
    report.screen(" niederzuschlagen.\n");
    report.screen(" Ming ist wieder unumschränkter Herrscher über alle\n");
    report.screen(" bewohnbaren Welten und bereit, jeden neuen Aufstand\n");
    report.screen(" im Keim zu ersticken.\n");
    report.screen("\n Aber glimmt da nicht schon wieder der Funke der\n");
    report.screen(" Unabhängigkeit in den Augen einiger Kolonisten?\n");
    report.screen("\n Man wird sehen, was die Zukunft bringt.\n\n\n\n\n");

    // The printer strings spell umlauts out ("Aufstaende") and hold no line ends, unlike the
    // screen strings.
    report.printer(CLOSING_TEXT_OPENING, ", 03.08.", year);
    report.printer(" Nach ", year, " langen Jahren des Krieges ist es unserem Admiral Ming");
    report.printer(" nun gelungen, die Aufstaende im bekannten Universum");
    report.printer(" niederzuschlagen.");
    report.printer(" Ming ist wieder unumschraenkter Herrscher ueber alle");
    report.printer(" bewohnbaren Welten und bereit, jeden neuen Aufstand");
    report.printer(" im Keim zu ersticken.");
    report.printer(" Aber glimmt da nicht schon wieder der Funke der");
    report.printer(" Unabhaengigkeit in den Augen einiger Kolonisten?");
    report.printer(" Man wird sehen, was die Zukunft bringt.");
    finishPrintout(report);
    report.waitForKey(E_KEY_PROMPT, "eE");
}

// runProgram gets here with one player left and Ming without holdings. winnerSlot has to be set by
// then, because nothing here works out who won.
void showWinnerClosingText(Game& game) {
    const PrintedYear year{game.state.year};
    const char* winner = playerName(game.state, game.state.winnerSlot);
    ReportScreen report(game, ReportFrame::OwnHeading);
    report.screen("\n Auszug aus der Enzyklopädie des bekannten Universums, ");
    report.screen("03.08.%d\n", shownYear(year.year));
    report.screen("\n\n Nach %d langen Jahren des Krieges ist es unserem", shownYear(year.year));
    // The name is whatever the player typed, so it goes in through %s; inside the format itself, a
    // percent sign in it would be read as a conversion.
    report.screen(" Admiral %s", winner);
    report.screen("\n nun gelungen, Ming den Schrecklichen und einige aufsässige");
    report.screen("\n Sternenreiche zu besiegen.\n");
    report.screen(" %s ist jetzt unumschränkter Herrscher über alle\n", winner);
    report.screen(" bewohnbaren Welten.\n");
    report.screen("\n Eine lange Zeit des Friedens und der Ruhe ist zu erwarten.\n");
    report.screen("\n\n\n\n");

    report.printer(CLOSING_TEXT_OPENING, ", 03.08.", year);
    report.printer(" Nach ", year, " langen Jahren des Krieges ist es unserem Admiral ", winner);
    report.printer(" nun gelungen, Ming den Schrecklichen und einige aufsaessige");
    report.printer(" Sternenreiche zu besiegen.");
    report.printer(" ", winner, " ist jetzt unumschraenkter Herrscher ueber alle");
    report.printer(" bewohnbaren Welten.");
    report.printer(" Eine lange Zeit des Friedens und der Ruhe ist zu erwarten.");
    finishPrintout(report);
    report.waitForKey(E_KEY_PROMPT, "eE");
}

}  // namespace korvane

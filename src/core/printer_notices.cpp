// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/printer_notices.h"

#include "core/input.h"
#include "core/screen.h"

namespace korvane {
namespace {

constexpr const char* LOST_NOTICE = "\n Mit dem Drucker stimmt etwas nicht: der Ausdruck ist verloren!\n";
constexpr const char* W_PROMPT = "\n Bitte Taste W drücken : \n";
// The rows the cursor moves down by each text, so that it is written only
// where it does not scroll the screen.
constexpr int LOST_NOTICE_ROWS = 2;
constexpr int W_PROMPT_ROWS = 2;
// The stuck printer's line and the line that it prints again.
constexpr int STALL_ROWS = 3;

bool fitsBelow(const Console& console, int rows) { return console.cursorRow() + rows <= SCREEN_ROWS; }

}  // namespace

void PrinterNotices::printerStalled() {
    if (waited_) return;
    waited_ = true;
    // On a full screen the wait goes unsaid rather than push a report away;
    // the loss, should it come, is said all the same.
    stallShown_ = fitsBelow(console_, STALL_ROWS);
    if (!stallShown_) return;
    console_.printText("\n Der Drucker nimmt nichts an, bitte warten ...\n");
    // Shown now: the game waits for the printer, not for a key.
    console_.pause();
}

void PrinterNotices::printoutEnded(bool sent, bool whole) {
    const bool waited = waited_;
    waited_ = false;
    // What the players typed while the game could not answer is no answer
    // to what comes next.
    if (waited) console_.discardTypedKeys();
    if (whole) {
        if (waited && stallShown_) console_.printText(" Der Drucker druckt weiter.\n");
        // A printout taken whole shows that the printer works again; a
        // printout with nothing in it shows nothing.
        if (sent) lossSaid_ = false;
        return;
    }
    if (lossSaid_) return;
    lossSaid_ = true;
    lossDue_ = true;
}

bool PrinterNotices::sayLossBelow() {
    if (!lossDue_ || !fitsBelow(console_, LOST_NOTICE_ROWS)) return false;
    lossDue_ = false;
    console_.printText(LOST_NOTICE);
    return true;
}

void PrinterNotices::sayLossBeforePrompt() {
    if (!lossDue_) return;
    if (!sayLossBelow()) {
        console_.clearScreen();
        sayLossBelow();
    }
}

void PrinterNotices::sayLossAndWait() {
    if (!lossDue_) return;
    if (!fitsBelow(console_, LOST_NOTICE_ROWS + W_PROMPT_ROWS)) console_.clearScreen();
    lossDue_ = false;
    console_.printText(LOST_NOTICE);
    console_.printText(W_PROMPT);
    readKeyFrom(console_, "wW");
}

}  // namespace korvane

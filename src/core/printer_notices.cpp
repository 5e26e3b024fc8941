// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/printer_notices.h"

#include "core/input.h"

namespace korvane {

void PrinterNotices::printerStalled() {
    if (waited_) return;
    waited_ = true;
    console_.printText("\n Der Drucker nimmt nichts an, bitte warten ...\n");
    // Shown now: the game waits for the printer, not for a key.
    console_.pause();
}

void PrinterNotices::printoutEnded(bool whole) {
    const bool waited = waited_;
    waited_ = false;
    // What the players typed while the game could not answer is no answer
    // to what comes next.
    if (waited) console_.discardTypedKeys();
    if (whole) {
        if (waited) console_.printText(" Der Drucker druckt weiter.\n");
        return;
    }
    console_.printText("\n Mit dem Drucker stimmt etwas nicht: der Ausdruck ist verloren!\n");
    console_.printText("\n Bitte Taste W drücken : \n");
    readKeyFrom(console_, "wW");
}

}  // namespace korvane

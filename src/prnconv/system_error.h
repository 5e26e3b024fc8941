// SPDX-License-Identifier: GPL-3.0-or-later
// The reason of a failed system call in German, and file names made safe to
// show, for prnconv's messages.
#pragma once

#include <string>

namespace korvane::prnconv {

// The German text of an errno value ("Datei oder Verzeichnis nicht gefunden").
std::string systemErrorText(int errorNumber);

// A file name (or any other text the user gave) as a message shows it: every
// byte that could act on a terminal, a control byte (below 32 and 127), the
// bytes of a C1 control character (U+0080 to U+009F) and every byte that is
// no part of valid UTF-8, is written as a backslash and three octal digits
// ("\033" for an escape); everything else, umlauts too, stays as it is.
std::string shownName(const std::string& name);

}  // namespace korvane::prnconv

// SPDX-License-Identifier: GPL-3.0-or-later
// The reason of a failed system call in German, for prnconv's messages.
#pragma once

#include <string>

namespace korvane::prnconv {

// The German text of an errno value ("Datei oder Verzeichnis nicht gefunden").
std::string systemErrorText(int errorNumber);

}  // namespace korvane::prnconv

// SPDX-License-Identifier: GPL-3.0-or-later
// The screen text a UTF-8 text leaves on a cleared screen, in the form the
// scripted console records at a key wait (trailing blanks and empty rows cut).
#pragma once

#include <string>
#include <string_view>

#include "core/cp437.h"
#include "core/screen.h"

namespace korvane::test {

inline std::string screenOf(std::string_view utf8) {
    Screen screen;
    for (char c : utf8ToCp437(utf8)) screen.write(static_cast<uint8_t>(c));
    return screen.text();
}

}  // namespace korvane::test

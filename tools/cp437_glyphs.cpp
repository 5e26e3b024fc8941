// SPDX-License-Identifier: GPL-3.0-or-later
// Prints every glyph the game can show, the characters of code page 437
// from 1 to 255 as the game's terminals draw them, as UTF-8 on one line:
// the browser build cuts its font down to these.
#include <cstdio>
#include <string>

#include "core/cp437.h"

int main() {
    std::string glyphs;
    for (int code = 1; code <= 255; ++code) glyphs += korvane::cp437ToUtf8(std::string(1, static_cast<char>(code)));
    std::fputs(glyphs.c_str(), stdout);
    std::fputs("\n", stdout);
    return 0;
}

# SPDX-License-Identifier: GPL-3.0-or-later
# The printed texts of src/core/printed_texts.h for scripts, read from their
# one definition: `printed_text NAME` writes the text of the constant NAME
# (without a line end), `printed_text_names` the names of all of them.
# Sourced by the terminal tests, the package check and the test that no copy
# of a printed text stands outside its home.

PRINTED_TEXTS_HOME="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src/core/printed_texts.h"

printed_text_names() {
    sed -n 's/^inline constexpr char \([A-Z_]*\)\[\] = ".*";$/\1/p' "$PRINTED_TEXTS_HOME"
}

printed_text() {
    local text
    text=$(sed -n "s/^inline constexpr char $1\\[\\] = \"\\(.*\\)\";\$/\\1/p" "$PRINTED_TEXTS_HOME")
    if [ -z "$text" ]; then
        echo "no printed text $1 in $PRINTED_TEXTS_HOME" >&2
        return 1
    fi
    printf '%s' "$text"
}

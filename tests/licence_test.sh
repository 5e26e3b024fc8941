#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source, script and build file carries the licence line near its top.
set -euo pipefail
cd "${KORVANE_SOURCE_DIR:?}"
status=0
while IFS= read -r file; do
    if ! head -n 3 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later'; then
        echo "$file: no licence line" >&2
        status=1
    fi
done < <(git ls-files '*.cpp' '*.h' '*.sh' '*.cmake' 'CMakeLists.txt' '*/CMakeLists.txt' run.sh .ci/run .ci/package .ci/debian debian/rules 2>/dev/null ||
         find src tests tools -name '*.cpp' -o -name '*.h' -o -name '*.sh')
exit $status

// SPDX-License-Identifier: GPL-3.0-or-later
// Golden files: a text a test produces, compared with the one kept in
// tests/fixtures. With KORVANE_UPDATE_GOLDEN=1 in the environment the file is
// written instead; do that only for an intended change, and read the diff.
#pragma once

#include <string>

namespace korvane::test {

// Fails the test unless `actual` equals the contents of fixtures/<name>.
void expectGolden(const std::string& name, const std::string& actual);

}  // namespace korvane::test

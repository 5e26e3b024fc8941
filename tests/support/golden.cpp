// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace korvane::test {

// Compares a text byte for byte with a stored file, or, when KORVANE_UPDATE_GOLDEN is exactly "1",
// writes the text there and checks nothing.
void expectGolden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(KORVANE_FIXTURES_DIR) + "/" + name;
    const char* update = std::getenv("KORVANE_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // ASSERT_TRUE returns from this helper only, so the calling test goes on.
    ASSERT_TRUE(in.good()) << "no golden file " << path;
    const std::string expected(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(actual, expected) << "golden file " << name;
}

}  // namespace korvane::test

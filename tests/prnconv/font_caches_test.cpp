// SPDX-License-Identifier: GPL-3.0-or-later
// Cairo and fontconfig keep the fonts they found until the program ends;
// the tests hand those caches back at the end, so that the leak checker of
// the sanitizer build sees only what the tests themselves keep.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace {

class FontCaches : public ::testing::Environment {
public:
    void TearDown() override {
        cairo_debug_reset_static_data();
        FcFini();
    }
};

[[maybe_unused]] ::testing::Environment* const fontCaches = ::testing::AddGlobalTestEnvironment(new FontCaches);

}  // namespace

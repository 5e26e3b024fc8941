// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/year_end_save.h"

#include <gtest/gtest.h>

#include <string>

#include "admin/save_file.h"
#include "core/console.h"
#include "core/report.h"
#include "support/saved_fields.h"
#include "support/screen_text.h"
#include "support/test_game.h"

namespace korvane {
namespace {

// Drives the year-end save with scripted keys, then checks the screen shown at each key wait, the
// bytes of the saved file and that no key is left over.
TEST(YearEndSave, TheDiskPromptNamesTheYearAndOnlyWLeadsToTheSave) {
    test::TestGame t;
    test::setUpUniverse(t.state(), 2, 16);
    t.state().year = 12;
    // F1 arrives as two key reads, so the five wrong keys take six waits; 'w' answers the seventh
    // and the last space the eighth.
    t.console.keys({' ', KEY_ENTER, KEY_ESCAPE, 'j'}).extended(SCAN_F1).keys({'w', ' '});

    yearEndSave(t.game);

    const std::string prompt =
        "\n Im Play-By-Mail-Modus wird das Spiel nach jeder Runde\n"
        "\n abgespeichert. Bitte legen Sie die Diskette ein, auf\n"
        "\n der das Jahr 12 gespeichert werden soll und\n"
        "\n drücken Sie dann die Taste W.\n\n ";
    const auto& screens = t.console.screensAtKeyWaits();
    // Stops the test here on a wrong count, since the checks below index up to screens[7].
    ASSERT_EQ(screens.size(), 8u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(screens[i], test::screenOf(prompt)) << "key wait " << i;
    EXPECT_EQ(screens[7], test::screenOf("\n Die Daten des Spieles werden gespeichert!\n" + std::string(KEY_PROMPT)));
    EXPECT_EQ(t.files.files[SAVE_FILE_NAME], test::saveFileBytes(t.state()));
    EXPECT_EQ(t.console.keysLeft(), 0u);
}

}  // namespace
}  // namespace korvane

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/EnvironmentChecks.h"

#include <gtest/gtest.h>

#include "QtApp.h"

namespace kx {
namespace {

using test::u;

// Checks the text handling behind the keyboard and font checks at the desktop. A layout query is
// reduced to a layout code, the code to a language name, and the language decides whether the user
// is asked to switch.
TEST(EnvironmentChecks, KeyboardLayout)
{
    const struct
    {
        const char *query;
        const char *layout;
        const char *language;
    } cases[] = {
        {"rules:      evdev\nmodel:      pc105\nlayout:     hu\n", "hu", "Hungarian"},
        {"rules:      evdev\nlayout:     us,hu\nvariant:    ,\n", "us", "English"},
        {"layout:     de(nodeadkeys)\n", "de", "German"},
        {"rules: evdev\n", "", ""},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        // Only the first layout counts and a variant in brackets is dropped: "us,hu" gives us,
        // "de(nodeadkeys)" gives de. Without a layout line both results are empty.
        const QString layout = xkbLayoutFromQuery(u(c.query));
        EXPECT_EQ(layout, u(c.layout));
        EXPECT_EQ(languageOfXkbLayout(layout), u(c.language));
    }
    EXPECT_FALSE(keyboardLayoutQuestion(u("Hungarian")));
    // An unknown language raises no question, just like Hungarian.
    EXPECT_FALSE(keyboardLayoutQuestion(QString()));
    EXPECT_EQ(keyboardLayoutQuestion(u("English")),
              u("A billentyűzet kiosztása: \"English\"\r\nEngedélyezi az átállást magyar "
                "kiosztásra?"));
}

TEST(EnvironmentChecks, EditorFont)
{
    // A maker's name in square brackets after the family doesn't hide the font.
    EXPECT_FALSE(editorFontMessage({u("DejaVu Sans"), u("Courier New [Monotype]")}));
    EXPECT_EQ(editorFontMessage({u("DejaVu Sans")}), u("Courier New betűkészlet nem elérhető!"));
}

} // namespace
} // namespace kx

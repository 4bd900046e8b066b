// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Keystrokes.h"

#include <gtest/gtest.h>

#include "core/Cp1250.h"

namespace kx {
namespace {

// Checks how many key presses a text costs and how text gets into and out of code page 1250. The
// two belong together because keystrokeCount works on code page bytes, so each UTF-8 case is
// converted before it is counted. A plain character costs 1, one that needs Shift or AltGr 2, and
// an ellipsis 3.
struct Case
{
    const char *name;
    const char *utf8;
    int expected;
};

TEST(Keystrokes, CountsByShiftAndAltGrSets)
{
    // The first row has 22 characters, and only the capital adds one, which gives 23. "Ez?" is 2 +
    // 1 + 2 = 5, and the nine AltGr signs cost 18.
    const Case cases[] = {
        {"only first letter in a set", "Árvíztűrő tükörfúrógép", 23},
        {"capital, lower case, question mark in both sets", "Ez?", 5},
        {"ellipsis counts three", "…", 3},
        {"three full stops", "...", 3},
        {"underscore and dollar are plain", "_$", 2},
        {"pilcrow is plain", "¶", 1},
        {"section sign is shifted", "§", 2},
        {"AltGr signs", "@[]{}|~°÷", 18},
        {"curly single quotes are AltGr", "‘’", 4},
        {"digits and space", "12 34", 5},
        {"control characters count nothing", "a\tb\r\n", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keystrokeCount(cp1250::fromUtf8(c.utf8)), c.expected);
    }
}

TEST(Cp1250, RoundTripsHungarianText)
{
    const std::string utf8 = "Árvíztűrő tükörfúrógép – „idézet” … ¶";
    const std::string bytes = cp1250::fromUtf8(utf8);
    // One byte per character, however many bytes UTF-8 needs for it.
    EXPECT_EQ(bytes.size(), 37u);
    EXPECT_EQ(cp1250::toUtf8(bytes), utf8);
}

TEST(Cp1250, NormalisesDashesAndQuotes)
{
    // Both dashes become a hyphen, the three double quotes become " and the curly apostrophe
    // becomes '.
    EXPECT_EQ(cp1250::normalise(cp1250::fromUtf8("a–b—c „d” “e” f’s")), "a-b-c \"d\" \"e\" f's");
}

TEST(Cp1250, ReplacesWhatItCannotHold)
{
    EXPECT_EQ(cp1250::fromUtf8("a\xE2\x82\xACz"), "a\x80z"); // euro sign exists
    // One question mark stands for the whole three-byte character, whereas the two invalid bytes
    // further down give one each.
    EXPECT_EQ(cp1250::fromUtf8("a\xE6\x97\xA5z"), "a?z"); // CJK does not
    EXPECT_EQ(cp1250::fromUtf8("a\xC3"), "a?"); // truncated sequence
    EXPECT_EQ(cp1250::fromUtf8("\xFF\xFE"), "??"); // not UTF-8 at all
}

} // namespace
} // namespace kx

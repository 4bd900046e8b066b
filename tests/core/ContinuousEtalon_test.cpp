// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ContinuousEtalon.h"

#include <gtest/gtest.h>

#include "core/Cp1250.h"

namespace kx {
namespace {

// The body held once: what comes before the doubling space.
std::string once(const std::string &built)
{
    // A doubled body of n characters has 2n + 2, so the size is even and half of it less one gives
    // n back: "egy egy " has 8 characters, and 8 / 2 - 1 = 3. The argument must not be empty, as
    // back() needs a character, and must be short enough to have been doubled.
    EXPECT_EQ(built.size() % 2, 0u);
    EXPECT_EQ(built.back(), ' ');
    const std::string first = built.substr(0, built.size() / 2 - 1);
    EXPECT_EQ(built, first + " " + first + " ");
    return first;
}

TEST(ContinuousEtalon, JoinsLinesAndMarksParagraphs)
{
    struct Case
    {
        const char *name;
        const char *text; // UTF-8
        const char *expected; // UTF-8, held once
    };

    const Case cases[] = {
        {"line break inside a paragraph is a space", "egy ketto\r\nharom", "egy ketto harom"},
        {"LF line ends too", "egy ketto\nharom", "egy ketto harom"},
        {"line ending with a space adds nothing", "egy \r\nharom", "egy harom"},
        {"next line starting with a space adds nothing", "egy\r\n harom", "egy harom"},
        {"divided word joins", "kér-\r\ndez", "kérdez"},
        {"dash after a space is a space", "kérdez -\r\nszív", "kérdez - szív"},
        {"en dash after a space is a dash too", "kérdez –\r\nszív", "kérdez - szív"},
        {"hyphen before a line starting with a space stays", "kér-\r\n dez", "kér- dez"},
        {"lone hyphen line is a dash", "egy\r\n-\r\nketto", "egy - ketto"},
        {"paragraph end between paragraphs", "egy ketto\r\n\r\nharom", "egy ketto¶harom"},
        {"paragraph end after a trailing space", "egy ketto \r\n\r\nharom", "egy ketto¶harom"},
        {"paragraph end after a hyphen keeps it", "egy-\r\n\r\nharom", "egy-¶harom"},
        {"two empty lines are two paragraph ends", "egy\r\n\r\n\r\nharom", "egy¶¶harom"},
        {"final paragraph ends dropped", "egy ketto\r\n\r\n\r\n", "egy ketto"},
        {"control characters left out", "egy\tketto", "egyketto"},
        {"normalised", "„idézet” – ’", "\"idézet\" - '"},
        {"trailing space before doubling dropped", "egy ketto ", "egy ketto"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The builder works on code page 1250, so each case is converted on the way in and back
        // again for the comparison.
        const std::string built = buildContinuousEtalon(cp1250::fromUtf8(c.text));
        EXPECT_EQ(cp1250::toUtf8(once(built)), c.expected);
    }
}

TEST(ContinuousEtalon, EmptyBodyGivesEmptyEtalon)
{
    EXPECT_EQ(buildContinuousEtalon(""), "");
    // Final paragraph ends are dropped, which leaves nothing here. The result must then be empty
    // and not the two spaces that doubling would add.
    EXPECT_EQ(buildContinuousEtalon("\r\n\r\n"), "");
}

TEST(ContinuousEtalon, DoublesOnlyBelowSixteenThousand)
{
    const std::string shortBody(15999, 'a');
    // Two copies and two spaces make 32000, exactly the cap tested below. A body of 16000 would
    // come to 32002, so it is held once, without a space after it.
    EXPECT_EQ(buildContinuousEtalon(shortBody).size(), 2u * 15999 + 2);

    const std::string longBody(16000, 'a');
    EXPECT_EQ(buildContinuousEtalon(longBody), longBody);
}

TEST(ContinuousEtalon, CappedAtThirtyTwoThousand)
{
    std::string text;
    // Each line of 17 characters shrinks to 16 when its CR LF becomes a space, so the 40001
    // characters gathered here still give well over 32000 after joining.
    while (text.size() < 40000) {
        text += "egy ketto harom\r\n";
    }
    const std::string built = buildContinuousEtalon(text);
    EXPECT_EQ(built.size(), 32000u);
    EXPECT_EQ(built.substr(0, 20), "egy ketto harom egy ");
}

TEST(ContinuousEtalon, TextAfterFirstStar)
{
    // Only the first star divides the text; the later one stays in the result.
    EXPECT_EQ(textAfterFirstStar("Cim\r\n\r\n*Szoveg * itt"), "Szoveg * itt");
    EXPECT_EQ(textAfterFirstStar("nincs csillag"), "nincs csillag");
}

} // namespace
} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/Margins.h"

#include <limits>

#include <gtest/gtest.h>

#include "../support/QtPrinters.h"

namespace kx {
namespace {

// Checks how the left and right margins shift the page indent, and how a margin is read from text
// and written back. The indent depends on the sum of the two side margins, with exact halves
// rounded to even and huge values held at the limits of int. The text tests cover the form in
// which margins are typed and shown.
TEST(CurrentIndent, FollowsLeftPlusRightInCentimetreSteps)
{
    struct Case
    {
        const char *name;
        double left;
        double right;
        int centimetreStep;
        int expected; // with a page indent of 1000
    };

    // Each expected value is 1000 - (4.5 - left - right) × step, with the product rounded half to
    // even. For 2.0 and 2.0 at step 33 that is 0.5 × 33 = 16.5, rounded to 16, giving 984. In
    // binary 4.5 - 2.3 - 2.1 is not exactly 0.1, so at step 5 the product can land just above 0.5;
    // rounding that to 1 would give 999 instead of 1000.
    const Case cases[] = {
        {"default margins give the page indent", 2.5, 2.0, 33, 1000},
        {"same sum the other way round", 2.0, 2.5, 33, 1000},
        {"one centimetre more narrows by a step", 3.0, 2.5, 33, 1033},
        {"one centimetre less widens by a step", 2.0, 1.5, 33, 967},
        {"16.5 rounds to the even 16", 2.0, 2.0, 33, 984},
        {"-16.5 rounds to the even -16", 2.5, 2.5, 33, 1016},
        {"17.5 rounds to the even 18", 2.0, 2.0, 35, 982},
        {"2.5 rounds to the even 2", 2.0, 2.0, 5, 998},
        {"decimal half despite binary noise", 2.3, 2.1, 5, 1000},
        {"negative decimal half despite binary noise", 2.3, 2.3, 15, 1002},
        {"below a half rounds down", 2.0, 2.1, 33, 987},
        {"wide margins of 12.5 cm", 12.5, 2.0, 33, 1330},
        {"no margins at all", 0.0, 0.0, 33, 852},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PageMargins margins;
        margins.left = c.left;
        margins.right = c.right;
        EXPECT_EQ(currentIndentFor(1000, c.centimetreStep, margins), c.expected);
    }
}

TEST(CurrentIndent, TopAndBottomDoNotMatter)
{
    PageMargins margins;
    margins.top = 7.0;
    margins.bottom = 0.0;
    // The untouched left and right defaults add up to 4.5, so the shift is zero and the indent
    // comes back unchanged.
    EXPECT_EQ(currentIndentFor(100, 33, margins), 100);
}

TEST(CurrentIndent, HugeTypedMarginStaysInRange)
{
    PageMargins margins;
    margins.left = 1e300;
    // Converting a double beyond the range of int is undefined in C++, so the result has to be
    // limited before the conversion.
    EXPECT_EQ(currentIndentFor(100, 33, margins), std::numeric_limits<int>::max());
    margins.left = -1e300;
    EXPECT_EQ(currentIndentFor(100, 33, margins), std::numeric_limits<int>::min());
}

TEST(MarginText, ReadsDecimalPointNumbersOnly)
{
    struct Case
    {
        const char *text;
        std::optional<double> expected;
    };

    // Spaces around the number are accepted, but a decimal comma or a unit after it makes the
    // whole text invalid rather than cutting it short at 2. "inf" and "nan" are refused although
    // common number parsers accept them.
    const Case cases[] = {
        {"2.5", 2.5},
        {"12.5", 12.5},
        {"3", 3.0},
        {" 1.7 ", 1.7},
        {"0.0", 0.0},
        {"2,5", std::nullopt},
        {"", std::nullopt},
        {"cm", std::nullopt},
        {"2.5 cm", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseMargin(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(MarginText, ShowsOneDecimalWithAPoint)
{
    EXPECT_EQ(formatMargin(2.5), QStringLiteral("2.5"));
    // A whole number keeps its ".0".
    EXPECT_EQ(formatMargin(2.0), QStringLiteral("2.0"));
    EXPECT_EQ(formatMargin(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(formatMargin(0.0), QStringLiteral("0.0"));
}

} // namespace
} // namespace kx

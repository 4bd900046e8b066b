// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/EtalonSetup.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

// Exercises the helpers that set up a sample text: trimming blank lines at its end, repeating a
// short task, spotting an exercise series and proposing margins. Repetition is checked by
// rebuilding the text, keeping the first keepLength bytes and adding append, so the two parts of a
// TaskRepetition have to fit each other. The larger tests are tables whose loop compares one call
// per row. Accented text is written as code page 1250 bytes, so lengths are byte counts.
TEST(EtalonLineCount, DropsAtMostTwoBlankLinesAtTheEnd)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> lines;
        int count;
    };

    // A line is blank when it is empty or holds exactly one space, and no more than two blank
    // lines go. {"a", "", "", ""} shrinks from 4 to 2 and keeps one blank line, {"a", " ", ""}
    // goes down to 1. An empty list stays at 0 and does not turn negative.
    const Case cases[] = {
        {"no blank end", {"a", "b"}, 2},
        {"one empty", {"a", "b", ""}, 2},
        {"empty and single space", {"a", " ", ""}, 1},
        {"three blank lines: two go", {"a", "", "", ""}, 2},
        {"two spaces are text", {"a", "  "}, 2},
        {"nothing", {}, 0},
        {"only blank", {""}, 0},
    };
    for (const Case &c : cases) {
        // The same EXPECT line runs for each row, so the trace is what names the failing case.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trimmedEtalonLineCount(c.lines), c.count);
    }
}

// Both conditions have to hold: the line count minus the body line is below 5, and the repeat
// count is above 1. (3, 1, 3) leaves 2 lines and passes, while (3, 1, 1) fails on the repeat count
// alone.
TEST(ShortTask, FewerThanFiveLinesAfterTheBodyAndARepeatCount)
{
    EXPECT_TRUE(isShortTask(3, 1, 3));
    EXPECT_TRUE(isShortTask(7, 3, 2)); // 4 lines after the body line
    EXPECT_FALSE(isShortTask(8, 3, 2)); // 5
    EXPECT_FALSE(isShortTask(3, 1, 1));
    EXPECT_FALSE(isShortTask(3, 1, 0));
}

TEST(ShortTask, LineModeAppendsTheBodyLinesUntilTheRepeatCountIsReached)
{
    const std::string text = "*alma\r\nkorte\r\nszilva\r\n";
    // The text ends with a line break, so its line table has an empty fourth line. The call passes
    // 3 as the last line to leave it out.
    const std::vector<std::string> lines = {"*alma", "korte", "szilva", ""};
    // The kept text counts as the first of the three copies, so two are appended. The star opens
    // the body but is not part of it, which is why the copies start with "alma".
    const TaskRepetition r = repeatBodyLines(text, lines, 1, 3, 3);
    std::string result = text.substr(0, static_cast<std::size_t>(r.keepLength)) + r.append;
    EXPECT_EQ(result,
              "*alma\r\nkorte\r\nszilva\r\nalma\r\nkorte\r\nszilva\r\nalma\r\nkorte\r\nszilva");
}

TEST(ShortTask, LineModeRepeatsOnlyTheBody)
{
    const std::string text = "Cim\r\n\r\n*egy\r\nketto \r\n \r\n";
    const std::vector<std::string> lines = {"Cim", "", "*egy", "ketto ", " ", ""};
    const TaskRepetition r = repeatBodyLines(text, lines, 3, 4, 2);
    EXPECT_EQ(r.keepLength, 19); // the empty and single-space lines at the end go
    EXPECT_EQ(r.append, "\r\negy\r\nketto ");
}

TEST(ShortTask, RepeatCountOneOrABodyPastTheEndAppendsNothing)
{
    const std::vector<std::string> lines = {"*alma", "korte"};
    EXPECT_EQ(repeatBodyLines("*alma\r\nkorte", lines, 1, 2, 1).append, "");
    EXPECT_EQ(repeatBodyText("*alma korte", 1).append, "");
    EXPECT_EQ(repeatBodyLines("*alma\r\nkorte", lines, 5, 2, 3).append, "");
}

TEST(ShortTask, FreeFlowJoinsTheCopiesWithSingleSpaces)
{
    struct Case
    {
        const char *name;
        std::string text;
        int repeat;
        std::string result;
    };

    // The body runs from behind the star, or from the start of the text without one. Spaces and
    // line breaks at the end go before joining: "*xy  " keeps "*xy" and gets " xy". Line breaks
    // inside the body are copied as they are.
    const Case cases[] = {
        {"after the star", "Cim\r\n\r\n*a b c\r\n", 3, "Cim\r\n\r\n*a b c a b c a b c"},
        {"no star: whole text", "a b\r\nc\r\n\r\n", 2, "a b\r\nc a b\r\nc"},
        {"trailing spaces go", "*xy  ", 2, "*xy xy"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TaskRepetition r = repeatBodyText(c.text, c.repeat);
        EXPECT_EQ(c.text.substr(0, static_cast<std::size_t>(r.keepLength)) + r.append, c.result);
    }
}

// Matching covers the lower-case, capitalised and all-capital forms. It does not ignore case in
// general, as "FeladatSor" shows.
TEST(ExerciseSeries, NamedInThreeSpellings)
{
    EXPECT_TRUE(mentionsExerciseSeries("1. Feladatsor, az alaptart\xE1s bet\xFBi"));
    EXPECT_TRUE(mentionsExerciseSeries("a feladatsor"));
    EXPECT_TRUE(mentionsExerciseSeries("FELADATSOR 2"));
    EXPECT_FALSE(mentionsExerciseSeries("FeladatSor"));
    EXPECT_FALSE(mentionsExerciseSeries(""));
}

// A longest line of 66 or more asks for narrow margins, 65 or less for the usual ones, and a
// proposal comes only if the current margins are of the other kind. The indent for narrow margins
// is 100 - 2 * 33 = 34. That shift is fixed: 2.45 + 2.0 also gives 34, though its real difference
// to 2.5 cm is 1.95 cm.
TEST(MarginProposal, NarrowForLongLinesUsualForShortOnes)
{
    struct Case
    {
        const char *name;
        int longest;
        double left;
        double right;
        // When this is false the three values after it are fillers and are not compared.
        bool proposed;
        double newLeft;
        double newRight;
        int indent;
    };

    // Page indent 100, 33 units per centimetre.
    const Case cases[] = {
        {"70 on usual margins", 70, 2.5, 2.0, true, 1.5, 1.0, 100 - 66},
        {"60 on narrow margins", 60, 1.5, 1.0, true, 2.5, 2.0, 100},
        {"70 on narrow margins stays", 70, 1.5, 1.0, false, 0, 0, 0},
        {"60 on usual margins stays", 60, 2.5, 2.0, false, 0, 0, 0},
        {"65 is short", 65, 1.5, 1.0, true, 2.5, 2.0, 100},
        {"66 on 4.45 cm", 66, 2.45, 2.0, true, 1.5, 1.0, 34},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = proposeMargins(c.longest, c.left, c.right, 100, 33);
        // An ASSERT, because a wrong presence makes the value checks below pointless. Rows that
        // expect no proposal still pass it, hence the test of p before it is dereferenced.
        ASSERT_EQ(p.has_value(), c.proposed);
        if (p) {
            // Exact comparison of doubles works because 1.0, 1.5, 2.0 and 2.5 have exact binary
            // forms.
            EXPECT_EQ(p->left, c.newLeft);
            EXPECT_EQ(p->right, c.newRight);
            EXPECT_EQ(p->currentIndent, c.indent);
        }
    }
}

// CR LF, LF and a lone CR each end a line, and the last line counts without one. A leading star is
// left out of the length: 79 bytes give 78.
TEST(MarginProposal, LongestLineAsTheFileHoldsIt)
{
    const struct
    {
        const char *name;
        std::string text;
        int longest;
    } cases[] = {
        {"empty", "", 0},
        {"CR LF lines", "abc\r\nabcdef\r\nab", 6},
        {"LF and CR lines", "abcdefg\nab\rabcd", 7},
        {"the star is not typed", "*" + std::string(78, 'x') + "\r\nrovid", 78},
        {"last line longest, no line end", "ab\r\n" + std::string(90, 'y'), 90},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(longestTextLine(c.text), c.longest);
    }
}

TEST(MarginProposal, MessageShowsOneDecimal)
{
    EXPECT_EQ(marginProposalMessage(1.5, 1.0),
              "\r\n\xDAj marg\xF3 be\xE1ll\xEDt\xE1sok:\r\n\r\n     bal marg\xF3   : 1.5 cm\r\n"
              "     jobb marg\xF3: 1.0 cm\r\n");
    EXPECT_NE(marginProposalMessage(2.5, 2.0).find(": 2.5 cm\r\n"), std::string::npos);
    EXPECT_NE(marginProposalMessage(2.5, 2.0).find(": 2.0 cm\r\n"), std::string::npos);
    EXPECT_EQ(oneDecimal(2.04), "2.0");
    EXPECT_EQ(oneDecimal(0.96), "1.0");
    // 12.25 is exact in binary, so this is a true tie. It has to round up, where rounding half to
    // even would give "12.2".
    EXPECT_EQ(oneDecimal(12.25), "12.3");
}

} // namespace
} // namespace kx

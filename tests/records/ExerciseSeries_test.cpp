// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ExerciseSeries.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/Cp1250Literal.h"

namespace kx {
namespace {

using kx::test::cp;

// A series of `count` exercises 1.1 … 1.count, each of two lines.
std::vector<std::string> seriesText(int count)
{
    // The first line is the title of the series, which the scan passes over.
    std::vector<std::string> lines {cp("1. Feladatsor, az alaptartás betűi")};
    for (int i = 1; i <= count; ++i) {
        // Odd exercises follow an empty line and even ones a line of two spaces, so both kinds
        // have to count as blank.
        lines.emplace_back(i % 2 ? "" : "  ");
        lines.push_back("1." + std::to_string(i));
        lines.push_back("asdf jkl " + std::to_string(i));
        lines.push_back("fdsa lkj " + std::to_string(i));
    }
    return lines;
}

TEST(ExerciseScan, FindsNumberLinesAfterBlankLines)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> lines;
        std::vector<std::string> expected;
    };

    // A number line stands after a blank line, has its full stop in the second or third position
    // and a digit after it. "12.3" passes, while "123.4" and "1. sor" do not. Only five characters
    // are kept, so "12.345" becomes "12.34".
    const Case cases[] = {
        {"twelve exercises, 1.1 and 1.10 apart",
         seriesText(12),
         {"1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "1.10", "1.11", "1.12"}},
        {"only the first twenty",
         seriesText(23),
         [] {
             std::vector<std::string> ids;
             // The text has 23 exercises, but the list is expected to end at 1.20.
             for (int i = 1; i <= 20; ++i) {
                 ids.push_back("1." + std::to_string(i));
             }
             return ids;
         }()},
        {"full stop at the third position", {"Feladatsor", "", "12.3", "x"}, {"12.3"}},
        {"a long number line is cut to five", {"Feladatsor", "", "12.345", "x"}, {"12.34"}},
        {"not after a blank line", {"Feladatsor", "x", "1.1", "y"}, {}},
        {"no digit after the full stop", {"Feladatsor", "", "1. sor", "y"}, {}},
        {"full stop too far", {"Feladatsor", "", "123.4", "y"}, {}},
        {"the title line itself is not scanned", {"1.1 Feladatsor", "", "2.1"}, {"2.1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scanExercises(c.lines), c.expected);
    }
}

TEST(ExerciseScan, ExerciseLinesUpToTheNextBlankLine)
{
    const std::vector<std::string> text = seriesText(12);
    const auto first = exerciseLines(text, "1.1");
    // Ends the test before an empty optional is dereferenced.
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, (std::vector<std::string> {"asdf jkl 1", "fdsa lkj 1"}));
    // "1.10" begins with "1.1", so the number has to be compared as a whole; a match on the
    // beginning would mix up the two exercises.
    const auto tenth = exerciseLines(text, "1.10");
    ASSERT_TRUE(tenth.has_value());
    EXPECT_EQ(*tenth, (std::vector<std::string> {"asdf jkl 10", "fdsa lkj 10"}));
    EXPECT_FALSE(exerciseLines(text, "2.1").has_value());
    // The last exercise runs to the end of the text.
    EXPECT_EQ(exerciseLines(text, "1.12")->size(), 2U);
    // A number line cut to five characters still finds its exercise.
    EXPECT_EQ(*exerciseLines({"T", "", "12.345", "abc"}, "12.34"),
              std::vector<std::string> {"abc"});
}

TEST(ExerciseScan, LengthCountsOneEnterBetweenLines)
{
    // Three lines of 59 characters and the two Enters between them give 177 + 2 = 179.
    EXPECT_EQ(exerciseLength({std::string(59, 'a'), std::string(59, 'b'), std::string(59, 'c')}),
              179);
    EXPECT_EQ(exerciseLength({"abc"}), 3);
    // With no lines there is no Enter to count either, so the length is 0 and not -1.
    EXPECT_EQ(exerciseLength({}), 0);
}

TEST(ExerciseStatus, LastResultOfEachExerciseIsShown)
{
    // "1.10" stands before "1.3", so the statuses must follow the order given here and not a
    // sorted one.
    const std::vector<std::string> ids {"1.1", "1.2", "1.10", "1.3"};
    // A leading minus marks a failed attempt. The exercise number runs up to the underscore, and
    // the text shown is what lies between the underscore and the first "=".
    const std::vector<std::string> results {
        "-1.1_20/15-3=0101KE.RTF=0*10*N",
        "1.1_20/19-0=(80)0101KE.RTF=11*20*N",
        "-1.2_20/10-5=0101KE.RTF=21*30*N",
        "-1.10_20/12-4=0102KE.RTF=0*10*J",
        "1.3_20/20-1",
        "-1.1_20/5-9=0103KE.RTF=0*10*N",
        "garbage",
    };
    const std::vector<ExerciseStatus> statuses = exerciseStatuses(ids, results);
    ASSERT_EQ(statuses.size(), 4U);
    // A failed attempt after a passed one changes the text, never the done state.
    EXPECT_TRUE(statuses[0].done);
    EXPECT_EQ(statuses[0].resultText, cp("  Leütés-hiba: 20/5-9"));
    EXPECT_FALSE(statuses[1].done);
    EXPECT_EQ(statuses[1].resultText, cp("  Leütés-hiba: 20/10-5"));
    // 1.10 is not 1.1: its own line only.
    EXPECT_FALSE(statuses[2].done);
    EXPECT_EQ(statuses[2].resultText, cp("  Leütés-hiba: 20/12-4"));
    // Without "=" the rest of the line is the result.
    EXPECT_TRUE(statuses[3].done);
    EXPECT_EQ(statuses[3].resultText, cp("  Leütés-hiba: 20/20-1"));
    // The done states are true, false, false, true, so the first exercise to do is at position 1.
    EXPECT_EQ(firstToDo(statuses), 1U);

    const std::vector<ExerciseStatus> none = exerciseStatuses(ids, {});
    // Dashes stand in for the result of an exercise that has no line yet.
    EXPECT_EQ(none[0].resultText, "---");
    EXPECT_EQ(firstToDo(none), 0U);
    // When all the exercises are done there is no position to return, so the result is empty and
    // not the size of the list.
    EXPECT_EQ(firstToDo(exerciseStatuses({"1.1"}, {"1.1_1/1-0=x"})), std::nullopt);
}

TEST(ExerciseStatus, StateAndBestTryOfEachExercise)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> results;
        ExerciseState state;
        int bestKeystrokes;
        int bestErrors;
    };

    // A pass always outranks a failed try, so 58 with 2 errors beats a failed 30 with none. Among
    // failed tries the fewer errors win, 40-4 over 59-6, and on equal errors the more keystrokes,
    // 50-4 over 40-4. The value -1 means that no figures are known, either because there was no
    // try or because its line cannot be read.
    const Case cases[] = {
        {"not tried", {}, ExerciseState::NotTried, -1, -1},
        {"failed once", {"-1.1_59/59-5=0101KE.RTF=0*10*N"}, ExerciseState::Failed, 59, 5},
        {"failed twice: the fewer errors",
         {"-1.1_59/40-4=x", "-1.1_59/59-6=x"},
         ExerciseState::Failed,
         40,
         4},
        {"same errors: the more keystrokes",
         {"-1.1_59/40-4=x", "-1.1_59/50-4=x"},
         ExerciseState::Failed,
         50,
         4},
        {"a pass beats a failed try with fewer errors",
         {"-1.1_59/30-0=x", "1.1_59/58-2=x"},
         ExerciseState::Passed,
         58,
         2},
        {"failed after a pass stays passed",
         {"1.1_59/58-2=x", "-1.1_59/10-9=x"},
         ExerciseState::Passed,
         58,
         2},
        {"figures that cannot be read", {"-1.1_garbage"}, ExerciseState::Failed, -1, -1},
        {"another exercise's line", {"-1.10_59/59-5=x"}, ExerciseState::NotTried, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only 1.1 is asked for, so a line for 1.10 must leave it untried.
        const std::vector<ExerciseStatus> statuses = exerciseStatuses({"1.1"}, c.results);
        ASSERT_EQ(statuses.size(), 1U);
        EXPECT_EQ(statuses[0].state, c.state);
        // The done flag must agree with the state in all the cases, since the two are separate
        // fields that could drift apart.
        EXPECT_EQ(statuses[0].done, c.state == ExerciseState::Passed);
        EXPECT_EQ(statuses[0].bestKeystrokes, c.bestKeystrokes);
        EXPECT_EQ(statuses[0].bestErrors, c.bestErrors);
    }
}

} // namespace
} // namespace kx

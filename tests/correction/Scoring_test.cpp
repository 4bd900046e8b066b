// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/Scoring.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/Cp1250Literal.h"
#include "core/Cp1250.h"

namespace kx {
namespace {

using kx::test::cp;

// Checks the path from typed lines to a grade: counting keystrokes, rounding the base, working out
// errors per mille, and choosing and wording the grade. Most tests call evaluate with bare numbers
// and look at the Score it returns or at the text made from it. The RecountTest fixture starts
// earlier, from work lines in the tables, and covers recountKeystrokes and score. Grades come from
// two tables, a stricter one for work with correction keys and a milder one without, so many cases
// check both.
TEST(Scoring, GradesByBothTables)
{
    struct Case
    {
        const char *name;
        int keystrokes;
        int errors;
        int base;
        const char *perMille;
        const char *withKeys; // the whole grade row of a stored work
        const char *withoutKeys;
    };

    // Cases sit on and just beside the grade limits, which belong to the better grade: 3 / 1000 is
    // still a 3 with keys, 3 / 990 = 3,03 is a 2. Shortness goes by the keystrokes, not the
    // rounded base: 199 has base 200 but no grade, while 200 keystrokes are graded. Short work
    // without errors does get one.
    const Case cases[] = {
        {"last digit below 5 stays",
         1234,
         1,
         1234,
         " 0,81",
         "  Osztályzat:  Jeles [5]",
         "  Osztályzat:  Jeles (5)  (Javítószerkezet nélkül)"},
        {"last digit 5 goes up",
         1235,
         2,
         1240,
         " 1,61",
         "  Osztályzat:  Jó [4]",
         "  Osztályzat:  Jeles (5)  (Javítószerkezet nélkül)"},
        {"exactly 1 per mille is still 5",
         1000,
         1,
         1000,
         " 1,00",
         "  Osztályzat:  Jeles [5]",
         "  Osztályzat:  Jeles (5)  (Javítószerkezet nélkül)"},
        {"just below 1 per mille",
         1001,
         1,
         1001,
         " 1,00",
         "  Osztályzat:  Jeles [5]",
         "  Osztályzat:  Jeles (5)  (Javítószerkezet nélkül)"},
        {"exactly 3",
         1000,
         3,
         1000,
         " 3,00",
         "  Osztályzat:  Közepes [3]",
         "  Osztályzat:  Jó (4)  (Javítószerkezet nélkül)"},
        {"just above 3",
         990,
         3,
         990,
         " 3,03",
         "  Osztályzat:  Elégséges [2]",
         "  Osztályzat:  Jó (4)  (Javítószerkezet nélkül)"},
        {"exactly 4",
         1000,
         4,
         1000,
         " 4,00",
         "  Osztályzat:  Elégséges [2]",
         "  Osztályzat:  Jó (4)  (Javítószerkezet nélkül)"},
        {"5 per mille",
         1000,
         5,
         1000,
         " 5,00",
         "  Osztályzat:  Elégtelen [1]",
         "  Osztályzat:  Közepes (3)  (Javítószerkezet nélkül)"},
        {"6 per mille",
         1000,
         6,
         1000,
         " 6,00",
         "  Osztályzat:  Elégtelen [1]",
         "  Osztályzat:  Elégséges (2)  (Javítószerkezet nélkül)"},
        {"above 6",
         1000,
         7,
         1000,
         " 7,00",
         "  Osztályzat:  Elégtelen [1]",
         "  Osztályzat:  Elégtelen (1)  (Javítószerkezet nélkül)"},
        {"short work, no grade on either table",
         199,
         1,
         200,
         " 5,00",
         "  Osztályzat:  -",
         "  Osztályzat:  -"},
        {"short work without errors is graded",
         150,
         0,
         150,
         " 0,00",
         "  Osztályzat:  Jeles [5]",
         "  Osztályzat:  Jeles (5)  (Javítószerkezet nélkül)"},
        {"200 keystrokes is no longer short",
         200,
         2,
         200,
         "10,00",
         "  Osztályzat:  Elégtelen [1]",
         "  Osztályzat:  Elégtelen (1)  (Javítószerkezet nélkül)"},
        {"nothing typed", 0, 0, 0, "-", "  Osztályzat:  -", "  Osztályzat:  -"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Score s = evaluate(c.keystrokes, c.errors);
        EXPECT_EQ(s.base, c.base);
        EXPECT_EQ(perMilleText(s), c.perMille);
        // The third argument is false, so no correction presses are added to the row.
        EXPECT_EQ(gradeLine(s, true, false, 0), cp(c.withKeys));
        EXPECT_EQ(gradeLine(s, false, false, 0), cp(c.withoutKeys));
    }
}

TEST(Scoring, GradeValueIsPerMilleTimesTenThousand)
{
    // Whole numbers make the limits exact. 1 / 1001 gives 9990, under the limit of 10000, though
    // its text also reads 1,00. For 1235 the base is 1240, and 2 / 1240 gives 16129.
    EXPECT_EQ(evaluate(1000, 1).gradeValue, 10000u);
    EXPECT_EQ(evaluate(1001, 1).gradeValue, 9990u);
    EXPECT_EQ(evaluate(1235, 2).gradeValue, 16129u);
    // 9 errors in 3000 keystrokes: exactly 3 per mille.
    EXPECT_EQ(evaluate(3000, 9).gradeValue, 30000u);
    // A limit is inclusive: one unit above 30000 already costs a grade.
    EXPECT_EQ(gradeNumber(30000, true), 3);
    EXPECT_EQ(gradeNumber(30001, true), 2);
    EXPECT_EQ(gradeNumber(40001, false), 3);
    EXPECT_EQ(gradeNumber(60001, false), 1);
}

TEST(Scoring, PerMilleBaseRoundsUpToTensButNeverPastTheLargestInt)
{
    EXPECT_EQ(perMilleBase(1234), 1234);
    EXPECT_EQ(perMilleBase(1235), 1240);
    // The largest int ends in 7, so rounding up to tens would overflow; the value is kept as it
    // is.
    EXPECT_EQ(perMilleBase(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
    EXPECT_TRUE(evaluate(std::numeric_limits<int>::max(), 1).hasPerMille);
}

TEST(Scoring, PerMilleRoundsLikePrintf)
{
    // 1 / 800 × 1000 = 1,25 exactly: printf rounds the binary value, a tie to even.
    EXPECT_EQ(perMilleText(evaluate(800, 1)), " 1,25");
    // 0,125 lies halfway and goes to the even 0,12, where rounding half up would give 0,13.
    EXPECT_EQ(perMilleText(evaluate(8000, 1)), " 0,12");
    EXPECT_EQ(perMilleText(evaluate(1230, 3)), " 2,44");
    // Five characters is only the least width; longer values are not cut.
    EXPECT_EQ(perMilleText(evaluate(10, 2)), "200,00");
}

TEST(Scoring, NetKeystrokesAndUncorrectable)
{
    // Each error costs 100 keystrokes, and 300 − 500 stops at 0 instead of going negative.
    EXPECT_EQ(evaluate(300, 5).net, 0);
    EXPECT_EQ(evaluate(1234, 3).net, 934);
    EXPECT_FALSE(evaluate(1000, 200).uncorrectable); // exactly 200 per mille
    EXPECT_TRUE(evaluate(1000, 201).uncorrectable);
    const Score none = evaluate(0, 0);
    // With nothing typed there is no per mille to compare, yet the work counts as uncorrectable.
    EXPECT_TRUE(none.uncorrectable);
    EXPECT_FALSE(none.hasPerMille);
}

TEST(Scoring, KeystrokesPerMinute)
{
    struct Case
    {
        const char *name;
        int keystrokes;
        double seconds;
        bool typed;
        int expected;
    };

    // The two half cases show rounding in tenths before the fraction is cut. 1195 keystrokes in
    // 100 minutes are 11,95, or 119,5 tenths, which become 120 and give 12. 1185 are 118,5 tenths,
    // which become 118 and give 11; rounding straight to a whole number would give 12.
    const Case cases[] = {
        {"1234 in ten minutes", 1234, 600.0, true, 123},
        {"stored work", 1234, 600.0, false, 0},
        {"no duration", 1234, 0.0, true, 0},
        {"half rounds to even, up", 1195, 6000.0, true, 12}, // 119,5 → 120
        {"half rounds to even, down", 1185, 6000.0, true, 11}, // 118,5 → 118
        {"one minute", 250, 60.0, true, 250},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keystrokesPerMinute(c.keystrokes, c.seconds, c.typed), c.expected);
    }
}

class RecountTest : public ::testing::Test
{
protected:
    void setWork(const std::vector<std::string> &lines)
    {
        tables->work.clear();
        for (const std::string &line : lines) {
            // Stored as CP1250, so that an accented letter is one character to count and not two.
            tables->work.append(cp1250::fromUtf8(line));
        }
    }

    std::unique_ptr<CorrectionTables> tables = std::make_unique<CorrectionTables>();
};

TEST_F(RecountTest, CountsLineEndsByMode)
{
    setWork({"abc", "de"});
    // In line mode each line but the last adds one for its end: 4 + 2 = 6.
    EXPECT_EQ(recountKeystrokes(*tables, 1, 2, true), 6);
    EXPECT_EQ(tables->lineKeystrokes[1], 4);
    EXPECT_EQ(tables->lineKeystrokes[2], 2);
    // Outside line mode these line ends cost nothing: 3 + 2 = 5.
    EXPECT_EQ(recountKeystrokes(*tables, 1, 2, false), 5);

    setWork({"abc", "", "de"});
    // Here the empty line counts as two keystrokes: 3 + 2 + 2 = 7.
    EXPECT_EQ(recountKeystrokes(*tables, 1, 3, false), 7);
    EXPECT_EQ(tables->lineKeystrokes[2], 2);
}

TEST_F(RecountTest, StartsAtTheBodyAndScores)
{
    setWork({"Fejléc", "", "Árvíztűrő tükörfúrógép", "Ez?"});
    ScoreInput in;
    in.firstLine = 3;
    in.lastLine = 4;
    in.lineMode = true;
    in.errors = 0;
    const Score s = score(*tables, in);
    // Capitals and the question mark count twice. The first body line has 22 characters and one
    // capital, so 23, and 1 for its end; the last has 3 characters, two of them double.
    EXPECT_EQ(s.keystrokes, 23 + 1 + 5);
    EXPECT_EQ(tables->lineKeystrokes[1], 0); // header lines are not counted
    EXPECT_EQ(tables->lineKeystrokes[3], 24);
}

TEST_F(RecountTest, EmptyRangeHasNoKeystrokes)
{
    setWork({"abc"});
    // The first line is after the last, so the range is empty. The speed stays 0 although 600
    // seconds are given.
    const Score s = score(*tables, ScoreInput {2, 1, true, 0, 600.0, true, true, 0});
    EXPECT_EQ(s.keystrokes, 0);
    EXPECT_TRUE(s.uncorrectable);
    EXPECT_EQ(perMilleText(s), "-");
    EXPECT_EQ(s.perMinute, 0);
}

TEST(Scoring, GradeLineQualifiers)
{
    const Score s = evaluate(1000, 3);
    EXPECT_EQ(gradeLine(s, true, true, 4), cp("  Osztályzat:  Közepes [3]    (4 javítás)"));
    EXPECT_EQ(gradeLine(s, false, true, 4), cp("  Osztályzat:  Jó (4)  (Javítószerkezet nélkül)"));
    // No grade: the presses are still told, the "without" note needs a grade.
    const Score shortWork = evaluate(199, 1);
    EXPECT_EQ(gradeLine(shortWork, true, true, 2), cp("  Osztályzat:  -    (2 javítás)"));
    EXPECT_EQ(gradeLine(shortWork, false, true, 2), cp("  Osztályzat:  -"));

    // With a grade the label is dropped; without one the whole row comes back.
    EXPECT_EQ(reportedGrade(s, true), cp("  Közepes [3]"));
    EXPECT_EQ(reportedGrade(shortWork, true), cp("  Osztályzat:  -"));
    EXPECT_EQ(reportedGrade(evaluate(0, 0), false), cp("  Osztályzat:  -"));
}

TEST(Scoring, SeriesSummaryAndPassTest)
{
    Score s = evaluate(190, 2);
    s.perMinute = 95;
    // The number passed in, the keystrokes, the errors and, in brackets, the speed. The brackets
    // go when the flag is false or the speed is 0.
    EXPECT_EQ(seriesSummary(188, s, true), "_188/190-2=(95)");
    EXPECT_EQ(seriesSummary(188, s, false), "_188/190-2=");
    s.perMinute = 0;
    EXPECT_EQ(seriesSummary(188, s, true), "_188/190-2=");

    // Three errors with three allowed pass, four fail. Being 8 short of 179 still passes, but 10
    // short fails even without errors.
    EXPECT_TRUE(exercisePassed(3, 171, 179, 3));
    EXPECT_FALSE(exercisePassed(4, 171, 179, 3));
    EXPECT_FALSE(exercisePassed(0, 169, 179, 3));
}

} // namespace
} // namespace kx

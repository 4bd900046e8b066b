// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/SeriesResults.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/Cp1250Literal.h"
#include "core/Cp1250.h"
#include "core/LineScrambler.h"
#include "correction/Scoring.h"

namespace kx {
namespace {

using kx::test::cp;

// FSR_No expects lines as they stand in a series file, that is scrambled. The cases are written in
// plain text and pass through here first.
std::vector<std::string> scrambled(const std::vector<std::string> &lines)
{
    std::vector<std::string> out;
    for (const std::string &line : lines) {
        out.push_back(scrambler::scramble(line));
    }
    return out;
}

TEST(ExerciseResultLine, BuiltFromTheCorrectedExercise)
{
    // The speed is set by hand after evaluate, so that the (95) in the expected line does not
    // depend on how the score was timed. The summary part then reads: character total 188,
    // keystrokes 190, errors 2, speed 95.
    Score s = evaluate(190, 2);
    s.perMinute = 95;
    EXPECT_EQ(
        exerciseResultLine("1.3", true, seriesSummary(188, s, true), "1214KE.RTF", 0, 412, false),
        "1.3_188/190-2=(95)1214KE.RTF=0*412*N");
    // Not passed: the minus and the identifier together are cut to 6 characters.
    EXPECT_EQ(exerciseResultLine("12.34", false, "_50/40-9=", "0102AB.RTF", 7, 90, true),
              "-12.34_50/40-9=0102AB.RTF=7*90*J");
    // "-123.45" has 7 characters, so its last digit goes and the underscore follows straight after
    // "-123.4". The minus takes one of the six places, which leaves a failed exercise one
    // character less for its identifier.
    EXPECT_EQ(exerciseResultLine("123.45", false, "_5/4-0=", "0102AB.RTF", 0, 1, true).substr(0, 7),
              "-123.4_");
}

// The series number is what stands before the first full stop, with a failed exercise's minus left
// out: "-3.1_" gives 3. The stop must come early in the line; in "123.4_" it is the fourth
// character and still counts, while in "12345.6" it is the sixth and does not. A line without a
// usable stop, such as "xx", is passed over for the next one. The answer is 99 when no number is
// found, also for no lines, for letters before the stop and for nothing before it.
TEST(FsrNo, SeriesNumberFromTheFirstExerciseLine)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> plain;
        int expected;
    };

    const Case cases[] = {
        {"passed first line", {"12.3_100/99-1=0101KE.RTF=0*10*J"}, 12},
        {"failed first line", {"-3.1_100/50-9=0101KE.RTF=0*10*J"}, 3},
        {"no lines", {}, 99},
        {"later line is the first with a number",
         {"xx", "4.2_100/99-1=0101KE.RTF=0*10*J", "5.1_"},
         4},
        {"no full stop near the start: the last line is used", {"abcdef.1", "12345.6"}, 99},
        {"not a number", {"ab.1_1/1-1="}, 99},
        {"full stop at position 4", {"123.4_"}, 123},
        {"leading full stop", {".12_"}, 99},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FSR_No(scrambled(c.plain)), c.expected);
    }
    // Lines read from a CR LF file keep working.
    EXPECT_EQ(FSR_No({scrambler::scramble("7.1_") + "\r"}), 7);
}

TEST(ParseExerciseResult, ReadsEveryField)
{
    // This is the line that exerciseResultLine builds in the test above, so writing and reading
    // are held to the same layout.
    const ExerciseResult r = ParseExerciseResult("1.3_188/190-2=(95)1214KE.RTF=0*412*N", "Alapsor");
    EXPECT_EQ(r.seriesName, "Alapsor");
    EXPECT_TRUE(r.passed);
    EXPECT_EQ(r.label, "1.3");
    EXPECT_EQ(r.characterTotal, 188);
    EXPECT_EQ(r.keystrokes, 190);
    EXPECT_EQ(r.errors, 2);
    EXPECT_EQ(r.speed, 95);
    // The date is not a field of its own: it comes from the first four digits of the daily file
    // name, 1214 giving "12.14.".
    EXPECT_EQ(r.date, "12.14.");
    EXPECT_EQ(r.dailyFileName, "1214KE.RTF");
    EXPECT_EQ(r.startOffset, 0);
    EXPECT_EQ(r.endOffset, 412);
    EXPECT_FALSE(r.correctionKeys);
    // Net is worked out and not stored in the line: 190 - 2 * 100 = -10.
    EXPECT_EQ(r.net, -10);
}

TEST(ParseExerciseResult, Variants)
{
    struct Case
    {
        const char *name;
        const char *line;
        bool passed;
        const char *label;
        int total, keystrokes, errors, speed;
        const char *date;
        const char *file;
        int start, end;
        bool keys;
    };

    // The fields are found by their separators, so one that is missing or unreadable becomes 0
    // while the others are still read. A four-digit total takes the keystrokes down with it, both
    // reading 0, but the errors are kept. With (0) as speed the file name begins right after the
    // equals sign, so the date is cut out of "(0)0" and becomes "(0.)0.". A label longer than five
    // characters is cut: "1.1234567" gives "1.123". Without the last star the end offset runs on
    // to the end of the line and the key flag stays false.
    const Case cases[] = {
        {"failed, two-digit total, no speed",
         "-1.2_59/40-7=0315KE.RTF=413*900*J",
         false,
         "1.2",
         59,
         40,
         7,
         0,
         "03.15.",
         "0315KE.RTF",
         413,
         900,
         true},
        {"no character total",
         "1.1_190-2=0315KE.RTF=5*77*N",
         true,
         "1.1",
         0,
         190,
         2,
         0,
         "03.15.",
         "0315KE.RTF",
         5,
         77,
         false},
        {"four-digit total is not read",
         "1.1_1000/990-2=0315KE.RTF=5*77*N",
         true,
         "1.1",
         0,
         0,
         2,
         0,
         "03.15.",
         "0315KE.RTF",
         5,
         77,
         false},
        {"speed of zero anchors at the equals sign",
         "1.1_59/60-0=(0)0315KE.RTF=5*77*J",
         true,
         "1.1",
         59,
         60,
         0,
         0,
         "(0.)0.",
         "(0)0315KE.RTF",
         5,
         77,
         true},
        {"end offset runs to the line end",
         "2.10_80/80-0=0101AB.RTF=10*2000",
         true,
         "2.10",
         80,
         80,
         0,
         0,
         "01.01.",
         "0101AB.RTF",
         10,
         2000,
         false},
        {"too short", "1.1_5/5-0=0101A.RTF=1*2", true, "", 0, 0, 0, 0, "", "", 0, 0, false},
        {"no daily file name",
         "1.1_188/190-2=(95)1214KE.TXT=0*412*N",
         true,
         "",
         0,
         0,
         0,
         0,
         "",
         "",
         0,
         0,
         false},
        {"long label and garbage numbers",
         "1.1234567_x/y-z=0101AB.RTF=q*r*J",
         true,
         "1.123",
         0,
         0,
         0,
         0,
         "01.01.",
         "0101AB.RTF",
         0,
         0,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ExerciseResult r = ParseExerciseResult(c.line, "S");
        // The series name comes from the caller, so it is set even when the line itself could not
        // be read.
        EXPECT_EQ(r.seriesName, "S");
        EXPECT_EQ(r.label, c.label);
        // An empty expected label marks the lines that are not parsed. Their passed column holds
        // true but is not compared; the record must keep passed false there.
        if (*c.label != '\0') {
            EXPECT_EQ(r.passed, c.passed);
        } else {
            EXPECT_FALSE(r.passed); // an unparsed line is a bare record
        }
        EXPECT_EQ(r.characterTotal, c.total);
        EXPECT_EQ(r.keystrokes, c.keystrokes);
        EXPECT_EQ(r.errors, c.errors);
        EXPECT_EQ(r.speed, c.speed);
        EXPECT_EQ(r.date, c.date);
        EXPECT_EQ(r.dailyFileName, c.file);
        EXPECT_EQ(r.startOffset, c.start);
        EXPECT_EQ(r.endOffset, c.end);
        EXPECT_EQ(r.correctionKeys, c.keys);
    }
}

TEST(FormatSeriesRow, FixedColumns)
{
    const ExerciseResult passed = ParseExerciseResult("1.3_188/190-2=(95)1214KE.RTF=0*412*N", "S");
    // Keys show as "-" or J, and passing as Igen or "-". A missing speed is printed as 0, as the
    // failed row shows, so that the columns after it do not move.
    EXPECT_EQ(FormatSeriesRow(passed), "  1.3    188/ 190     2    95    -   12.14.  Igen  ");
    const ExerciseResult failed = ParseExerciseResult("-1.12_59/40-7=0315KE.RTF=413*900*J", "S");
    EXPECT_EQ(FormatSeriesRow(failed), "  1.12    59/  40     7     0    J   03.15.   -    ");
    EXPECT_EQ(FormatSeriesRow(passed).size(), 51u);
    // Even an empty record fills all 51 columns. The header is in code page 1250, where an
    // accented letter takes one byte, so its size can be compared with that of a row.
    EXPECT_EQ(FormatSeriesRow(ExerciseResult {}).size(), 51u);
    EXPECT_EQ(seriesTableHeader().size(), 51u);
    EXPECT_EQ(seriesTableHeader(), cp("   Gyak.   Leütés    Hiba  Seb.° JSz. Dátum   Megf."));
    EXPECT_EQ(seriesTableRule(), "  " + std::string(50, '-'));
    EXPECT_EQ(seriesTableTitle(3, "Alapsor"), "   3. FELADATSOR: \"Alapsor\"");
}

// Sets just the fields that decide between attempts and leaves the others at their defaults.
ExerciseResult attempt(const char *label, bool passed, int net, int speed)
{
    ExerciseResult r;
    r.label = label;
    r.passed = passed;
    r.net = net;
    r.speed = speed;
    return r;
}

// Attempts compete only with passed ones of the same label, by net, then by speed, then by place
// in the list, the later winning. A passed attempt rules out failed ones even with less net: 100
// passed beats 300 failed. With no passed attempt the failed ones all stay. Labels are compared as
// text, so 1.1 and 1.10 are different exercises although they are the same number; in the last
// case net 10 beats 5 for 1.1, and 1.10 is untouched.
TEST(KeepBestAttempts, KeepsOneBestPassedAttemptPerLabel)
{
    struct Case
    {
        const char *name;
        std::vector<ExerciseResult> records;
        std::vector<bool> kept;
    };

    const Case cases[] = {
        {"more net keystrokes wins",
         {attempt("1.1", true, 180, 0), attempt("1.1", true, 210, 0)},
         {false, true}},
        {"a passed attempt beats a failed one with more net",
         {attempt("1.1", false, 300, 0), attempt("1.1", true, 100, 0)},
         {false, true}},
        {"failed attempts all count without a passed one",
         {attempt("1.2", false, 50, 0), attempt("1.2", false, 80, 0)},
         {true, true}},
        {"equal net: the higher speed",
         {attempt("1.1", true, 200, 90), attempt("1.1", true, 200, 80)},
         {true, false}},
        {"all equal: the later",
         {attempt("1.1", true, 200, 90), attempt("1.1", true, 200, 90)},
         {false, true}},
        {"labels are told apart",
         {attempt("1.1", true, 10, 0), attempt("1.10", true, 20, 0), attempt("1.1", true, 5, 0)},
         {true, true, false}},
    };
    // Each case is copied because KeepBestAttempts marks the records in place and the table is
    // const.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        KeepBestAttempts(c.records);
        // Records are marked and not removed or reordered, so the flags can be compared by index.
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_EQ(c.records[i].keep, c.kept[i]) << "record " << i;
        }
    }
}

TEST(TotalsGrades, DayTotalsAndSeriesGrade)
{
    struct Case
    {
        const char *name;
        int keystrokes;
        int errors;
        bool withKeys;
        const char *line;
        const char *series;
    };

    // Grades stand in round brackets without correction keys and in square ones with them, and the
    // scale is stricter with keys: 3 errors in 750 (4 per mille) is still a 4 without them, while
    // 5 in 2000 (2.5 per mille) is a 3 with them. The totals line is printed even when there is no
    // grade, but the series line is then empty. 195 keystrokes with an error get no grade, whereas
    // 144 without one do.
    const Case cases[] = {
        {"750 and 3 without keys",
         750,
         3,
         false,
         "     javítószerkezet nélkül:   750 / 3    Jó (4)",
         "    Osztályzat: Jó (4)"},
        {"195 and 1: adjusted to 200, no grade",
         195,
         1,
         false,
         "     javítószerkezet nélkül:   195 / 1",
         ""},
        {"short work without errors is graded",
         144,
         0,
         true,
         "     javítószerkezettel:       144 / 0    Jeles [5]",
         "    Osztályzat: Jeles [5] (JSZ)"},
        {"with keys",
         2000,
         5,
         true,
         "     javítószerkezettel:      2000 / 5    Közepes [3]",
         "    Osztályzat: Közepes [3] (JSZ)"},
        {"no keystrokes", 0, 0, true, "     javítószerkezettel:         0 / 0", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(taskTotalsLine(c.keystrokes, c.errors, c.withKeys), cp(c.line));
        EXPECT_EQ(seriesGradeLine(c.keystrokes, c.errors, c.withKeys), cp(c.series));
    }
    // The same bottom grade appears in both notations: 7 errors in 1000 without keys, and already
    // 5 in 1000 with them.
    EXPECT_EQ(totalsGradeText(1000, 7, false), cp("    Elégtelen (1)"));
    EXPECT_EQ(totalsGradeText(1000, 5, true), cp("    Elégtelen [1]"));
}

} // namespace
} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/Report.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/Cp1250Literal.h"
#include "core/Cp1250.h"
#include "core/LineScrambler.h"

namespace kx {
namespace {

using kx::test::cp;

// Checks the text that follows the corrected body in a report, from single rows up to the whole
// list of lines. This function gives the common input of a typed, timed copy; tests change a few
// fields of it and compare the resulting rows as CP1250 text. The first tests cover the evaluation
// block, the shortening of names and paths and the rows per minute. The fixture tests then put
// these together through buildReport, where row numbers count from 1 but the lines vector from 0.
EvaluationInput typedTimedCopy()
{
    EvaluationInput in;
    in.score = evaluate(1000, 3);
    in.score.perMinute = 100;
    in.typedWork = true;
    in.withCorrectionKeys = true;
    in.correctionPresses = 4;
    in.workName = "KE_1.rtf";
    in.etalonPath = "/iskola/ETALON/level.rtf";
    in.etalonDateTime = "2026.12.15. 10:00:00";
    in.timedCopy = true;
    in.stopwatchMinutes = 10;
    return in;
}

TEST(EvaluationBlock, TypedTimedCopyWithCorrectionKeys)
{
    // The figures follow from 1000 keystrokes and 3 errors: 3 / 1000 is 3,00 per mille, which is
    // grade 3 with correction keys, and the net is 1000 − 3 × 100 = 700. The empty row 0 sets the
    // block off from the body.
    const auto rows = evaluationBlock(typedTimedCopy());
    EXPECT_EQ(rows[0], "");
    EXPECT_EQ(rows[1], cp("  Leütésszám:   1000      Dolgozat: KE_1.rtf  (100 leütés percenként)"));
    EXPECT_EQ(rows[2], cp("  Hibaszám:        3"));
    EXPECT_EQ(rows[3], cp("  Hibaezrelék:  3,00      Etalon: /iskola/ETALON/level.rtf"));
    EXPECT_EQ(rows[4], cp("  Nettó leütés:  700      Etalon mentve: 2026.12.15. 10:00:00"));
    EXPECT_EQ(rows[5], cp("  Osztályzat:  Közepes [3]    (4 javítás)  - 10 perces -"));
}

TEST(EvaluationBlock, Variants)
{
    struct Case
    {
        const char *name;
        // A plain function pointer is enough, because the lambdas capture nothing.
        void (*change)(EvaluationInput &);
        int row;
        const char *expected;
    };

    const Case cases[] = {
        {"stored work: saved date, no speed, Enter count less the header",
         [](EvaluationInput &in) {
             in.typedWork = false;
             in.timedCopy = false;
             in.workSavedAt = "2026.12.14. 09:15:00";
             in.enterCount = 25;
             in.startLine = 4;
         },
         2,
         "  Hibaszám:        3      Dolgozat mentve: 2026.12.14. 09:15:00"},
        {"stored work grade row",
         [](EvaluationInput &in) {
             in.typedWork = false;
             in.timedCopy = false;
             in.enterCount = 25;
             in.startLine = 4;
         },
         5,
         "  Osztályzat:  Közepes [3] Enterek száma: 22"},
        {"stored work keystroke row has no speed",
         [](EvaluationInput &in) { in.typedWork = false; },
         1,
         "  Leütésszám:   1000      Dolgozat: KE_1.rtf"},
        {"no speed",
         [](EvaluationInput &in) { in.score.perMinute = 0; },
         1,
         "  Leütésszám:   1000      Dolgozat: KE_1.rtf"},
        {"internet text with the word check on",
         [](EvaluationInput &in) {
             in.internetText = true;
             in.liveWordCheck = true;
         },
         2,
         "  Hibaszám:        3      Hibajelzés: Bekapcsolva"},
        {"internet text with the word check off",
         [](EvaluationInput &in) { in.internetText = true; },
         2,
         "  Hibaszám:        3      Hibajelzés kikapcsolva"},
        {"internet text download time",
         [](EvaluationInput &in) { in.internetText = true; },
         4,
         "  Nettó leütés:  700      Etalon letöltve: 2026.12.15. 10:00:00"},
        {"without correction keys",
         [](EvaluationInput &in) {
             in.withCorrectionKeys = false;
             in.timedCopy = false;
         },
         5,
         "  Osztályzat:  Jó (4)  (Javítószerkezet nélkül)"},
        {"short work without a grade",
         [](EvaluationInput &in) {
             in.score = evaluate(199, 1);
             in.withCorrectionKeys = false;
         },
         5,
         "  Osztályzat:  -  - 10 perces -"},
        {"long etalon path",
         [](EvaluationInput &in) { in.etalonPath = "/" + std::string(49, 'a') + "/etalon.rtf"; },
         3,
         "  Hibaezrelék:  3,00      Etalon: /aa..aaaaaaaaaaaaaaaaaaaaaaaaaaaaa/etalon.rtf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh input for each case, so that no change leaks into the next one.
        EvaluationInput in = typedTimedCopy();
        c.change(in);
        EXPECT_EQ(evaluationBlock(in)[static_cast<std::size_t>(c.row)], cp(c.expected));
    }
}

TEST(EvaluationBlock, NamesAndPathsAreShortened)
{
    // 3 + 46 + 11 characters, checked by the assertion below because the cut positions depend on
    // it.
    const std::string path60 = "C:/" + std::string(46, 'x') + "/etalon.rtf";
    ASSERT_EQ(path60.size(), 60u);
    // The first 3 characters, two dots and the last 40 remain: of 60 characters, substr(20) is the
    // tail. A path of 42 stays whole.
    EXPECT_EQ(reportEtalonPath(path60), "C:/.." + path60.substr(20));
    EXPECT_EQ(reportEtalonPath(path60.substr(0, 42)), path60.substr(0, 42));

    struct Case
    {
        const char *name;
        WorkNameInput input;
        std::string expected;
    };

    const std::string longPath = "/home/tanar/Kopirex/DOLGOZAT/9a/Kiss Anna/dolgozat.rtf";
    // Up to 40 characters a name is kept. Longer ones keep their last 38 after two dots, and a
    // stored path has three leading characters before the dots as well. A series number takes the
    // place of the work name; its quoted form is cut to ten characters, so "12.345" loses the
    // closing quote.
    const Case cases[] = {
        {"typed work", {true, "KE_12.rtf", "", "/data/", false, ""}, "KE_12.rtf"},
        {"stored work of 40",
         {false, "", std::string(40, 'p'), "/data/", false, ""},
         std::string(40, 'p')},
        {"long stored path gets the drive",
         {false, "", longPath, "/home/", false, ""},
         "/ho.." + longPath.substr(longPath.size() - 38)},
        {"long typed name has no drive",
         {true, std::string(41, 'n'), "", "/home/", false, ""},
         ".." + std::string(38, 'n')},
        {"series exercise", {true, "KE_3.rtf", "", "/", true, "1.12"}, "\"FS_1.12\""},
        {"series exercise cut to ten", {true, "", "", "/", true, "12.345"}, "\"FS_12.345"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reportWorkName(c.input), c.expected);
    }
}

TEST(MinuteRows, GrowthPerMinuteAndDroppedLastMinute)
{
    // The records are running totals, so a row shows the difference from the minute before: 250 −
    // 120 = 130 keystrokes and 3 − 2 = 1 correction. The fourth minute adds no keystrokes and is
    // dropped, even though its corrections rise from 3 to 5.
    const std::vector<MinuteRecord> recorded = {{120, 2}, {250, 3}, {390, 3}, {390, 5}};
    const std::vector<std::string> expected = {
        "",
        cp("      1. perc: 120 leütés,  2 javítás"),
        cp("      2. perc: 130 leütés,  1 javítás"),
        cp("      3. perc: 140 leütés,  0 javítás"),
    };
    EXPECT_EQ(minuteRows(recorded, 10, true), expected);

    // Capped at the stopwatch minutes before the growth test.
    const auto capped = minuteRows(recorded, 2, false);
    // The leading empty row and two minutes.
    ASSERT_EQ(capped.size(), 3u);
    // With the last argument false the corrections are left out of the row.
    EXPECT_EQ(capped[2], cp("      2. perc: 130 leütés"));

    // Without a minute to show, the leading empty row is gone too.
    EXPECT_TRUE(minuteRows({{0, 0}}, 5, true).empty());
    EXPECT_TRUE(minuteRows({}, 5, true).empty());
}

// Gives each test a three-row body in tables->report; the tests pass the number of body rows to
// buildReport themselves.
class BuildReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tables->report.clear();
        tables->report.append("  Fejléc");
        tables->report.append("1>Egy *ét három    12");
        tables->report.append("   ");
    }

    std::unique_ptr<CorrectionTables> tables = std::make_unique<CorrectionTables>();
};

TEST_F(BuildReportTest, RowOrderAndCode)
{
    ReportInput in;
    in.evaluation = typedTimedCopy();
    in.minutes = {{100, 1}, {220, 1}};
    in.computerName = "GEP12";
    in.userName = "kiss.anna";
    const ReportLines r = buildReport(tables->report, 3, in);
    // Body, evaluation block, an empty row with two minute rows, and the code row.
    ASSERT_EQ(r.lines.size(), 3u + 6u + 3u + 1u);
    EXPECT_EQ(r.lastBodyRow, 3);
    // 3 body rows + 6 evaluation rows = 9, counted from 1; hence the − 1 when it is used as an
    // index below.
    EXPECT_EQ(r.gradeRow, 9);
    EXPECT_EQ(r.lines[1], "1>Egy *ét három    12");
    EXPECT_EQ(r.lines[3], "");
    EXPECT_EQ(r.lines[static_cast<std::size_t>(r.gradeRow - 1)].rfind(cp("  Osztályzat:"), 0), 0u);
    EXPECT_EQ(r.lines[9], "");
    const std::string code = r.lines.back();
    const std::string label = cp("  Kód: ");
    ASSERT_EQ(code.rfind(label, 0), 0u);
    ASSERT_EQ(code.back(), ' ');
    // The label and the closing space are not scrambled, so both must be cut off before decoding.
    // The plain text joins the computer name and the user name.
    EXPECT_EQ(scrambler::unscramble(code.substr(label.size(), code.size() - label.size() - 1)),
              "Sz:GEP12F:kiss.anna");
}

TEST_F(BuildReportTest, TeacherModeHasNoCodeAndUntimedHasNoMinutes)
{
    ReportInput in;
    in.evaluation = typedTimedCopy();
    in.evaluation.timedCopy = false;
    // A minute is supplied on purpose: with timedCopy off it must not bring any rows.
    in.minutes = {{100, 1}};
    in.teacherMode = true;
    const ReportLines r = buildReport(tables->report, 3, in);
    // 3 body rows + 6 evaluation rows, so the grade row is the last one.
    ASSERT_EQ(r.lines.size(), 9u);
    EXPECT_EQ(r.lines.back().rfind(cp("  Osztályzat:"), 0), 0u);
}

TEST_F(BuildReportTest, FullBodyKeepsItsEvaluationBlock)
{
    tables->report.clear();
    // Fills the body to its limit, so the rows added after it must go beyond kMaxLines.
    for (int i = 1; i <= kMaxLines; ++i) {
        tables->report.append("  sor");
    }
    ReportInput in;
    in.evaluation = typedTimedCopy();
    in.evaluation.timedCopy = false;
    in.computerName = std::string(80, 'g'); // cut to 64, the code to 60
    const ReportLines r = buildReport(tables->report, kMaxLines, in);
    // Six evaluation rows and the code row.
    ASSERT_EQ(r.lines.size(), static_cast<std::size_t>(kMaxLines) + 7u);
    EXPECT_EQ(r.gradeRow, kMaxLines + 6);
    // The label is 7 bytes in CP1250, followed by the cut code and the closing space.
    EXPECT_EQ(r.lines.back().size(), 7u + 60u + 1u);
}

} // namespace
} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/DaySummary.h"

#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/Cp1250Literal.h"
#include "core/LineScrambler.h"
#include "core/Text.h"

namespace kx {
namespace {

using kx::test::cp;

// Checks the summary of a student's day and of one exercise series. Task and addTask write the
// report lines that a day's document would hold, and dayOf adds a reader that hands out series
// results in scrambled form. summariseDay then adds up the works, draws a table for the series
// practised and evaluates the attempts. The tests compare the finished lines, stripped of colour
// and weight by texts, and look at those two separately where they matter.
struct Task
{
    int keystrokes = 0;
    int errors = 0;
    std::string grade = cp("  Jó (4)");
    bool perMinute = true;
    std::string work = "KE_1.rtf";
    std::string etalon = "C:\\Kopirex\\ETALON\\level.txt";
};

// The evaluation block of a correction report as the day's document holds it.
void addTask(std::vector<std::string> &lines, const Task &t)
{
    lines.push_back(cp("  0>Valami sor a munkából"));
    std::string keys =
        cp("  Leütésszám:  ") + text::rightAligned(t.keystrokes, 5) + "      Dolgozat: " + t.work;
    // The speed in brackets is what tells a typed work from one taken from a file: a work without
    // it is counted under "fájlból".
    if (t.perMinute) {
        keys += cp("  (95 leütés percenként)");
    }
    lines.push_back(keys);
    lines.push_back(cp("  Hibaszám:    ") + text::rightAligned(t.errors, 5));
    // The per mille printed here is the same whatever the counts are. One error in 195 keystrokes
    // is really 5.13, so the expected summaries follow the keystroke and error lines and not this
    // figure.
    lines.push_back(cp("  Hibaezrelék: 2,43      Etalon: ") + t.etalon);
    lines.push_back(cp("  Nettó leütés:  100      Etalon mentve: 2026.12.15. 8:00"));
    // The brackets of the grade decide the group: "(4)" counts as work without correction keys and
    // "[5]" as work with them.
    lines.push_back(t.grade);
    lines.push_back("");
}

std::vector<std::string> scrambled(const std::vector<std::string> &plain)
{
    std::vector<std::string> out;
    for (const std::string &line : plain) {
        // Lines are scrambled one by one, which keeps their number and order; the summary has to
        // restore each before reading it.
        out.push_back(scrambler::scramble(line));
    }
    return out;
}

DaySummaryInput dayOf(std::vector<std::string> document,
                      std::map<std::string, std::vector<std::string>> series = {})
{
    DaySummaryInput input;
    input.documentLines = std::move(document);
    input.studentName = cp("Kiss Éva");
    input.dailyFileName = "1215KE.RTF";
    // The map is captured by copy, because the reader is called after dayOf has returned and its
    // parameters are gone.
    input.readSeries =
        [series](const std::string &name) -> std::optional<std::vector<std::string>> {
        const auto found = series.find(name);
        // An unknown name gives no value at all, which is not the same as a results file with no
        // lines.
        if (found == series.end()) {
            return std::nullopt;
        }
        return scrambled(found->second);
    };
    return input;
}

std::vector<std::string> texts(const std::vector<SummaryLine> &lines)
{
    std::vector<std::string> out;
    for (const SummaryLine &line : lines) {
        out.push_back(line.text);
    }
    return out;
}

TEST(DaySummary, TaskTotalsPerGroup)
{
    struct Case
    {
        const char *name;
        std::vector<Task> tasks;
        std::vector<std::string> expected;
    };

    // Totals are kept per group: 450 and 300 keystrokes with 1 and 2 errors give "750 / 3". In the
    // mixed case a grade line without brackets falls into the first group, and the work without a
    // speed adds the "fájlból" note.
    const Case cases[] = {
        {"two works without correction keys",
         {{450, 1}, {300, 2}},
         {cp("  Kiss Éva mai munkája összesen: 2 feladat"),
          cp("     javítószerkezet nélkül:   750 / 3    Jó (4)")}},
        {"under 200 keystrokes above 4 per mille: no grade, the figure unchanged",
         {{195, 1}},
         {cp("  Kiss Éva mai munkája összesen: 1 feladat"),
          cp("     javítószerkezet nélkül:   195 / 1")}},
        {"under 200 with correction keys and no error is still graded",
         {{144, 0, cp("  Jeles [5]")}},
         {cp("  Kiss Éva mai munkája összesen: 1 feladat"),
          cp("     javítószerkezettel:       144 / 0    Jeles [5]")}},
        {"a grade line without brackets counts without correction keys",
         {{1000, 1, cp("  Osztályzat:  -")}, {1000, 0, cp("  Jeles [5]"), false}},
         {cp("  Kiss Éva mai munkája összesen: 2 feladat, ebből 1 - fájlból!"),
          cp("     javítószerkezet nélkül:  1000 / 1    Jeles (5)"),
          cp("     javítószerkezettel:      1000 / 0    Jeles [5]")}},
        {"no work at all", {}, {cp("  Kiss Éva mai munkája összesen: 0 feladat")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The document opens with two heading lines that are no work, so the case with no tasks
        // must still report 0.
        std::vector<std::string> document {"  Kiss Eva 9A", "  "};
        for (const Task &t : c.tasks) {
            addTask(document, t);
        }
        const DaySummary summary = summariseDay(dayOf(document));
        EXPECT_EQ(texts(summary.lines), c.expected);
        // The lines are indexed next, so an empty summary has to end the test here.
        ASSERT_FALSE(summary.lines.empty());
        EXPECT_EQ(summary.lines[0].colour, SummaryColour::Red);
        EXPECT_TRUE(summary.lines[0].bold);
        EXPECT_FALSE(summary.seriesWorked);
    }
}

TEST(DaySummary, NumbersThatAreNotNumbersReadAsZero)
{
    // A figure has to be a number as a whole: "12a4" gives 0 and not 12, and "-3" gives 0 as well.
    // The work itself is still counted, and as one from a file, because its line has no speed.
    std::vector<std::string> document {cp("  Leütésszám:  12a4      Dolgozat: x"),
                                       cp("  Hibaszám:    -3")};
    const DaySummary summary = summariseDay(dayOf(document));
    EXPECT_EQ(summary.tasks, 1);
    EXPECT_EQ(summary.groups[0].keystrokes, 0);
    EXPECT_EQ(summary.groups[0].errors, 0);
    EXPECT_EQ(summary.tasksFromFile, 1);
}

TEST(DaySummary, HugeFiguresOfADamagedFileStopAtTheLargestInt)
{
    std::vector<std::string> document;
    // Each figure fits in an int, but the sum of 4000000000 is above 2147483647. Signed overflow
    // is undefined, so the total has to stop at the limit.
    addTask(document, {.keystrokes = 2000000000, .errors = 2000000000});
    addTask(document, {.keystrokes = 2000000000, .errors = 2000000000});
    const DaySummary summary = summariseDay(dayOf(document));
    EXPECT_EQ(summary.tasks, 2);
    EXPECT_EQ(summary.groups[0].keystrokes, std::numeric_limits<int>::max());
    EXPECT_EQ(summary.groups[0].errors, std::numeric_limits<int>::max());
}

TEST(DaySummary, SeriesTablesAndTheDaysBestAttempts)
{
    std::vector<std::string> document;
    // The series takes its name from the file name without folder and extension, here "sor1", and
    // that name is what the reader is asked for.
    const std::string sor = "C:\\Kopirex\\ETALON\\sor1.txt";
    addTask(document, {200, 0, cp("  Jeles (5)"), true, "\"FS_1.1\"", sor});
    addTask(document, {210, 0, cp("  Jeles (5)"), true, "\"FS_1.1\"", sor});
    addTask(document, {100, 5, cp("  Elégtelen (1)"), true, "\"FS_1.2\"", sor});
    addTask(document, {90, 6, cp("  Elégtelen (1)"), true, "\"FS_1.2\"", sor});
    addTask(document, {50, 0, cp("  Jeles (5)"), true, "\"FS_2.1\"", "ETALON/hiany.txt"});
    // The figures after the slash are keystrokes and errors, and a leading minus marks a failed
    // attempt. The file name further on ties a row to its day: 1214KE.RTF is not this day's
    // 1215KE.RTF.
    const std::vector<std::string> results {
        "1.1_200/150-0=(70)1214KE.RTF=0*100*N",
        "1.1_200/180-0=(80)1215KE.RTF=0*100*N",
        "1.1_200/210-0=(90)1215KE.RTF=101*200*N",
        "-1.2_200/100-5=(50)1215KE.RTF=201*300*N",
        "-1.2_200/90-6=(40)1215KE.RTF=301*400*N",
        "damaged",
    };
    const DaySummary summary = summariseDay(dayOf(document, {{"sor1", results}}));

    EXPECT_TRUE(summary.seriesWorked);
    ASSERT_EQ(summary.series.size(), 1U); // hiany has no results file
    const SeriesTable &table = summary.series[0];
    EXPECT_EQ(table.name, "sor1");
    EXPECT_EQ(table.number, 1);
    // Ends the test if the row count is wrong, since the rows are indexed below.
    ASSERT_EQ(table.rows.size(), 6U);
    EXPECT_EQ(table.today, (std::vector<bool> {false, true, true, true, true, false}));
    EXPECT_EQ(table.rows[5].label, "");

    // The earlier day's row and the damaged line are in the table but not in the evaluation.
    ASSERT_EQ(summary.evaluation.kept.size(), 3U);
    // Of the two passed attempts at 1.1 made this day only the better one, 210, is kept, while
    // both failed attempts at 1.2 stay. That makes 210 + 100 + 90 = 400 keystrokes and 0 + 5 + 6 =
    // 11 errors.
    EXPECT_EQ(summary.evaluation.kept[0].keystrokes, 210);
    EXPECT_EQ(summary.evaluation.keystrokes, 210 + 100 + 90);
    EXPECT_EQ(summary.evaluation.errors, 11);

    const std::vector<std::string> lines = texts(summary.lines);
    const auto title = std::find(lines.begin(), lines.end(), "   1. FELADATSOR: \"sor1\"");
    ASSERT_NE(title, lines.end());
    // The table is checked relative to its title, so the work totals above it may take up any
    // number of lines.
    const auto at = static_cast<std::size_t>(title - lines.begin());
    EXPECT_EQ(summary.lines[at].colour, SummaryColour::Green);
    EXPECT_EQ(lines[at + 2], seriesTableHeader());
    EXPECT_EQ(lines[at + 3], seriesTableRule());
    EXPECT_FALSE(summary.lines[at + 4].bold);
    EXPECT_EQ(lines[at + 4], " " + FormatSeriesRow(table.rows[0]));
    EXPECT_TRUE(summary.lines[at + 5].bold);
    // A row of this day is bold and also has a space after it; rows of other days have only the
    // space in front.
    EXPECT_EQ(lines[at + 5], " " + FormatSeriesRow(table.rows[1]) + " ");
    EXPECT_EQ(lines[at + 9], " " + FormatSeriesRow(table.rows[5]));

    const std::vector<std::string> tail(lines.end() - 4, lines.end());
    EXPECT_EQ(tail[0], cp("  MAI FELADATSOROK ÉRTÉKELÉSE (3 gyakorlat):"));
    EXPECT_EQ(tail[1], cp("    Leütésszám:   400"));
    EXPECT_EQ(tail[2], cp("    Hibaszám:      11"));
    // The rows end in "N", and the grade line is expected without the correction key mark; rows
    // ending in "J" ask for it in the tests below.
    EXPECT_EQ(tail[3], seriesGradeLine(400, 11, false));
    EXPECT_EQ(summary.lines[summary.lines.size() - 4].colour, SummaryColour::Blue);
    EXPECT_TRUE(summary.lines[summary.lines.size() - 4].bold);
}

TEST(DaySummary, EarlierDayTexts)
{
    std::vector<std::string> document;
    addTask(document, {300, 1});
    DaySummaryInput input = dayOf(document);
    // For an earlier day the wording changes from "mai" to "napi", the headings lose their bold
    // type and the date is added at the end.
    input.earlierDay = true;
    input.date = "12.14.";
    const DaySummary plain = summariseDay(input);
    const std::vector<std::string> lines = texts(plain.lines);
    EXPECT_EQ(lines.front(), cp("  Kiss Éva napi munkája összesen: 1 feladat"));
    EXPECT_FALSE(plain.lines.front().bold);
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back(), cp("   Napi munka dátuma: 12.14."));

    addTask(document, {300, 0, cp("  Jeles [5]"), true, "\"FS_1.1\"", "sor1.txt"});
    // The input holds its own copy of the document, so the work added above reaches the summary
    // only through this assignment.
    input.documentLines = document;
    input.readSeries = [](const std::string &) -> std::optional<std::vector<std::string>> {
        return scrambled({"1.1_300/300-0=(90)1215KE.RTF=0*100*J"});
    };
    const DaySummary series = summariseDay(input);
    const std::vector<std::string> seriesLines = texts(series.lines);
    EXPECT_EQ(seriesLines[seriesLines.size() - 4], cp("  FELADATSOROK ÉRTÉKELÉSE (1 gyakorlat):"));
    EXPECT_FALSE(series.lines[series.lines.size() - 4].bold);
    // With a series the date goes in brackets after the grade, instead of on a separate last line
    // as above.
    EXPECT_EQ(seriesLines.back(),
              cp("    Osztályzat: Jeles [5] (JSZ)   (Napi munka dátuma: 12.14.)"));
}

TEST(SeriesSummary, BestAttemptsOverAllDays)
{
    const std::vector<std::string> results {
        "1.1_200/150-0=(70)1214KE.RTF=0*100*J",
        "1.1_200/170-0=(80)1215KE.RTF=0*100*J",
        "-1.2_200/100-5=(50)1215KE.RTF=201*300*J",
    };
    const SeriesSummary summary = summariseSeries("sor1.FSR", scrambled(results));
    // No day is singled out here: 170 beats the 150 of the day before, and the failed 1.2 is kept
    // beside it.
    ASSERT_EQ(summary.evaluation.kept.size(), 2U);
    EXPECT_EQ(summary.evaluation.kept[0].keystrokes, 170);
    EXPECT_EQ(summary.evaluation.kept[1].label, "1.2");
    EXPECT_EQ(summary.evaluation.kept[0].seriesName, "sor1.FSR");
    const std::vector<std::string> lines = texts(summary.lines);
    EXPECT_EQ(lines[2], "   1. FELADATSOR: \"sor1\"");
    EXPECT_EQ(lines[6], " " + FormatSeriesRow(summary.evaluation.kept[0]));
    EXPECT_EQ(lines[10], cp("  FELADATSOROK ÉRTÉKELÉSE (2 gyakorlat):"));
    // The kept attempts add up to 170 + 100 keystrokes and 0 + 5 errors.
    EXPECT_EQ(lines.back(), seriesGradeLine(270, 5, true));
    EXPECT_NE(lines.back().find("(JSZ)"), std::string::npos);

    // A file that could not be read: the title, the empty table and zero totals.
    const SeriesSummary unread = summariseSeries("sor1.FSR", std::nullopt);
    // The series number comes from the results and not from the file name: the same "sor1.FSR" is
    // number 1 when its rows can be read and 99 when they cannot.
    EXPECT_EQ(texts(unread.lines)[2], "   99. FELADATSOR: \"sor1\"");
    EXPECT_TRUE(unread.evaluation.kept.empty());
    EXPECT_EQ(texts(unread.lines).back(), "");
}

} // namespace
} // namespace kx

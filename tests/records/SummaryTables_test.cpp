// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/SummaryTables.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/Cp1250Literal.h"
#include "core/LineScrambler.h"
#include "core/Text.h"

namespace kx {
namespace {

using kx::test::cp;

// The cells of a row as the CSV writes them.
std::vector<std::string> shown(const std::vector<TableCell> &row)
{
    std::vector<std::string> out;
    for (const TableCell &cell : row) {
        // A set number takes precedence over the text, so number and text cells can be compared in
        // one list of strings.
        out.push_back(cell.number ? tableNumberText(*cell.number, cell.decimals) : cell.text);
    }
    return out;
}

// Series results are handed over scrambled, as a series file holds them, so the plain lines of a
// test are scrambled here first.
std::vector<std::string> scrambled(const std::vector<std::string> &plain)
{
    std::vector<std::string> out;
    for (const std::string &line : plain) {
        out.push_back(scrambler::scramble(line));
    }
    return out;
}

// Every row is as wide as the header, and keystrokes and errors are numbers.
void expectWellFormed(const SpreadsheetTable &table, std::size_t keystrokeColumn)
{
    for (const std::vector<TableCell> &row : table.rows) {
        EXPECT_EQ(row.size(), table.header.size());
        // EXPECT_EQ above does not stop the test, so a row that is too short must not be indexed.
        // A cell without text is passed over, as a student without work has nothing in this
        // column.
        if (keystrokeColumn < row.size() && !row[keystrokeColumn].text.empty()) {
            EXPECT_TRUE(row[keystrokeColumn].number.has_value()) << row[keystrokeColumn].text;
        }
    }
}

TEST(SummaryTables, ClassOverviewRowsWithAndWithoutWork)
{
    // The three students stand for the three kinds of row: tasks and series, no work but a skipped
    // file, and tasks alone. The first group holds the totals without correction keys, the second
    // those with them. Names and grade lines go in as code page 1250, while the table holds UTF-8.
    ClassOverviewRow kiss;
    kiss.name = cp("Kiss Éva");
    kiss.worked = true;
    kiss.tasks = 2;
    kiss.groups[0] = {false, 450, 1, cp("    Jó (4)")};
    kiss.groups[1] = {true, 300, 0, cp("    Jeles [5]")};
    kiss.seriesWorked = true;
    // Only the number of kept attempts matters for the table, so three empty records are enough to
    // give the 3 in the series column.
    kiss.evaluation.kept.resize(3);
    kiss.evaluation.keystrokes = 400;
    kiss.evaluation.errors = 11;
    kiss.evaluation.gradeLine = cp("    Osztályzat: Elégtelen [1] (JSZ)");
    ClassOverviewRow nagy;
    nagy.name = cp("Nagy Péter");
    nagy.skipped = {cp("sor1.FSR: sérült, kihagyva")};
    ClassOverviewRow toth;
    toth.name = cp("Tóth Gábor");
    toth.worked = true;
    toth.tasks = 1;
    toth.groups[0] = {false, 120, 0, {}};

    const SpreadsheetTable table = classOverviewTable({kiss, nagy, toth}, "9A 2026.03.02.");
    EXPECT_EQ(table.sheetName, "9A 2026.03.02.");
    ASSERT_EQ(table.header.size(), 13U);
    EXPECT_EQ(table.header[0], "Név");
    ASSERT_EQ(table.rows.size(), 3U);
    expectWellFormed(table, 2);
    // Grade cells carry the grade alone: the indent goes, and for the series the "Osztályzat:"
    // label too, while the (JSZ) at its end stays.
    EXPECT_EQ(shown(table.rows[0]),
              (std::vector<std::string> {"Kiss Éva",
                                         "2",
                                         "450",
                                         "1",
                                         "Jó (4)",
                                         "300",
                                         "0",
                                         "Jeles [5]",
                                         "3",
                                         "400",
                                         "11",
                                         "Elégtelen [1] (JSZ)",
                                         ""}));
    // The strings above look the same for a number and a text "2", so the type of the cell is
    // checked on its own.
    EXPECT_TRUE(table.rows[0][1].number.has_value());
    // A student without work keeps a row, with "-" for the tasks and the skipped file named in the
    // last column.
    EXPECT_EQ(shown(table.rows[1]),
              (std::vector<std::string> {"Nagy Péter",
                                         "-",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "sor1.FSR: sérült, kihagyva"}));
    // Without a series that day the series columns stay empty.
    EXPECT_EQ(shown(table.rows[2])[8], "");
    // The third student's group has keystrokes but no grade line, so the grade cell is empty as
    // well.
    EXPECT_EQ(shown(table.rows[2])[4], "");
    // The CSV has the header row and one line per student.
    const std::string csv = csvBytes(table);
    // The leading line end proves that the name opens a line of its own after the header.
    EXPECT_NE(csv.find("\r\nKiss Éva;2;450;1;Jó (4);300;0;Jeles [5];3;400;11;"), std::string::npos)
        << csv;
}

TEST(SummaryTables, DayAndSeriesAttempts)
{
    // Exercise 1.1 was passed on two days with net 150 and 210, and 1.2 failed with correction
    // keys. The second 1.1 and the failed 1.2 are therefore the attempts that count.
    const std::vector<std::string> results {
        "1.1_200/150-0=(70)1214KE.RTF=0*100*N",
        "1.1_200/210-0=(90)1215KE.RTF=101*200*N",
        "-1.2_200/100-5=(50)1215KE.RTF=201*300*J",
    };
    std::vector<std::string> document;
    // Builds the evaluation blocks of two corrected tasks as they stand in a day's document, each
    // with 210 keystrokes, no errors and the path of the text it was compared with.
    for (const char *label : {"1.1", "1.2"}) {
        document.push_back(cp("  Leütésszám:    210      Dolgozat: \"FS_") + label + "\"");
        document.push_back(cp("  Hibaszám:        0"));
        document.push_back(cp("  Hibaezrelék: 0,00      Etalon: C:\\ETALON\\sor1.txt"));
        document.push_back(cp("  Nettó leütés:  210"));
        document.push_back(cp("  Jeles (5)"));
        document.push_back("");
    }
    DaySummaryInput input;
    input.documentLines = document;
    input.studentName = cp("Kiss Éva");
    input.dailyFileName = "1215KE.RTF";
    // summariseDay asks for the series by the bare name "sor1", taken from the path in the
    // document without folder and ending. Another name gets nothing. The lambda refers to results,
    // which has to outlive the call.
    input.readSeries = [&results](const std::string &name) {
        return name == "sor1" ? std::optional(scrambled(results)) : std::nullopt;
    };
    const DaySummary day = summariseDay(input);
    const SpreadsheetTable dayTable = daySummaryTable(day, "Kiss Éva");
    expectWellFormed(dayTable, 3);
    // Two task totals, the three attempts of the series, the day's evaluation.
    ASSERT_EQ(dayTable.rows.size(), 6U);
    EXPECT_EQ(shown(dayTable.rows[0])[0], "Feladatok javítószerkezet nélkül");
    // Both tasks were done without correction keys, so their keystrokes add up here: 2 * 210 =
    // 420. The row for work with keys is present all the same.
    EXPECT_EQ(shown(dayTable.rows[0])[3], "420");
    EXPECT_EQ(shown(dayTable.rows[0]).back(), "Jeles (5)");
    EXPECT_EQ(shown(dayTable.rows[1])[0], "Feladatok javítószerkezettel");
    // The day's table lists the earlier 1.1 as well, though it was written on another day and has
    // been beaten. Its cells say no keys, passed, and not counted, the last because 210 net is
    // more than 150.
    EXPECT_EQ(shown(dayTable.rows[2]),
              (std::vector<std::string> {
                  "sor1", "1.1", "200", "150", "0", "70", "nem", "12.14.", "igen", "nem", ""}));
    // The failed 1.2 counts, since no passed attempt of that exercise exists.
    EXPECT_EQ(shown(dayTable.rows[4]),
              (std::vector<std::string> {
                  "sor1", "1.2", "200", "100", "5", "50", "igen", "12.15.", "nem", "igen", ""}));
    EXPECT_EQ(shown(dayTable.rows[5])[0], "Mai feladatsorok értékelése (2 gyakorlat)");
    // Just the counted attempts are summed: 210 + 100 keystrokes and 0 + 5 errors, which makes two
    // exercises out of three attempts.
    EXPECT_EQ(shown(dayTable.rows[5])[3], "310");
    EXPECT_EQ(shown(dayTable.rows[5])[4], "5");

    const SeriesSummary series = summariseSeries("sor1.FSR", scrambled(results));
    const SpreadsheetTable seriesTable = seriesSummaryTable(series, "sor1");
    expectWellFormed(seriesTable, 3);
    // The attempts that count (the better 1.1, the failed 1.2) and the evaluation.
    ASSERT_EQ(seriesTable.rows.size(), 3U);
    EXPECT_EQ(shown(seriesTable.rows[0])[1], "1.1");
    EXPECT_EQ(shown(seriesTable.rows[0])[3], "210");
    EXPECT_EQ(shown(seriesTable.rows[1])[1], "1.2");
    EXPECT_EQ(shown(seriesTable.rows[2])[0], "Feladatsorok értékelése (2 gyakorlat)");
    EXPECT_EQ(shown(seriesTable.rows[2])[3], "310");
    EXPECT_EQ(shown(seriesTable.rows[2]).back(), gradeCellText(series.evaluation.gradeLine));
}

} // namespace
} // namespace kx

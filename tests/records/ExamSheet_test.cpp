// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ExamSheet.h"

#include <string>

#include <gtest/gtest.h>

#include "../support/Cp1250Literal.h"
#include "core/LineScrambler.h"

namespace kx {
namespace {

using kx::test::cp;

// Checks the steps that turn students' folders into an exam sheet. File names are sifted for
// possible works, a work is matched with the etalon by its words, one work is proposed for the
// sitting, and its header and code line tell who wrote it and where. The correction outcome then
// becomes a row, and the rows become a table. The tests take these steps one by one on values
// built in memory, so no folder or file is needed.
TEST(ExamSheet, WorkBelongsWhenAThirdOfItsWordsPair)
{
    const std::string etalon = "egy kett\xF5 h\xE1rom n\xE9gy \xF6t hat";

    struct Case
    {
        const char *name;
        std::string work;
        bool belongs;
    } const cases[] = {
        {"the etalon itself", etalon, true},
        {"one word of three pairs", "egy x y", true},
        {"one word of four pairs", "egy x y z", false},
        {"a repeated word pairs once", "egy egy egy x", false},
        {"paragraph marks and line breaks separate words", "egy\xB6\r\nkett\xF5 x y z w", true},
        {"an empty work", "", false},
        {"spaces only", "   \r\n ", false},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(belongsToEtalon(c.work, etalon), c.belongs);
    }
}

TEST(ExamSheet, NewestWorkOfTheSittingIsProposed)
{
    // The second value is the day as year, month and day in one number, so a later day is a larger
    // number. The third tells whether the work belongs to the etalon.
    const FoundWork older {100, 20261215, true};
    const FoundWork newer {200, 20261216, true};
    const FoundWork stranger {300, 20261216, false};
    const FoundWork later {400, 20261217, true};
    // An unreadable work cannot be matched, so it does not count as belonging; the fourth value
    // marks it as unreadable instead.
    const FoundWork broken {500, 20261217, false, true};

    struct Case
    {
        const char *name;
        std::vector<FoundWork> works;
        int day;
        std::optional<std::size_t> proposed;
    } const cases[] = {
        {"the newest that belongs", {older, newer, stranger}, 20261216, 1},
        {"a later day's work gives way to the sitting's", {newer, later}, 20261216, 0},
        {"no work of the day: the newest that belongs", {older, later}, 20261216, 1},
        {"none belongs", {stranger}, 20261216, std::nullopt},
        {"none belongs but one cannot be read", {stranger, broken}, 20261216, 1},
        {"a readable work wins over an unreadable one", {broken, older}, 20261216, 1},
        {"no works", {}, 20261216, std::nullopt},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The result is a position in the list. For the sitting of the 16th, a work of the 16th is
        // chosen over one of the 17th, but with only the 15th and 17th to choose from the newest
        // wins. An unreadable work is proposed only when none belongs.
        EXPECT_EQ(proposedWork(c.works, c.day), c.proposed);
    }
    // Only works that belong to the etalon can set the day, so a lone stranger gives 0.
    EXPECT_EQ(sittingDay({{older}, {newer, stranger}}), 20261216);
    EXPECT_EQ(sittingDay({{stranger}}), 0);
}

TEST(ExamSheet, WorkFilesOfAStudentFolder)
{
    // Reports end in ".txt" or ".PDF" like other files, so the ".javitas" before it has to rule
    // them out. Daily files are four digits and a short monogram; "1217dolgozat.rtf" also starts
    // with digits but is a work. The accented letter takes two bytes in UTF-8, which must not make
    // the monogram look longer than it is.
    struct Case
    {
        const char *name;
        const char *file;
        bool work;
    } const cases[] = {
        {"an RTF work", "duna_KA.rtf", true},
        {"upper case", "DUNA.RTF", true},
        {"a Word work", "balaton_TG.docx", true},
        {"a text work", "munka.txt", true},
        {"our report", "duna_KA.rtf.javitas.txt", false},
        {"our report's PDF", "duna_KA.rtf.javitas.PDF", false},
        {"the daily work file", "1217KA.RTF", false},
        {"a daily work file with an accented monogram", "1217SZ\xC3\x96.RTF", false},
        {"a series results file", "gyak.FSR", false},
        {"the student state", "TANULO.DAT", false},
        {"a hidden file", ".duna.rtf", false},
        {"a dated work with a long name", "1217dolgozat.rtf", true},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mayBeWorkFile(c.file), c.work);
    }
}

TEST(ExamSheet, NameLineOfTheHeader)
{
    // A header is the short block before the first empty line, leading empty lines aside. The
    // class is split from the name at a comma or at a wide gap; without an empty line, or with
    // eight lines before it, there is no header.
    struct Case
    {
        const char *name;
        std::string text;
        std::string expectedName;
        std::string expectedClass;
    } const cases[] = {
        {"internet text header",
         cp("Kiss Anna, 10. b\r\nPetőfi Gimnázium\r\n\r\nA szöveg eleje"),
         cp("Kiss Anna"),
         "10. b"},
        {"the program's own header",
         cp("Balogh Ádám   9. a\r\n\r\ntext"),
         cp("Balogh Ádám"),
         "9. a"},
        {"name without class", "Kiss Anna\r\n\r\ntext", "Kiss Anna", ""},
        {"title line is no name", "Kopirex        2026.12.17. 10:00\r\n\r\ntext", "", ""},
        {"no empty line: no header", "Egy sor\r\nmásik sor", "", ""},
        {"a block too long for a header", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n\r\nx", "", ""},
        {"leading empty lines skipped", "\r\n\r\nKiss Anna, 9. a\r\n\r\nx", "Kiss Anna", "9. a"},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument is the title that starts the program's own heading line, so that
        // such a line is not taken for a student's name.
        const HeaderPerson person = headerPerson(c.text, "Kopirex");
        EXPECT_EQ(person.name, c.expectedName);
        EXPECT_EQ(person.className, c.expectedClass);
    }
}

TEST(ExamSheet, RowOfACorrectedWork)
{
    CorrectionOutcome outcome;
    outcome.keystrokes = 1000;
    outcome.errors = 3;
    outcome.net = 700;
    outcome.perMilleText = "3,00";
    outcome.score.hasPerMille = true;
    outcome.score.perMille = 3.0;
    outcome.gradeText = cp("  Közepes [3]");
    // 1000 keystrokes in 10 minutes give 100 a minute. The grade arrives in code page 1250 with
    // leading spaces and leaves as trimmed UTF-8.
    const ExamRow row = examRowOf(outcome, 10.0);
    EXPECT_EQ(row.state, ExamRowState::Graded);
    EXPECT_EQ(row.grade, "Közepes [3]");
    EXPECT_EQ(row.gradeNumber, 3);
    EXPECT_EQ(row.perMinute, 100);
    EXPECT_EQ(row.perMille, "3,00");

    outcome.uncorrectable = true;
    // Zero minutes must give a speed of 0 and not a division by zero. An uncorrectable work keeps
    // its figures but loses its grade.
    const ExamRow bad = examRowOf(outcome, 0.0);
    EXPECT_EQ(bad.state, ExamRowState::NotGraded);
    EXPECT_EQ(bad.reason, kUncorrectableReason);
    EXPECT_TRUE(bad.figures);
    EXPECT_EQ(bad.grade, "");
    EXPECT_EQ(bad.perMinute, 0);

    // A fresh outcome, so that no figures are left over from the work above; a stopped correction
    // has none to show.
    CorrectionOutcome stopped;
    stopped.stopped = true;
    const ExamRow notFollowed = examRowOf(stopped, 10.0);
    EXPECT_EQ(notFollowed.state, ExamRowState::NotGraded);
    EXPECT_EQ(notFollowed.reason, kNotFollowedReason);
    EXPECT_FALSE(notFollowed.figures);
}

TEST(ExamSheet, GradeNumbers)
{
    EXPECT_EQ(gradeNumberOf("Jeles [5]"), 5);
    EXPECT_EQ(gradeNumberOf("Elégtelen (1)"), 1);
    EXPECT_EQ(gradeNumberOf("-"), 0);
    EXPECT_EQ(gradeNumberOf(""), 0);
    // A digit in brackets is not enough: 9 is no grade, so it gives 0 like a text without a
    // number.
    EXPECT_EQ(gradeNumberOf("[9]"), 0);
}

TEST(ExamSheet, TableRowsKeepNumbersAsNumbers)
{
    ExamRow graded;
    graded.studentName = "Kiss Anna";
    graded.className = "10. b";
    graded.workFile = "duna.rtf";
    graded.state = ExamRowState::Graded;
    graded.figures = true;
    graded.keystrokes = 1234;
    graded.errors = 2;
    graded.perMille = "1,62";
    graded.perMilleValue = 1.6207;
    graded.net = 1034;
    graded.grade = "Jeles [5]";
    graded.gradeNumber = 5;
    graded.minutes = 10;
    graded.perMinute = 123;
    ExamRow missing;
    missing.studentName = "Nagy Péter";
    missing.className = "10. b";
    missing.reason = std::string(kNoWorkReason);
    const SpreadsheetTable table = examTable({graded, missing}, "10. b");
    ASSERT_EQ(table.rows.size(), 2u);
    // Both rows must be as wide as the header, also the one without a work, or the cells below
    // would be out of range or under the wrong heading.
    ASSERT_EQ(table.rows[0].size(), table.header.size());
    ASSERT_EQ(table.rows[1].size(), table.header.size());
    EXPECT_EQ(*table.rows[0][3].number, 1234);
    EXPECT_EQ(table.rows[0][5].text, "1,62");
    // The cell shows the rounded text "1,62" but carries 1.6207, so a spreadsheet can calculate
    // with the exact value.
    EXPECT_EQ(*table.rows[0][5].number, 1.6207);
    EXPECT_EQ(*table.rows[0][8].number, 5);
    // A student without a work has an empty cell here and not 0, which would read as a work with
    // no keystrokes.
    EXPECT_FALSE(table.rows[1][3].number);
    EXPECT_EQ(table.rows[1][12].text, "Nincs dolgozat");
    EXPECT_EQ(tableTextLines(table)[2], "Nagy Péter\t10. b\t\t\t\t\t\t\t\t\t\t\tNincs dolgozat");
}

TEST(ExamSheet, CodeLineOfAWork)
{
    const std::string code = scrambler::scramble("Sz:GEP12F:kiss");
    // The literal is cut after the accented letter because "d" is a hexadecimal digit and would be
    // read as part of the escape.
    EXPECT_EQ(workCode("text\r\n  K\xF3"
                       "d: "
                       + code + " \r\n"),
              "Számítógép: GEP12 Felhasználó: kiss");
    EXPECT_EQ(workCode("no code here"), "");
}

} // namespace
} // namespace kx

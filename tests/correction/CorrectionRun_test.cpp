// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/CorrectionRun.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/Cp1250.h"

namespace kx {
namespace {

// Checks the steps around a correction that work on line tables: storing the work's display lines,
// deciding whether line mode applies, tidying the work, splitting and finishing the etalon, and
// emptying the result tables. Two helpers move lines between a plain vector and a LineTable, so
// that cases can list input and expected lines side by side. The last tests cover the limits and
// exact texts of the questions and the uncorrectable message.
std::vector<std::string> linesOf(const LineTable &table)
{
    std::vector<std::string> out;
    for (int i = 1; i <= table.count(); ++i) {
        out.emplace_back(table.line(i));
    }
    return out;
}

void load(LineTable &table, const std::vector<std::string> &lines)
{
    // Lets one table be loaded twice in the same test; otherwise the new lines would follow the
    // old ones.
    table.clear();
    for (const std::string &line : lines) {
        table.append(line);
    }
}

TEST(TitleLine, PadsToColumn38WithAtLeastOneSpace)
{
    const std::string dateTime = "2026.12.15. 12:00:00";

    struct Case
    {
        std::string title;
        std::size_t spaces;
    };

    // The date starts in column 39 while the title leaves room: 7 + 31, 36 + 2 and 37 + 1 all make
    // 38. A longer title pushes it on, so 60 + 1 puts it in column 62.
    const Case cases[] = {
        {"Kopirex", 31},
        {std::string(36, 't'), 2},
        {std::string(37, 't'), 1},
        {std::string(38, 't'), 1},
        {std::string(60, 't'), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.size());
        EXPECT_EQ(titleLine(c.title, dateTime), c.title + std::string(c.spaces, ' ') + dateTime);
    }
}

TEST(WorkLines, StoresDisplayLinesCutTo105)
{
    LineTable work;
    // Slot 7 lies beyond the three lines stored below, so only a fill that also empties the unused
    // slots passes the last check.
    work.store(7, "left from an earlier run");
    const std::vector<std::string> display = {"abc", std::string(120, 'x'), "de", ""};
    const WorkLinesFill fill = fillWorkLines(work, display);
    EXPECT_EQ(fill.count, 3);
    EXPECT_EQ(work.count(), 3);
    // Measured after the cut, so 105 and not 120. Shortening a line does not set truncated;
    // running out of slots does, as with the 600 lines below.
    EXPECT_EQ(fill.longestLine, 105);
    EXPECT_FALSE(fill.truncated);
    EXPECT_EQ(work.line(2), std::string(105, 'x'));
    EXPECT_EQ(work.line(7), "");
}

TEST(WorkLines, OnlyALastEmptyLineIsLeftOut)
{
    LineTable work;
    EXPECT_EQ(fillWorkLines(work, {"abc", "", "de"}).count, 3);
    // Just one empty line goes from the end: the first of the two stays, so three entries give 2.
    EXPECT_EQ(fillWorkLines(work, {"abc", "", ""}).count, 2);
    EXPECT_EQ(fillWorkLines(work, {}).count, 0);
}

TEST(WorkLines, MoreThanTheTableHoldsIsCut)
{
    LineTable work;
    const std::vector<std::string> display(600, "abc");
    const WorkLinesFill fill = fillWorkLines(work, display);
    EXPECT_EQ(fill.count, 540);
    EXPECT_TRUE(fill.truncated);
    EXPECT_EQ(work.line(540), "abc");
    EXPECT_EQ(work.line(541), "");
}

TEST(LineMode, DecidedByEntersPerLine)
{
    struct Case
    {
        const char *name;
        // In order: line breaks, kept text lines, display lines, empty lines, internet text,
        // etalon with Enters. Kept lines come off in place of the 1, so 11 - 4 gives the 7 of 27 /
        // 7. The division is whole: 14 / 5 counts as 2 and means line mode, 15 / 5 is 3 and does
        // not. A negative E rules line mode out, although its quotient would pass the <= 2 test.
        LineModeInput input;
        bool lineMode;
    };

    // No kept text: E = breaks - 1 - empty lines; line mode when (lines - 3) / E <= 2.
    const Case cases[] = {
        {"an Enter every line", {11, 0, 12, 0, false, false}, true},
        {"(lines - 3) / E exactly 2", {6, 0, 13, 0, false, false}, true}, // 10 / 5
        {"just under 3", {6, 0, 17, 0, false, false}, true}, // 14 / 5
        {"3 lines per Enter", {6, 0, 18, 0, false, false}, false}, // 15 / 5
        {"empty lines do not count as Enters", {11, 0, 15, 6, false, false}, false}, // 12 / 4
        {"kept text lines do not count", {11, 4, 30, 0, false, false}, false}, // 27 / 7
        {"no Enter at all", {1, 0, 30, 0, false, false}, false},
        {"negative Enter count", {0, 2, 5, 0, false, false}, false},
        {"short work with one Enter", {2, 0, 2, 0, false, false}, true}, // -1 / 1
        {"internet text follows its etalon", {11, 0, 12, 0, true, false}, false},
        {"internet text with Enters", {1, 0, 30, 0, true, true}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decideLineMode(c.input), c.lineMode);
    }
}

TEST(LineMode, CountsLineBreaksOfAnyKind)
{
    // CR LF counts as one break, not two: CR LF, LF, CR and CR LF make 4.
    EXPECT_EQ(countLineBreaks("a\r\nb\nc\rd\r\n"), 4);
    EXPECT_EQ(countLineBreaks(""), 0);
    EXPECT_EQ(countEmptyLines({"a", "", "b", ""}), 2);
}

TEST(NormaliseWork, TidiesTheTable)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> lines;
        std::vector<std::string> expected;
        // Counts lines removed from the front only. The case with nothing left expects 0 although
        // its first line is empty, because its lines go as trailing blanks.
        int dropped;
    };

    // The last line with text loses a single space: "de " becomes "de" and "b  " becomes "b ",
    // while a line above it keeps both spaces. The bytes in the normalised case are Windows-1250
    // punctuation that becomes plain ASCII.
    const Case cases[] = {
        {"last tab line", {"abc", "de", "\t"}, {"abc", "de"}, 0},
        {"trailing blank lines", {"abc", "de ", "  ", "", " "}, {"abc", "de"}, 0},
        {"empty first line", {"", "abc", "de"}, {"abc", "de"}, 1},
        {"pilcrow first line", {"\xB6", "abc"}, {"abc"}, 1},
        {"one space off the last line only", {"a  ", "b  "}, {"a  ", "b "}, 0},
        {"normalised", {"\x96\x84\x93\x94\x92"}, {"-\"\"\"'"}, 0},
        {"tab inside is kept", {"a\tb"}, {"a\tb"}, 0},
        {"nothing left", {"", " "}, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto work = std::make_unique<LineTable>();
        load(*work, c.lines);
        // Taken before the call, because the tidied table may be shorter and the loop below must
        // visit each slot that once held text.
        const int filled = work->count();
        const WorkLinesNormalised result = normaliseWorkLines(*work, 20);
        EXPECT_EQ(linesOf(*work), c.expected);
        EXPECT_EQ(result.leadingLinesDropped, c.dropped);
        // Nine columns more than the longest line: 20 + 9 = 29, and 106 + 9 = 115 in the next
        // test.
        EXPECT_EQ(result.reportWidth, 29);
        for (int i = work->count() + 1; i <= filled; ++i) {
            EXPECT_EQ(work->line(i), "") << "slot " << i;
        }
    }
}

TEST(NormaliseWork, NotesEllipsisAndCapsReportWidth)
{
    LineTable work;
    // \x85 is the one-character ellipsis of Windows-1250; three separate dots do not set the flag,
    // as the second load shows.
    load(work, {"abc", "de\x85"});
    EXPECT_TRUE(normaliseWorkLines(work, 105).hasEllipsis);
    load(work, {"abc..."});
    const WorkLinesNormalised result = normaliseWorkLines(work, 106);
    EXPECT_FALSE(result.hasEllipsis);
    EXPECT_EQ(result.reportWidth, 115);
}

TEST(LineModeEtalon, SplitsAtLineBreaksAnd77Characters)
{
    const std::string s77(77, 'x');

    struct Case
    {
        const char *name;
        std::string text;
        std::vector<std::string> expected;
    };

    // A break right after 77 characters ends that line and adds nothing, so only the second of two
    // breaks makes an empty line. A tab inside the text is dropped here, while the tidied work
    // keeps it.
    const Case cases[] = {
        {"CR LF", "abc\r\nde\r\n\r\nfg", {"abc", "de", "", "fg"}},
        {"LF only", "abc\nde", {"abc", "de"}},
        {"final line break adds no line", "abc\r\n", {"abc"}},
        {"long line split at 77", s77 + "yz", {s77, "yz"}},
        {"a 77-character line followed by a line break", s77 + "\r\nnext", {s77, "next"}},
        {"a 77-character line, then an empty line", s77 + "\r\n\r\nnext", {s77, "", "next"}},
        {"control characters dropped, rest normalised", "a\tb\x96", {"ab-"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LineTable etalon;
        fillLineModeEtalon(etalon, c.text);
        EXPECT_EQ(linesOf(etalon), c.expected);
    }
}

TEST(LineModeEtalon, StopsWhenTheTableIsFull)
{
    std::string text;
    for (int i = 0; i < 600; ++i) {
        text += "line\r\n";
    }
    LineTable etalon;
    fillLineModeEtalon(etalon, text);
    EXPECT_EQ(etalon.count(), 540);
}

TEST(FinishEtalon, TrimsNormalisesAndWritesEllipsis)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> lines;
        // The first flag takes one space off each line end, so "de  " keeps one. The second says
        // that the work has a one-character ellipsis.
        EtalonLinesFinish finish;
        std::vector<std::string> expected;
    };

    // Only the first three dots in the table are replaced, and none if a line already holds \x85.
    // Trimming comes before dropping: " " trimmed to nothing goes, but untrimmed it counts as text
    // and also protects the empty line above it.
    const Case cases[] = {
        {"line end spaces with Enters", {"abc ", "de  "}, {true, false}, {"abc", "de "}},
        {"kept without", {"abc "}, {false, false}, {"abc "}},
        {"normalised",
         {"a\x96"
          "b"},
         {false, false},
         {"a-b"}},
        {"first ... becomes an ellipsis", {"a... b...", "c"}, {false, true}, {"a\x85 b...", "c"}},
        {"not when the etalon has one", {"a...", "b\x85"}, {false, true}, {"a...", "b\x85"}},
        {"not when the work has none", {"a..."}, {false, false}, {"a..."}},
        {"trailing empty lines dropped", {"a", "", " ", "", ""}, {false, false}, {"a", "", " "}},
        {"trimmed to empty, then dropped", {"a", " "}, {true, false}, {"a"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LineTable etalon;
        load(etalon, c.lines);
        finishEtalonLines(etalon, c.finish);
        EXPECT_EQ(linesOf(etalon), c.expected);
    }
}

TEST(ClearForComparison, EmptiesWhatTheComparisonFills)
{
    auto tables = std::make_unique<CorrectionTables>();
    tables->report.append("row");
    // High indexes are filled as well as low ones, since a clear that stops short of row 540 would
    // carry old marks into the next comparison.
    tables->marks.setMark(540, 200);
    tables->rowKind[3] = RowKind::Compared;
    tables->rowErrors[540] = 3;
    tables->lineKeystrokes[1] = 9;
    tables->work.append("work stays");
    clearForComparison(*tables);
    EXPECT_EQ(tables->report.count(), 0);
    EXPECT_EQ(tables->report.line(1), "");
    EXPECT_EQ(tables->marks.mark(540, 200), 0);
    EXPECT_EQ(tables->rowKind[3], RowKind::Plain);
    EXPECT_EQ(tables->rowErrors[540], 0);
    EXPECT_EQ(tables->lineKeystrokes[1], 0);
    EXPECT_EQ(tables->work.line(1), "work stays");
}

TEST(Uncorrectable, AbovePerMille200OrWithoutKeystrokes)
{
    // The limit itself still passes; without keystrokes even a rate of 0 does not.
    EXPECT_FALSE(isUncorrectable(200.0, 100));
    EXPECT_TRUE(isUncorrectable(200.01, 100));
    EXPECT_FALSE(isUncorrectable(0.0, 1));
    EXPECT_TRUE(isUncorrectable(0.0, 0));
}

TEST(ModeQuestions, AskedWhenTheModeIsInDoubt)
{
    EXPECT_TRUE(asksLongLineQuestion(true, true, 81));
    EXPECT_FALSE(asksLongLineQuestion(true, true, 80));
    EXPECT_FALSE(asksLongLineQuestion(false, true, 100));
    EXPECT_FALSE(asksLongLineQuestion(true, false, 100));
    EXPECT_TRUE(asksEnterMismatchQuestion(false, true));
    EXPECT_FALSE(asksEnterMismatchQuestion(true, true));
    EXPECT_FALSE(asksEnterMismatchQuestion(false, false));
}

TEST(Messages, AreTheExactTexts)
{
    // The messages are held in Windows-1250, so they are converted before being compared with the
    // UTF-8 literals.
    EXPECT_EQ(cp1250::toUtf8(longLineQuestion(95)),
              "A dolgozat leghosszab sora 95 karakterből áll,\r\nde gyakori az enterhasználat "
              "is!\r\n\r\nEz a dolgozat enterek nélküli sortartó másolás?");
    EXPECT_EQ(cp1250::toUtf8(enterMismatchQuestion()),
              "Az dolgozat enterhasználattal,\r\naz etalon enterhasználat nélkül készült\r\n\r\n"
              "Folytatja?");
    EXPECT_EQ(cp1250::toUtf8(uncorrectableMessage()),
              "          Javíthatatlan!\r\n\r\nMegfelelő dolgozatot és etalont jelölt ki?");
}

} // namespace
} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/WorkLines.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kx {
namespace {

TEST(WidestTypedLine, LongestLineWithoutItsTrailingSpacesUpTo105)
{
    struct Case
    {
        const char *name;
        std::string text;
        int widest;
    };

    const Case cases[] = {
        {"empty", "", 0},
        {"lines ended with Enters",
         "Kiss Anna\r\n\r\nA Duna Eur\xF3pa m\xE1sodik\r\nleghosszabb",
         21},
        {"trailing spaces hang at the break", "abc      \r\nabcd", 4},
        {"LF alone ends a line too", "abcdef\nab", 6},
        {"a line past what a work line keeps", std::string(130, 'x') + "\r\nabc", 105},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(widestTypedLine(c.text), c.widest);
    }
}

TEST(LineModeGuess, AtMostTwoLinesPerEnterAfterThreeHeaderLines)
{
    struct Case
    {
        int lines;
        int enters;
        bool guess;
    };

    const Case cases[] = {
        {30, 10, true}, // 27 / 10 = 2
        {30, 9, false}, // 27 / 9 = 3
        {30, 0, false},
        {1, 1, true},
        {3, 1, true},
        {9, 2, false}, // 6 / 2 = 3
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, " << c.enters << " Enters");
        EXPECT_EQ(guessLineMode(c.lines, c.enters), c.guess);
    }
}

TEST(WorkLineTable, StoresCutLinesAndCountsEnters)
{
    auto table = std::make_unique<LineTable>();
    table->store(7, "old");
    const std::vector<std::string> lines = {"Kiss Anna", "", std::string(120, 'x'), "vege", ""};
    // Four paragraph ends; the two empty lines do not count as Enters of the work.
    const WorkTableFill fill = fillWorkLineTable(*table, lines, 4);
    EXPECT_EQ(fill.enterCount, 2);
    EXPECT_EQ(fill.lineCount, 4);
    EXPECT_EQ(table->count(), 4);
    EXPECT_EQ(fill.longestLine, 105);
    EXPECT_EQ(table->line(1), "Kiss Anna");
    EXPECT_EQ(table->length(3), 105);
    EXPECT_EQ(table->line(4), "vege");
    EXPECT_EQ(table->line(7), "");
}

TEST(WorkLineTable, NoLineBreakNoEnterAndAtMost540Lines)
{
    auto table = std::make_unique<LineTable>();
    EXPECT_EQ(fillWorkLineTable(*table, {"egy sor"}, 0).enterCount, 0);
    const std::vector<std::string> many(600, "a");
    const WorkTableFill fill = fillWorkLineTable(*table, many, 599);
    EXPECT_EQ(fill.lineCount, 540);
    EXPECT_EQ(table->line(540), "a");
    EXPECT_EQ(table->line(541), "");
}

TEST(WorkLineTable, AHeaderAboveTheFirstEmptyLineIsNoTypedLine)
{
    const std::string wideHeader =
        "Kiss Anna, 9.b osztaly, gepiras vizsga, " + std::string(60, '.');

    const struct
    {
        const char *name;
        std::vector<std::string> lines;
        std::size_t bodyStart;
        int longest;
    } cases[] = {
        {"header, empty line, text", {wideHeader, "9.b", "", "rovid sor", "egy sor"}, 2, 9},
        {"no empty line: every line counts", {wideHeader, "a", "b"}, 0, 100},
        {"an empty first line is no header end", {"", wideHeader, "abc"}, 0, 100},
        {"an empty line past line 15 is no header end",
         [&] {
             std::vector<std::string> lines(15, wideHeader);
             lines.push_back("");
             lines.push_back("abc");
             return lines;
         }(),
         0,
         100},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(typewriterBodyStart(c.lines), c.bodyStart);
        auto table = std::make_unique<LineTable>();
        EXPECT_EQ(fillWorkLineTable(*table, c.lines, 0, typewriterBodyStart(c.lines)).longestLine,
                  c.longest);
    }
}

TEST(DailyWorkPicker, OffersThePreviousDaysFile)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> files;
        const char *daily;
        bool exists;
        int selected;
    };

    const Case cases[] = {
        {"daily file in the list",
         {"0301KA.RTF", "0302KA.RTF", "0303KA.RTF", "x.RTF"},
         "0303KA.RTF",
         true,
         1},
        {"daily file not listed", {"a.RTF", "b.RTF", "c.RTF"}, "0303KA.RTF", true, 1},
        {"daily file first", {"0303KA.RTF", "z.RTF"}, "0303KA.RTF", true, 0},
        {"one file", {"0303KA.RTF"}, "0303KA.RTF", true, -1},
        {"no daily file", {"a.RTF", "b.RTF"}, "0303KA.RTF", false, -1},
        {"empty list", {}, "0303KA.RTF", true, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pickerInitialSelection(c.files, c.daily, c.exists), c.selected);
    }
}

TEST(DailyWorkPicker, DateFromTheFileName)
{
    EXPECT_EQ(pickerDate("0315KA.RTF", "KA"), "03.15.");
    EXPECT_EQ(pickerDate("x0315KA.RTF", "KA"), std::nullopt);
    EXPECT_EQ(pickerDate("0315KB.RTF", "KA"), std::nullopt);
    EXPECT_EQ(pickerDate("0315KA.rtf", "KA"), std::nullopt);
}

} // namespace
} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/WorkLines.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace kx {
namespace {

// Checks how stored work is broken into lines, counted and put into the line table, and how the
// picker of daily work chooses a file. Layout gets its line breaker as a function, so piecesOf()
// can replace real text measuring with a fixed number of columns. The table functions then take
// finished lines: typewriterBodyStart() finds where the header ends, and fillWorkLineTable() uses
// that index to leave the header out of the longest line. Two limits return throughout: 105
// characters in a line and 540 lines in a table.
TEST(WidestTypedLine, LongestLineWithoutItsTrailingSpacesUpTo105)
{
    struct Case
    {
        const char *name;
        std::string text;
        int widest;
    };

    // Width is counted in bytes, which is why ó and á are written as single CP1250 escapes: the
    // third line is then 21 long. Spaces before a break are not counted, so "abcd" wins with 4
    // over "abc" and its six spaces.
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

// Cuts a paragraph into pieces of `columns` characters, as a fixed-pitch layout without word
// boundaries would; 0 columns keeps it whole.
std::vector<std::string> piecesOf(std::string_view paragraph, int columns)
{
    // An empty paragraph must still give one empty piece, because the loop below would give none
    // and the line would disappear from the layout. With 0 columns that loop would never advance.
    if (columns <= 0 || paragraph.empty()) {
        return {std::string(paragraph)};
    }
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < paragraph.size(); at += static_cast<std::size_t>(columns)) {
        // substr() stops at the end of the paragraph, so the last piece is simply shorter: 130
        // characters at 105 columns give 105 and 25.
        pieces.emplace_back(paragraph.substr(at, static_cast<std::size_t>(columns)));
    }
    return pieces;
}

TEST(StoredWorkLayout, CopyingWidthOrEveryTypedLineWhole)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> paragraphs;
        int columns;
        bool lineMode;
        std::vector<std::size_t> lengths;
    };

    const std::string title = "Kiss Anna 9.a";
    const std::vector<std::string> sixOf70(6, std::string(70, 'x'));
    std::vector<std::string> typed77 = {title, ""};
    std::vector<std::string> typed130 = {title, ""};
    // The third typed line is the only long one in typed130, to show that a single line past the
    // limit changes the columns for the whole work while the 60-character lines around it stay
    // whole.
    for (int i = 0; i < 5; ++i) {
        typed77.push_back(std::string(77, 'y'));
        typed130.push_back(std::string(i == 2 ? 130 : 60, 'z'));
    }
    // A columns value of 0 means that typed lines are not wrapped at all. The free-flow paragraph
    // of 200 is cut at the copying width of 64: 64 + 64 + 64 + 8. Lines of 77 are wider than that
    // but still fit a work line, so they stay whole; only the one of 130 brings in the limit of
    // 105. Without paragraphs the copying width is reported and no line comes out.
    const Case cases[] = {
        {"free-flow: a header and one long paragraph",
         {title, "", std::string(200, 'a')},
         kCopyingLineChars,
         false,
         {13, 0, 64, 64, 64, 8}},
        {"typed lines shorter than the copying width",
         {title, "", "abc", "defg", "hij", "kl"},
         0,
         true,
         {13, 0, 3, 4, 3, 2}},
        {"typed lines wider than the copying width stay whole",
         typed77,
         0,
         true,
         {13, 0, 77, 77, 77, 77, 77}},
        {"a typed line past what a work line keeps wraps there",
         typed130,
         kWorkLineChars,
         true,
         {13, 0, 60, 60, 105, 25, 60, 60}},
        {"paragraphs without an empty line", sixOf70, 0, true, {70, 70, 70, 70, 70, 70}},
        {"nothing", {}, kCopyingLineChars, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const StoredWorkLayout layout = layOutStoredWork(c.paragraphs, piecesOf);
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_EQ(layout.lineModeGuess, c.lineMode);
        std::vector<std::size_t> lengths;
        for (const std::string &line : layout.lines) {
            lengths.push_back(line.size());
        }
        EXPECT_EQ(lengths, c.lengths);
        // The flags run parallel to the lines, and back() further down is valid only when both
        // have the same, nonzero size.
        ASSERT_EQ(layout.endsParagraph.size(), layout.lines.size());
        // Only the last line of every paragraph but the last ends one.
        std::size_t ends = 0;
        for (const bool end : layout.endsParagraph) {
            ends += end ? 1 : 0;
        }
        // The empty case is split off because size() is unsigned: 0 - 1 would wrap around to a
        // huge number.
        EXPECT_EQ(ends, c.paragraphs.empty() ? 0 : c.paragraphs.size() - 1);
        if (!layout.lines.empty()) {
            EXPECT_FALSE(layout.endsParagraph.back());
        }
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

    // Three lines are taken off as a header, then whole-number division by the Enters must give at
    // most 2. So 27 / 10 = 2 passes although the exact value is 2.7. Without Enters the answer is
    // false and nothing is divided; with fewer than three lines the quotient is not positive,
    // which passes.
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
    // An entry left from an earlier work, beyond the lines about to be stored; the last check
    // expects the fill to have cleared it.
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
    // The header text is 40 characters and the dots are 60, so a result of 100 shows that the
    // header was measured, and 9, the length of "rovid sor", that it was skipped.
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
        // The body start is the index of the empty line itself, counted from 0, so it is also the
        // number of header lines above it; 0 means no header was recognised and nothing is
        // skipped.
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

    // The entry before the daily file is offered: index 2 gives 1, and index 0 stays 0 as nothing
    // comes before it. If the daily file exists but is not listed, three files give index 1, the
    // last but one. A list with fewer than two files, or a missing daily file, selects nothing,
    // shown by -1.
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
    // The name must match from start to end: four digits, the given code, then ".RTF" in capitals.
    // The digits are split in pairs, so 0315 reads "03.15."; a character in front, another code or
    // a small-letter extension gives no date.
    EXPECT_EQ(pickerDate("0315KA.RTF", "KA"), "03.15.");
    EXPECT_EQ(pickerDate("x0315KA.RTF", "KA"), std::nullopt);
    EXPECT_EQ(pickerDate("0315KB.RTF", "KA"), std::nullopt);
    EXPECT_EQ(pickerDate("0315KA.rtf", "KA"), std::nullopt);
}

} // namespace
} // namespace kx

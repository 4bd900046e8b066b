// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/ReportFormat.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Cp1250.h"

namespace kx {
namespace {

// Checks which coloured, bold, italic and underlined spans reportFormat lays over a finished
// report, and the font size it picks. The helpers build CP1250 rows and the expected spans; each
// test then turns the actual and expected spans into strings, so a mismatch prints readable text.
// Rows are numbered from 1 and columns from 0 with the end column excluded, while marks are
// character positions from 1: mark 3 is column 2. The input holds pointers to rows and marks, so
// both must outlive the call.
constexpr int kWidth = 20; // R: rows are 20 characters, the count in the last 5

// prefix + body, padded, then the running count right-aligned in 5 (none when count < 0).
std::string row(const char *prefix, const char *body, int count)
{
    // Converted before any measuring: in CP1250 an accented letter is one byte, so size() equals
    // the number of columns.
    std::string s = cp1250::fromUtf8(prefix) + cp1250::fromUtf8(body);
    if (count < 0) {
        return s;
    }
    // Also cuts: prefix and body together keep at most 15 characters, or the count would leave its
    // place.
    s.resize(kWidth - 5, ' ');
    const std::string digits = std::to_string(count);
    // The count may have at most five digits, as the subtraction is unsigned. 19 gives three
    // spaces and "19", so its digits sit in columns 18 and 19.
    return s + std::string(5 - digits.size(), ' ') + digits;
}

FormatSpan on(int r, int from, int to, SpanColour colour)
{
    FormatSpan s;
    s.row = r;
    s.column = from;
    s.endRow = r;
    s.endColumn = to;
    s.colour = colour;
    return s;
}

FormatSpan redBold(int r, int from, int to)
{
    FormatSpan s = on(r, from, to, SpanColour::Red);
    s.bold = true;
    return s;
}

FormatSpan errorRun(int r, int from, int to)
{
    FormatSpan s = redBold(r, from, to);
    s.underline = true;
    return s;
}

FormatSpan radical(int r, int column)
{
    // One column wide, and still red, bold and underlined like any error run.
    FormatSpan s = errorRun(r, column, column + 1);
    s.radical = true;
    return s;
}

FormatSpan green(int r, int from, int to, bool bold = false)
{
    FormatSpan s = on(r, from, to, SpanColour::Green);
    s.bold = bold;
    return s;
}

std::string describe(const FormatSpan &s)
{
    // Flags are written only when set, so a missing or surplus flag changes the string just as a
    // wrong column does.
    return std::to_string(s.row) + ":" + std::to_string(s.column) + "-" + std::to_string(s.endRow)
        + ":" + std::to_string(s.endColumn) + " c" + std::to_string(static_cast<int>(s.colour))
        + (s.bold ? " b" : "") + (s.italic ? " i" : "") + (s.underline ? " u" : "")
        + (s.radical ? " radical" : "") + (s.colourOnly ? " colour" : "");
}

std::vector<std::string> describeAll(const std::vector<FormatSpan> &spans)
{
    std::vector<std::string> out;
    for (const FormatSpan &s : spans) {
        out.push_back(describe(s));
    }
    return out;
}

TEST(ReportFormat, FontSizeFollowsTheReportWidth)
{
    struct Case
    {
        int width;
        int editorFont;
        int expected;
    };

    // Up to width 98 the expected size is the editor's less 3: 14 gives 11, 10 gives 7. At 99 and
    // 115 it is 9. Of the two wide cases only 115 with font 14 tells the rules apart, since 12 − 3
    // is 9 as well.
    const Case cases[] = {
        {99, 12, 9},
        {115, 14, 9},
        {98, 12, 9},
        {98, 14, 11},
        {40, 10, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        ReportFormatInput input;
        input.reportWidth = c.width;
        input.editorFontSize = c.editorFont;
        EXPECT_EQ(reportFormat(input).pointSize, c.expected);
    }
}

// One body row as row 1 of a report; the spans that fall on it. The running count is its
// digits at the row's end.
TEST(ReportFormat, BodyRowForms)
{
    struct Case
    {
        const char *name;
        std::string text;
        std::vector<int> marks;
        std::vector<FormatSpan> expected;
    };

    // In the second case marks 1 and 2 are the prefix, 3 and 4 join into one run over columns 2 to
    // 4, 5 hits the star in column 4 and becomes a radical sign, and 7 is column 6. In the third,
    // R − 6 is 14, so mark 14 still gives column 13 while 15 and 16 give nothing. Rows made with
    // count −1 expect no green span.
    const Case cases[] = {
        {"no errors: the count alone, green", row("  ", "abc", 9), {}, {green(1, 19, 20)}},
        {"errors: red bold prefix, runs and radical signs",
         row("1>", "ab*de", 19),
         {1, 2, 3, 4, 5, 7},
         {green(1, 18, 20), redBold(1, 0, 2), errorRun(1, 2, 4), radical(1, 4), errorRun(1, 6, 7)}},
        {"marks past R - 6 belong to the count",
         row("2>", "abcdefghijkl", 30),
         {1, 2, 14, 15, 16},
         {green(1, 18, 20), redBold(1, 0, 2), errorRun(1, 13, 14)}},
        {"a left-out line: three radical signs",
         row("2>", "* * *", -1),
         {1, 2, 3, 5, 7},
         {redBold(1, 0, 2), radical(1, 2), radical(1, 4), radical(1, 6)}},
        {"the second left-out line has no prefix but its marks",
         row("  ", "* * *", -1) + "          ",
         {3, 5, 7},
         {redBold(1, 0, 2), radical(1, 2), radical(1, 4), radical(1, 6)}},
        {"etalon never typed to its end",
         row("  ", "**", -1),
         {3, 4},
         {redBold(1, 0, 2), radical(1, 2), radical(1, 3)}},
        {"an extra empty line: prefix when marked, count green bold",
         row("2>", "", 27),
         {1, 2},
         {redBold(1, 0, 2), green(1, 18, 20, true)}},
        {"an extra empty line without marks", row("2>", "", 27), {}, {green(1, 18, 20, true)}},
        {"a row of text starting with a space gets only its count",
         row("  ", " x", 4),
         {4},
         {green(1, 19, 20)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> rows = {c.text, ""};
        const std::vector<std::vector<int>> marks = {c.marks};
        ReportFormatInput input;
        input.rows = &rows;
        input.lastBodyRow = 1;
        input.reportWidth = kWidth;
        input.marks = &marks;
        std::vector<FormatSpan> first;
        for (const FormatSpan &s : reportFormat(input).spans) {
            // The blue block span also starts on the last body row but ends further down, so
            // testing endRow keeps it out of the comparison.
            if (s.row == 1 && s.endRow == 1) {
                first.push_back(s);
            }
        }
        EXPECT_EQ(describeAll(first), describeAll(c.expected));
    }
}

TEST(ReportFormat, WholeReportHeaderBlockAndHashes)
{
    const std::vector<std::string> rows = {
        row("  ", "Fejléc", -1),
        row("  ", "Fejléc #2", 3),
        row("  ", "ab #c #", 7),
        row("1>", "xy", 10),
        "",
        cp1250::fromUtf8("  Leütésszám:     10      Dolgozat: #1"),
        "  Minute #1 #2",
    };
    // One entry per row, the first for row 1. In row 4, mark 4 is column 3, the "y".
    const std::vector<std::vector<int>> marks = {{}, {}, {}, {1, 2, 4}};
    ReportFormatInput input;
    input.rows = &rows;
    input.startLine = 3;
    input.lastBodyRow = 4;
    input.reportWidth = kWidth;
    input.marks = &marks;
    const ReportFormat format = reportFormat(input);

    // The body starts on row 3, so the header is one span from the start of row 1 to the end of
    // row 2.
    FormatSpan header = on(1, 0, 2, SpanColour::Blue);
    header.endRow = 2;
    header.endColumn = static_cast<int>(rows[1].size());
    header.italic = true;
    // Starts just past the count of the last body row, at column 20, and runs to the end of the
    // last row.
    FormatSpan block = on(4, kWidth, 7, SpanColour::Blue);
    block.endRow = 7;
    block.endColumn = static_cast<int>(rows[6].size());
    block.italic = true;
    // In each row with "#" only the first one is expected to turn red: row 3 has another in column
    // 8 without a span.
    FormatSpan hash2 = on(2, 9, 10, SpanColour::Red);
    hash2.colourOnly = true;
    FormatSpan hash3 = on(3, 5, 6, SpanColour::Red);
    hash3.colourOnly = true;
    // Column 36 holds only in CP1250; the three accented letters before it would make it 39 in
    // UTF-8.
    FormatSpan hash6 = on(6, 36, 37, SpanColour::Red);
    hash6.colourOnly = true;
    FormatSpan hash7 = on(7, 9, 10, SpanColour::Red);
    hash7.colourOnly = true;
    // Order counts, as the vectors are compared element by element: header, body rows from the
    // top, block, then the "#" spans.
    const std::vector<FormatSpan> expected = {
        header,
        // The header rows are not body rows: no green count, no prefix.
        green(3, 19, 20),
        green(4, 18, 20),
        redBold(4, 0, 2),
        errorRun(4, 3, 4),
        block,
        hash2,
        hash3,
        hash6,
        hash7,
    };
    EXPECT_EQ(describeAll(format.spans), describeAll(expected));
}

TEST(ReportFormat, MarksOfHeaderRowsAreNotShown)
{
    const std::vector<std::string> rows = {row("1>", "head", -1), row("  ", "body", 5), ""};
    // Row 2 has no marks, so an underlined span could come only from row 1, which lies before
    // startLine.
    const std::vector<std::vector<int>> marks = {{1, 2, 3, 4}, {}};
    ReportFormatInput input;
    input.rows = &rows;
    input.startLine = 2;
    input.lastBodyRow = 2;
    input.reportWidth = kWidth;
    input.marks = &marks;
    for (const FormatSpan &s : reportFormat(input).spans) {
        EXPECT_FALSE(s.underline) << describe(s);
    }
}

} // namespace
} // namespace kx

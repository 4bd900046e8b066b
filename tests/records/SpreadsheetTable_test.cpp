// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/SpreadsheetTable.h"

#include <string>

#include <gtest/gtest.h>

namespace kx {
namespace {

// The rows cover what the writers must tell apart: a number shown with fewer decimals than it has,
// a negative number, a text holding both the separator and quotes, and a lone dash as text.
SpreadsheetTable sample()
{
    SpreadsheetTable table;
    table.sheetName = "10. b";
    table.header = {"Név", "Leütés", "Hibaezrelék"};
    table.rows.push_back({TableCell::ofText("Kovács Éva"),
                          TableCell::ofNumber(1234),
                          TableCell::ofNumber(2.4312, 2)});
    table.rows.push_back(
        {TableCell::ofText("Nagy; \"Pepe\""), TableCell::ofNumber(-200), TableCell::ofText("-")});
    return table;
}

TEST(SpreadsheetTable, CsvAsAHungarianSpreadsheetReadsIt)
{
    const std::string csv = csvBytes(sample());
    // The three leading bytes are the UTF-8 byte order mark. Since the comma is the decimal sign,
    // fields are parted by semicolons, so the name holding one is quoted and its own quotes are
    // doubled. The number -200 gets no apostrophe, because only text cells are guarded.
    EXPECT_EQ(csv,
              "\xEF\xBB\xBF"
              "Név;Leütés;Hibaezrelék\r\n"
              "Kovács Éva;1234;2,43\r\n"
              "\"Nagy; \"\"Pepe\"\"\";-200;-\r\n");
}

TEST(SpreadsheetTable, TextsAreNeverFormulas)
{
    struct Case
    {
        const char *name;
        const char *text;
        const char *field;
    } const cases[] = {
        {"equals", "=HYPERLINK(1)", "'=HYPERLINK(1)"},
        {"plus", "+36 1", "'+36 1"},
        {"at", "@SUM", "'@SUM"},
        {"minus and more", "-2+3", "'-2+3"},
        {"a lone minus stays", "-", "-"},
        {"leading space quoted", " x", "\" x\""},
        {"line break quoted", "a\nb", "\"a\nb\""},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SpreadsheetTable table;
        table.header = {"h"};
        table.rows.push_back({TableCell::ofText(c.text)});
        EXPECT_EQ(csvBytes(table), std::string("\xEF\xBB\xBFh\r\n") + c.field + "\r\n");
    }
}

TEST(SpreadsheetTable, NumbersWithADecimalComma)
{
    EXPECT_EQ(tableNumberText(2.435, 2), "2,44");
    EXPECT_EQ(tableNumberText(0.0, 2), "0,00");
    // A small negative value that rounds to zero must lose its minus sign too, or the cell would
    // read -0,00.
    EXPECT_EQ(tableNumberText(-0.001, 2), "0,00");
    EXPECT_EQ(tableNumberText(-12, 0), "-12");
    EXPECT_EQ(tableNumberText(10, 1), "10,0");
}

TEST(SpreadsheetTable, TabSeparatedLines)
{
    const std::vector<std::string> lines = tableTextLines(sample());
    // The header is the first line, followed by one line for each of the two rows.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Név\tLeütés\tHibaezrelék");
    EXPECT_EQ(lines[1], "Kovács Éva\t1234\t2,43");
}

TEST(SpreadsheetTable, XlsxIsAZippedWorkbookWithTheTexts)
{
    std::string error;
    const std::optional<std::string> bytes = xlsxBytes(sample(), &error);
    // Stops here when no bytes came back, since the checks below read through the optional.
    ASSERT_TRUE(bytes) << error;
    // A zip archive (the workbook's parts are deflated, so only the part names can be seen).
    EXPECT_EQ(bytes->substr(0, 4), "PK\x03\x04");
    EXPECT_NE(bytes->find("xl/worksheets/sheet1.xml"), std::string::npos);
    EXPECT_NE(bytes->find("xl/sharedStrings.xml"), std::string::npos);
}

TEST(SpreadsheetTable, XlsxTakesAnySheetName)
{
    SpreadsheetTable table = sample();
    // The name holds the seven characters that Excel forbids in a sheet name and is longer than
    // the 31 it allows. Such a name, and an empty one further down, must still give a workbook and
    // not an error.
    table.sheetName = "a/b[c]:d*e?f\\g és egy nagyon hosszú név, amely nem fér el";
    std::string error;
    EXPECT_TRUE(xlsxBytes(table, &error)) << error;
    table.sheetName.clear();
    EXPECT_TRUE(xlsxBytes(table, &error)) << error;
}

} // namespace
} // namespace kx

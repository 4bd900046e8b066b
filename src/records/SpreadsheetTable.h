// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

// A table for a spreadsheet: a header row and rows of texts and numbers, written as CSV the
// way a Hungarian spreadsheet reads it, or as an XLSX workbook.
namespace kx {

struct TableCell
{
    std::string text; // UTF-8; what a text cell holds
    std::optional<double> number; // a number cell when set
    int decimals = 0; // digits after the decimal comma of a number

    static TableCell ofText(std::string text);
    static TableCell ofNumber(double value, int decimals = 0);
};

struct SpreadsheetTable
{
    std::string sheetName; // UTF-8, at most 31 characters are kept
    std::vector<std::string> header; // UTF-8
    std::vector<std::vector<TableCell>> rows;
    std::vector<int> columnWidths; // characters; columns without one are sized to fit
};

// A number as the table shows it: decimal comma, `decimals` digits, minus sign for negatives.
std::string tableNumberText(double value, int decimals);

// The CSV bytes: UTF-8 with a byte order mark, ";" between fields, CR LF line ends, the
// header row first, numbers with a decimal comma and no quotes, texts quoted when they hold
// ";", a quote, a line break or leading or trailing spaces. A text that a spreadsheet would
// take for a formula (beginning "=", "+", "-" or "@") gets a leading apostrophe.
std::string csvBytes(const SpreadsheetTable &table);

// The table as lines of tab-separated texts (UTF-8), the header first: numbers as the CSV
// writes them, tabs and line breaks inside a text made spaces.
std::vector<std::string> tableTextLines(const SpreadsheetTable &table);

// The XLSX bytes of the table (one sheet, bold header row, numbers as numbers), or nothing
// with `error` set. The workbook is built in a private temporary folder; the caller files
// the bytes with the program's safe writer.
std::optional<std::string> xlsxBytes(const SpreadsheetTable &table, std::string *error = nullptr);

} // namespace kx

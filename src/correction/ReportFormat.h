// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Which part of a shown correction report gets which colour and style. The report is given
// as its rows (code page 1250, without line ends); every row is one editor line.
namespace kx {

enum class SpanColour {
    Blue,
    Green,
    Red
};

// A range of the report from (row, column) up to (endRow, endColumn), end excluded. Rows are
// 1-based, columns 0-based; a range may run over line breaks.
struct FormatSpan
{
    int row = 1;
    int column = 0;
    int endRow = 1;
    int endColumn = 0;
    SpanColour colour = SpanColour::Red;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Only the colour changes; the style already there stays.
    bool colourOnly = false;
    // The range is one "*" that is shown as the radical sign.
    bool radical = false;

    bool operator==(const FormatSpan &) const = default;
};

struct ReportFormatInput
{
    const std::vector<std::string> *rows = nullptr;
    int startLine = 1; // first body row; the rows before it are the work's header
    int lastBodyRow = 0; // k
    int reportWidth = 0; // R
    int editorFontSize = 12;
    // Marked (error) columns of rows 1 … k, 1-based and counting the prefix; may be shorter.
    const std::vector<std::vector<int>> *marks = nullptr;
};

struct ReportFormat
{
    int pointSize = 9; // for the whole text
    std::vector<FormatSpan> spans; // applied in order over plain black text
};

// The font size rule, blue italic header and evaluation block, green running counts, red
// bold prefixes, red bold underlined error columns (a "*" there as the radical sign), the
// extra-empty-line rows and the first "#" of each line in red.
ReportFormat reportFormat(const ReportFormatInput &input);

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/ReportFormat.h"

#include <algorithm>
#include <string_view>

namespace kx {
namespace {

// Turns a finished correction report into one font size and an ordered list of colour and style
// ranges, leaving the text itself alone. reportFormat works in passes: the header, the rows up to
// the last body row, the part after them, and finally the "#" characters. Small row tests look at
// a row's leading characters and trailing digits to decide which ranges it gets, and markErrors
// groups its error columns. The ranges are applied in order, so the order of the passes matters.
// Ranges count columns from 0, marked columns from 1.
int sizeOf(const std::string &row)
{
    return static_cast<int>(row.size());
}

FormatSpan span(int row, int column, int endColumn, SpanColour colour)
{
    FormatSpan s;
    s.row = row;
    s.column = column;
    s.endRow = row;
    s.endColumn = endColumn;
    s.colour = colour;
    return s;
}

// Only spaces from `from` up to (not including) `to`, or to the row's end.
bool spacesOnly(std::string_view row, int from, int to)
{
    // Cutting the end to the row's size keeps the index valid on short rows; an empty range counts
    // as all spaces.
    const int end = std::min(to, static_cast<int>(row.size()));
    for (int i = from; i < end; ++i) {
        if (row[static_cast<std::size_t>(i)] != ' ') {
            return false;
        }
    }
    return true;
}

// The rows of missing text, "  **" and "  * * *", are marked though they carry no prefix.
bool isMissingTextRow(std::string_view row, int reportWidth)
{
    // The last five columns are left out of the test because the running count may stand there: at
    // width 80, indices 7 to 74 must be blank after "  * * *".
    for (const std::string_view pattern : {std::string_view("  * * *"), std::string_view("  **")}) {
        if (row.substr(0, pattern.size()) == pattern
            && spacesOnly(row, static_cast<int>(pattern.size()), reportWidth - 5)) {
            return true;
        }
    }
    return false;
}

// "2>" and nothing but spaces up to the running count: an empty line typed too many.
bool isExtraEmptyLine(std::string_view row, int reportWidth)
{
    return row.substr(0, 2) == "2>" && spacesOnly(row, 2, reportWidth - 5);
}

// The column where the running count at the row's end starts (the row's size without one).
int countStart(std::string_view row)
{
    int start = static_cast<int>(row.size());
    while (start > 0 && row[static_cast<std::size_t>(start - 1)] >= '0'
           && row[static_cast<std::size_t>(start - 1)] <= '9') {
        --start;
    }
    return start;
}

bool marked(const std::vector<int> &columns, int column)
{
    // The binary search needs the columns in ascending order, as does the run building in
    // markErrors.
    return std::binary_search(columns.begin(), columns.end(), column);
}

// Marked columns 3 … R − 6 of one row: runs of ordinary characters, and every "*" apart as
// the radical sign.
void markErrors(std::vector<FormatSpan> &spans,
                int h,
                std::string_view row,
                const std::vector<int> &columns,
                int reportWidth)
{
    // Bounding by the row's size as well as the width keeps row[index] valid when marks point past
    // a short row.
    const int last = std::min(reportWidth - 6, static_cast<int>(row.size()));
    auto add = [&](int start, int end, bool radical) {
        FormatSpan s = span(h, start, end, SpanColour::Red);
        s.bold = true;
        s.underline = true;
        s.radical = radical;
        spans.push_back(s);
    };
    int runStart = -1;
    int runEnd = -1; // columns as indices, end excluded
    for (const int column : columns) {
        if (column < 3 || column > last) {
            continue;
        }
        const int index = column - 1;
        const bool star = row[static_cast<std::size_t>(index)] == '*';
        // A run ends at a gap or a star. Without stars, columns 3, 4 and 6 give the ranges 2 to 4
        // and 5 to 6, ends excluded.
        if (runStart >= 0 && (star || index != runEnd)) {
            add(runStart, runEnd, false);
            runStart = -1;
        }
        if (star) {
            add(index, index + 1, true);
        } else if (runStart < 0) {
            runStart = index;
            runEnd = index + 1;
        } else {
            runEnd = index + 1;
        }
    }
    // The loop closes a run only when a later column breaks it, so the last one is added here.
    if (runStart >= 0) {
        add(runStart, runEnd, false);
    }
}

} // namespace

ReportFormat reportFormat(const ReportFormatInput &input)
{
    ReportFormat out;
    // The size is set before the early return, so a report without rows still gets one; an editor
    // size of 12 gives 9.
    out.pointSize = input.reportWidth > 98 ? 9 : input.editorFontSize - 3;
    if (!input.rows || input.rows->empty()) {
        return out;
    }
    const std::vector<std::string> &rows = *input.rows;
    const int rowCount = static_cast<int>(rows.size());
    const int k = std::clamp(input.lastBodyRow, 0, rowCount);
    const int width = input.reportWidth;
    // marksOf returns a reference, so the empty list for rows without marks must outlive the call.
    static const std::vector<int> noMarks;
    auto marksOf = [&](int h) -> const std::vector<int> & {
        if (!input.marks || h < 1 || h > static_cast<int>(input.marks->size())) {
            return noMarks;
        }
        return (*input.marks)[static_cast<std::size_t>(h - 1)];
    };
    auto rowAt = [&](int h) -> const std::string & {
        return rows[static_cast<std::size_t>(h - 1)];
    };

    // A start line of 1 gives 0 here and so no header range.
    const int headerEnd = std::min(input.startLine - 1, rowCount);
    if (headerEnd >= 1) {
        FormatSpan header;
        header.row = 1;
        header.column = 0;
        header.endRow = headerEnd;
        header.endColumn = sizeOf(rowAt(headerEnd));
        header.colour = SpanColour::Blue;
        header.italic = true;
        out.spans.push_back(header);
    }

    for (int h = 1; h <= k; ++h) {
        const std::string &row = rowAt(h);
        const bool body = h >= input.startLine;
        const int count = countStart(row);
        // An extra empty line is finished here: its prefix turns red only if column 1 or 2 is
        // marked, and its count is bold, unlike on other rows.
        if (body && isExtraEmptyLine(row, width)) {
            const std::vector<int> &columns = marksOf(h);
            if (marked(columns, 1) || marked(columns, 2)) {
                FormatSpan prefix = span(h, 0, 2, SpanColour::Red);
                prefix.bold = true;
                out.spans.push_back(prefix);
            }
            if (count < sizeOf(row)) {
                FormatSpan running = span(h, count, sizeOf(row), SpanColour::Green);
                running.bold = true;
                out.spans.push_back(running);
            }
            continue;
        }
        if (body && count < sizeOf(row)) {
            out.spans.push_back(span(h, count, sizeOf(row), SpanColour::Green));
        }
        // A leading space means no prefix to colour, except on missing-text rows. The empty test
        // comes first because front() needs a character.
        if (row.empty() || (row.front() == ' ' && !isMissingTextRow(row, width))) {
            continue;
        }
        FormatSpan prefix = span(h, 0, std::min(2, sizeOf(row)), SpanColour::Red);
        prefix.bold = true;
        out.spans.push_back(prefix);
        // Header rows can get a red prefix, but error columns are shown in body rows only.
        if (body) {
            markErrors(out.spans, h, row, marksOf(h), width);
        }
    }

    // The block starts at the end of row k, so it takes in that row's line break; with k = 0 it
    // starts at the very beginning.
    const int blockRow = std::max(k, 1);
    const int blockColumn = k >= 1 ? sizeOf(rowAt(k)) : 0;
    // When row k is the last row the range would be empty, so none is added.
    if (blockRow < rowCount || blockColumn < sizeOf(rowAt(blockRow))) {
        FormatSpan block;
        block.row = blockRow;
        block.column = blockColumn;
        block.endRow = rowCount;
        block.endColumn = sizeOf(rows.back());
        block.colour = SpanColour::Blue;
        block.italic = true;
        out.spans.push_back(block);
    }

    // This pass covers all rows and comes last, so the red wins over the blue or green laid down
    // before, while colourOnly keeps their italic or bold.
    for (int h = 1; h <= rowCount; ++h) {
        const std::size_t hash = rowAt(h).find('#');
        if (hash != std::string::npos) {
            FormatSpan red =
                span(h, static_cast<int>(hash), static_cast<int>(hash) + 1, SpanColour::Red);
            red.colourOnly = true;
            out.spans.push_back(red);
        }
    }
    return out;
}

} // namespace kx

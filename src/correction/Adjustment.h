// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text side of changing a row's error count by hand on a correction report. The report
// is given as its editor lines (paragraphs, code page 1250, without line ends).
namespace kx {

// What to select after an adjustment (or its cancellation). Positions count characters of
// the editor text with one character per line break.
struct ReportSelection
{
    int row = 0; // 1-based line of the selected prefix; 0 when only the caret is placed
    int position = 0;
    int length = 0; // 2 for a prefix, 0 for a bare caret
};

struct AdjustmentInput
{
    int row = 0; // 1-based editor line whose prefix was selected
    int newCount = 0; // kept within 0 … 9: a prefix holds one digit
    int keystrokes = 0; // of the last correction run
    bool withCorrectionKeys = true; // graded with correction keys, or a stored work
};

struct AdjustmentResult
{
    std::vector<std::string> lines;
    int totalErrors = 0;
    int oldCount = 0;
    int newCount = 0;
    int firstNoteLine = 0; // 1-based; the adjustment lines run from here to the end
    ReportSelection next;
};

// The count a row's prefix shows: its first character as a digit, 0 otherwise.
int prefixCount(std::string_view line);

// The error total: the first character of every line longer than 2 characters whose second
// character is ">", where that first character is a digit.
int sumPrefixes(const std::vector<std::string> &lines);

// The 1-based line of the first empty line (the one after the report body), or lines + 1.
int reportBodyEnd(const std::vector<std::string> &lines);

// The prefix of the next row below `row` that has ">" as its second character, to be
// selected; when it (or, without such a row, the text's end) is not at least 10 characters
// before the first note line, a caret one character before it instead.
ReportSelection nextPrefixSelection(const std::vector<std::string> &lines, int row);

// Rewrites the prefix of `row`, sums the prefixes again, replaces an earlier corrected
// evaluation and appends the note line and the new corrected evaluation. Refused (nullopt)
// for a row outside the report body: rewriting an evaluation or adjustment line would
// corrupt the block that later adjustments find and replace.
std::optional<AdjustmentResult> adjustErrors(const std::vector<std::string> &lines,
                                             const AdjustmentInput &input);

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/Adjustment.h"

#include <algorithm>

#include "core/Cp1250.h"
#include "core/Text.h"
#include "correction/Report.h"
#include "correction/Scoring.h"

namespace kx {
namespace {

// The figure labels are the report's own.
struct AdjustmentTexts : ReportLabels
{
    // The figure labels come from `reportLabels()`, so the corrected evaluation words its figures
    // as the report does.
    AdjustmentTexts()
        : ReportLabels(reportLabels())
    {
    }

    // Both written and searched for: a later adjustment finds earlier note lines by this exact
    // start, so writing and searching must share the one string. It is converted because the
    // report lines are in code page 1250.
    std::string note = cp1250::fromUtf8("  Hibaszám javítva a ");
    std::string noteRow = cp1250::fromUtf8(". sorban: ");
    std::string title = cp1250::fromUtf8("  *** JAVÍTOTT ÉRTÉKELÉS ***");
    // Closes the corrected evaluation; the next adjustment erases from the title up to the line
    // holding this.
    std::string end = "            ******";
};

const AdjustmentTexts &texts()
{
    // Built at the first call and shared from then on, so the conversions run once.
    static const AdjustmentTexts t;
    return t;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// 0-based index of the first line at or after `from` that starts with (or, when `anywhere`,
// contains) `what`; lines.size() when there is none.
std::size_t findLine(const std::vector<std::string> &lines,
                     std::size_t from,
                     std::string_view what,
                     bool anywhere)
{
    for (std::size_t i = from; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // `rfind` with position 0 can match only at the line's start, which makes it a prefix
        // test.
        if (anywhere ? line.find(what) != std::string_view::npos : line.rfind(what, 0) == 0) {
            return i;
        }
    }
    return lines.size();
}

int offsetOf(const std::vector<std::string> &lines, std::size_t index)
{
    long long offset = 0;
    for (std::size_t i = 0; i < index && i < lines.size(); ++i) {
        // The extra 1 is the line break. After "abc" and "de" the offset is 4 + 3 = 7.
        offset += static_cast<long long>(lines[i].size()) + 1;
    }
    return static_cast<int>(offset);
}

int textLength(const std::vector<std::string> &lines)
{
    // The last line has no break after it, so one is taken off: "abc" and "de" make 6 characters.
    return lines.empty() ? 0 : offsetOf(lines, lines.size()) - 1;
}

} // namespace

int prefixCount(std::string_view line)
{
    return !line.empty() && isDigit(line[0]) ? line[0] - '0' : 0;
}

int sumPrefixes(const std::vector<std::string> &lines)
{
    int sum = 0;
    for (const std::string &line : lines) {
        // Note lines start with two spaces, so they add nothing to the sum.
        if (line.size() > 2 && line[1] == '>' && isDigit(line[0])) {
            sum += line[0] - '0';
        }
    }
    return sum;
}

int reportBodyEnd(const std::vector<std::string> &lines)
{
    const auto it = std::find_if(
        lines.begin(), lines.end(), [](const std::string &line) { return line.empty(); });
    // Without an empty line this is the line count plus 1. Callers subtract 1 to get a 0-based
    // index, which may then equal `lines.size()`.
    return static_cast<int>(it - lines.begin()) + 1;
}

ReportSelection nextPrefixSelection(const std::vector<std::string> &lines, int row)
{
    // Only the adjustment block after the body holds note lines.
    const auto bodyEnd = static_cast<std::size_t>(reportBodyEnd(lines) - 1);
    const std::size_t note = findLine(lines, bodyEnd, texts().note, false);
    const int limit = note < lines.size() ? offsetOf(lines, note) : textLength(lines);

    // `row` counts from 1 and is used here as a 0-based index, so the search starts at the line
    // below it: row 4 starts at the fifth line.
    std::size_t next = static_cast<std::size_t>(std::max(row, 0));
    while (next < lines.size() && !(lines[next].size() >= 2 && lines[next][1] == '>')) {
        ++next;
    }
    ReportSelection selection;
    const int position = next < lines.size() ? offsetOf(lines, next) : textLength(lines);
    // With the first note at 200, a prefix at 190 is selected, while one at 191 gives only a caret
    // at 190.
    if (next < lines.size() && position + 10 <= limit) {
        selection.row = static_cast<int>(next) + 1;
        selection.position = position;
        selection.length = 2;
    } else {
        selection.position = std::max(position - 1, 0);
    }
    return selection;
}

std::optional<AdjustmentResult> adjustErrors(const std::vector<std::string> &lines,
                                             const AdjustmentInput &input)
{
    // The upper bound also keeps `row - 1` a valid index, and the line there is never empty.
    if (input.row < 1 || input.row >= reportBodyEnd(lines)) {
        return std::nullopt;
    }
    const AdjustmentTexts &t = texts();
    AdjustmentResult result;
    result.lines = lines;
    result.newCount = std::clamp(input.newCount, 0, 9);

    std::string &line = result.lines[static_cast<std::size_t>(input.row - 1)];
    // Must be read before the prefix is overwritten below, as the note line reports both counts.
    result.oldCount = prefixCount(line);
    const std::string prefix {static_cast<char>('0' + result.newCount), '>'};
    // The first two characters are replaced whatever they are: "2>abc" with 4 becomes "4>abc". A
    // line of one character grows to two.
    line.replace(0, std::min<std::size_t>(2, line.size()), prefix);

    // Summed after the rewrite, so the new count is in the total that is graded.
    result.totalErrors = sumPrefixes(result.lines);

    // An earlier corrected evaluation gives way to the new one; its note lines stay.
    const auto bodyEnd = static_cast<std::size_t>(reportBodyEnd(result.lines) - 1);
    const std::size_t first = findLine(result.lines, bodyEnd, t.title, true);
    const std::size_t last = first < result.lines.size()
        ? findLine(result.lines, first + 1, t.end, true)
        : result.lines.size();
    if (last < result.lines.size()) {
        // Nothing before `bodyEnd` moves, so that index still holds for the note search below.
        result.lines.erase(result.lines.begin() + static_cast<std::ptrdiff_t>(first),
                           result.lines.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    } else {
        // The empty line sets the block off from what precedes it. When an earlier evaluation was
        // erased, the new note goes straight below the older ones, so they stay together.
        result.lines.emplace_back();
    }

    const Score s = evaluate(input.keystrokes, result.totalErrors);
    result.lines.push_back(t.note + std::to_string(input.row) + t.noteRow
                           + std::to_string(result.oldCount) + " helyett "
                           + std::to_string(result.newCount));
    result.lines.push_back(t.title);
    result.lines.push_back(t.keystrokes + text::rightAligned(s.keystrokes, 5));
    result.lines.push_back(t.errors + text::rightAligned(s.errors, 5));
    result.lines.push_back(t.perMille + perMilleText(s));
    result.lines.push_back(t.net + text::rightAligned(s.net, 5));
    result.lines.push_back(gradeLine(s, input.withCorrectionKeys, false, 0));
    result.lines.push_back(t.end);

    // Older notes are kept, so this finds the earliest one, not necessarily the one just added.
    // The search cannot fail, as a note was appended above.
    result.firstNoteLine = static_cast<int>(findLine(result.lines, bodyEnd, t.note, false)) + 1;
    // Needs the finished lines, because the selection's limit is the offset of the first note.
    result.next = nextPrefixSelection(result.lines, input.row);
    return result;
}

} // namespace kx

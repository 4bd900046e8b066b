// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextSupplements.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "core/Cp1250.h"
#include "core/HeaderRule.h"
#include "core/Keystrokes.h"
#include "core/LineTable.h"
#include "core/Syllables.h"

namespace kx {
namespace {

constexpr std::string_view kForeignWorkNote = "Nem a Kopirexban k\xE9sz\xFClt";
constexpr int kLastHeaderLine = 15;
constexpr int kSlotLimit = 115;

// The text's first line after its header block (1-based), as the statistics read headers.
int headerBodyLine(const std::vector<std::string> &lines)
{
    auto table = std::make_unique<LineTable>();
    for (const std::string &line : lines) {
        if (!table->append(line)) {
            break;
        }
    }
    return FindHeaderEnd(*table, 1, statisticsHeaderLimits());
}

bool emptyOrSpace(std::string_view line)
{
    return line.empty() || line == " ";
}

// Drops a closing foreign-work note with the line before it, then an empty last line.
void dropTextEnd(std::vector<std::string> &lines, std::size_t first)
{
    if (lines.size() > first && lines.back() == kForeignWorkNote) {
        lines.pop_back();
        if (lines.size() > first) {
            lines.pop_back();
        }
    }
    if (lines.size() > first && emptyOrSpace(lines.back())) {
        lines.pop_back();
    }
}

void dropBodyStar(std::string &line)
{
    if (line.size() > 1 && line.front() == cp1250::kBodyStar) {
        line.erase(0, 1);
    }
}

// Splits the text at its body line (0-based `first`): the header lines above it, and the
// body without the star that marks its start and without the end the tools leave out.
// False when no body is left.
bool splitAtBody(const std::vector<std::string> &lines,
                 std::size_t first,
                 std::vector<std::string> &header,
                 std::vector<std::string> &body)
{
    std::vector<std::string> text = lines;
    if (first < text.size()) {
        dropBodyStar(text[first]);
    }
    dropTextEnd(text, first);
    if (text.size() <= first) {
        return false;
    }
    const auto split = text.begin() + static_cast<std::ptrdiff_t>(first);
    header.assign(text.begin(), split);
    body.assign(split, text.end());
    return true;
}

int digits(int value)
{
    return static_cast<int>(std::to_string(value).size());
}

// The line with its number ending at column `column`; no space when the line is too long.
std::string withNumber(const std::string &line, int number, int column)
{
    const std::string text = std::to_string(number);
    const int spaces = column - static_cast<int>(line.size()) - static_cast<int>(text.size());
    return line + std::string(static_cast<std::size_t>(std::max(spaces, 0)), ' ') + text;
}

// Header paragraphs, then the numbered body with an empty paragraph after every fifth body
// line that is not the last.
std::vector<std::string> numberedParagraphs(const std::vector<std::string> &header,
                                            const std::vector<std::string> &body,
                                            const std::vector<int> &numbers,
                                            int column,
                                            bool grouped)
{
    std::vector<std::string> paragraphs = header;
    for (std::size_t i = 0; i < body.size(); ++i) {
        paragraphs.push_back(withNumber(body[i], numbers[i], column));
        if (grouped && (i + 1) % 5 == 0 && i + 1 < body.size()) {
            paragraphs.emplace_back();
        }
    }
    return paragraphs;
}

} // namespace

double supplementLeftMarginCm(int longestLine)
{
    if (longestLine > 68) {
        return 1.1;
    }
    if (longestLine > 66) {
        return 1.3;
    }
    return 1.6;
}

int supplementLineKeystrokes(std::string_view line)
{
    for (int trailing = 0; trailing < 2 && !line.empty() && line.back() == ' '; ++trailing) {
        line.remove_suffix(1);
    }
    int count = 1;
    for (const char c : line) {
        if (c != cp1250::kCurrency) {
            count += keystrokeValue(c);
        }
    }
    return count;
}

KeystrokeSupplement keystrokeSupplement(const std::vector<std::string> &lines)
{
    KeystrokeSupplement result;
    if (static_cast<int>(lines.size()) > kKeystrokeSupplementMaxLines) {
        result.refusal = SupplementRefusal::TooManyLines;
        return result;
    }
    const auto first = static_cast<std::size_t>(headerBodyLine(lines) - 1);
    if (!splitAtBody(lines, first, result.header, result.body)) {
        result.refusal = SupplementRefusal::EmptyBody;
        return result;
    }
    for (const std::string &line : result.body) {
        result.longest = std::max(result.longest, static_cast<int>(line.size()));
    }
    if (result.longest > kKeystrokeSupplementMaxLineChars) {
        result.refusal = SupplementRefusal::LineTooLong;
        return result;
    }
    int total = 0;
    for (const std::string &line : result.body) {
        total += supplementLineKeystrokes(line);
        result.totals.push_back(total);
    }
    // An empty line before the last two means the text has its own paragraphs: no grouping.
    result.grouped = true;
    for (std::size_t i = 0; i + 2 < result.body.size(); ++i) {
        if (result.body[i].empty()) {
            result.grouped = false;
        }
    }
    const int column = result.longest + digits(total) + 1;
    result.document.paragraphs =
        numberedParagraphs(result.header, result.body, result.totals, column, result.grouped);
    result.document.pointSize = 12;
    result.document.leftMarginCm = supplementLeftMarginCm(result.longest);
    return result;
}

SyllableSupplement syllableSupplement(const std::vector<std::string> &lines,
                                      const SyllableSettings &settings)
{
    SyllableSupplement result;
    if (static_cast<int>(lines.size()) > kSyllableSupplementMaxLines) {
        result.refusal = SupplementRefusal::TooManyLines;
        return result;
    }
    // The body starts at a line marked with "*", else after the header.
    int bodyLine = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].size() > 1 && lines[i].front() == cp1250::kBodyStar) {
            bodyLine = static_cast<int>(i) + 1;
            break;
        }
    }
    if (bodyLine == 0) {
        bodyLine = headerBodyLine(lines);
    }
    if (bodyLine > kLastHeaderLine) {
        bodyLine = 1;
    }
    std::vector<std::string> body;
    if (!splitAtBody(lines, static_cast<std::size_t>(bodyLine - 1), result.header, body)) {
        result.refusal = SupplementRefusal::EmptyBody;
        return result;
    }
    if (settings.rewrap) {
        body = wrapBySyllables(joinForWrapping(body), std::max(settings.perLine, 1));
        result.wrapped.paragraphs = result.header;
        result.wrapped.paragraphs.insert(result.wrapped.paragraphs.end(), body.begin(), body.end());
        result.wrapped.pointSize = 12;
        result.wrapped.leftMarginCm = 2.0;
    }
    int running = 0;
    for (const std::string &line : body) {
        const int own = SyllablesOfLine(line);
        running = settings.cumulative ? running + own : own;
        result.counts.push_back(running);
    }
    // A closing line without syllables (a date, a page number) gets no count.
    if (!body.empty() && result.counts.back() == 0) {
        body.pop_back();
        result.counts.pop_back();
    }
    if (settings.cumulative && body.size() > 1
        && result.counts.back() == result.counts[result.counts.size() - 2]) {
        body.pop_back();
        result.counts.pop_back();
    }
    result.body = std::move(body);
    for (const std::string &line : result.body) {
        const int length = static_cast<int>(line.size());
        if (length < kSlotLimit) {
            result.longest = std::max(result.longest, length);
        }
    }
    const int column = result.longest + (settings.cumulative ? 5 : 3);
    result.document.paragraphs =
        numberedParagraphs(result.header, result.body, result.counts, column, true);
    result.document.pointSize = 11;
    result.document.leftMarginCm = supplementLeftMarginCm(result.longest);
    return result;
}

} // namespace kx

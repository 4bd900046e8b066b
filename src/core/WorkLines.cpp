// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/WorkLines.h"

#include <algorithm>

#include "core/EditorText.h"

namespace kx {
namespace {

// Turns a work's display lines or paragraphs into the rows and figures it is compared by, and
// chooses files and dates for the daily work picker. A stored work is laid out first at the
// copying width; its Enters that close text are then weighed against the resulting lines, and
// enough of them lead to a second layout with typed lines whole. The table filler counts Enters by
// the same rule. The functions keep no state between calls.
constexpr int kHeaderLines = 3;
constexpr int kLinesPerEnter = 2;
constexpr std::size_t kDateChars = 4;

} // namespace

WorkTableFill fillWorkLineTable(LineTable &table,
                                const std::vector<std::string> &displayLines,
                                int lineBreaks,
                                std::size_t longestFrom)
{
    table.clear();
    WorkTableFill fill;
    fill.enterCount = lineBreaks;
    int stored = 0;
    for (const std::string &line : displayLines) {
        if (line.empty()) {
            // Taken off before the capacity test, so empty lines past the last slot count too. The
            // result can drop below zero, which `guessLineMode` treats like no Enters.
            --fill.enterCount;
        }
        if (stored < kMaxLines) {
            ++stored;
            const std::string_view kept =
                std::string_view(line).substr(0, static_cast<std::size_t>(kWorkLineChars));
            table.store(stored, kept);
            // Slots count from 1 and `longestFrom` from 0: with 3, slot 4 is the first one
            // measured.
            if (static_cast<std::size_t>(stored) > longestFrom) {
                fill.longestLine = std::max(fill.longestLine, static_cast<int>(kept.size()));
            }
        }
    }
    fill.lineCount = stored;
    // Of several empty lines at the end only one is dropped.
    if (stored > 0 && table.length(stored) == 0) {
        --fill.lineCount;
    }
    table.setCount(fill.lineCount);
    return fill;
}

std::size_t typewriterBodyStart(const std::vector<std::string> &displayLines)
{
    constexpr std::size_t kLastHeaderEnd = 14;
    for (std::size_t i = 1; i < displayLines.size() && i <= kLastHeaderEnd; ++i) {
        if (displayLines[i].empty()) {
            return i;
        }
    }
    return 0;
}

bool guessLineMode(int displayLineCount, int enterCount)
{
    // The first test also keeps the division from a zero divisor. With 4 Enters, 14 lines give 11
    // / 4 = 2 and pass; 15 give 3 and fail.
    return enterCount > 0 && (displayLineCount - kHeaderLines) / enterCount <= kLinesPerEnter;
}

namespace {

StoredWorkLayout
layOutAt(const std::vector<std::string> &paragraphs, const ParagraphLayout &layout, int columns)
{
    StoredWorkLayout result;
    result.columns = columns;
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        std::vector<std::string> parts = layout(paragraphs[p], columns);
        if (parts.empty()) {
            // A paragraph without parts still takes one line, so the Enter count sees it as empty.
            parts.emplace_back();
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            result.lines.push_back(std::move(parts[i]));
            result.endsParagraph.push_back(i + 1 == parts.size() && p + 1 < paragraphs.size());
        }
    }
    return result;
}

int trimmedLength(const std::string &line)
{
    const std::size_t end = line.find_last_not_of(' ');
    return end == std::string::npos ? 0 : static_cast<int>(end) + 1;
}

} // namespace

StoredWorkLayout layOutStoredWork(const std::vector<std::string> &paragraphs,
                                  const ParagraphLayout &layout)
{
    StoredWorkLayout copying = layOutAt(paragraphs, layout, kCopyingLineChars);
    // The paragraphs "a", "" and "b" have two breaks; the empty line takes one off, leaving 1.
    int enters = paragraphs.empty() ? 0 : static_cast<int>(paragraphs.size()) - 1;
    for (const std::string &line : copying.lines) {
        enters -= line.empty() ? 1 : 0;
    }
    copying.lineModeGuess = guessLineMode(static_cast<int>(copying.lines.size()), enters);
    if (!copying.lineModeGuess) {
        return copying;
    }
    return layOutTypedLines(paragraphs, layout);
}

StoredWorkLayout layOutTypedLines(const std::vector<std::string> &paragraphs,
                                  const ParagraphLayout &layout)
{
    int widest = 0;
    for (const std::string &paragraph : paragraphs) {
        widest = std::max(widest, trimmedLength(paragraph));
    }
    // One paragraph that is too wide sets the wrapping width for all. 110 characters ending in 8
    // spaces measure 102 and stay whole.
    StoredWorkLayout typed =
        layOutAt(paragraphs, layout, widest <= kWorkLineChars ? 0 : kWorkLineChars);
    typed.lineModeGuess = true;
    return typed;
}

int widestTypedLine(std::string_view text)
{
    int widest = 0;
    for (const std::string &line : splitParagraphs(text)) {
        const std::size_t end = line.find_last_not_of(' ');
        if (end != std::string::npos) {
            widest = std::max(widest, static_cast<int>(end) + 1);
        }
    }
    return std::min(widest, kWorkLineChars);
}

int pickerInitialSelection(const std::vector<std::string> &files,
                           std::string_view dailyWorkName,
                           bool dailyWorkExists)
{
    if (!dailyWorkExists) {
        return -1;
    }
    int selected = -1;
    const int count = static_cast<int>(files.size());
    if (count > 1) {
        selected = count - 2;
    }
    const auto found = std::find(files.begin(), files.end(), dailyWorkName);
    // In first place the daily work file has none before it, so the second-to-last choice stands.
    if (found != files.end() && found != files.begin()) {
        selected = static_cast<int>(found - files.begin()) - 1;
    }
    return selected;
}

std::optional<std::string> pickerDate(std::string_view fileName, std::string_view monogram)
{
    const std::string tail = std::string(monogram) + ".RTF";
    const std::size_t at = fileName.find(tail);
    // With the monogram "AB", "0412AB.RTF" has its tail at 4 and gives "04.12.".
    if (at != kDateChars) {
        return std::nullopt;
    }
    return std::string(fileName.substr(0, 2)) + "." + std::string(fileName.substr(2, 2)) + ".";
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LaidOutWork.h"

#include <algorithm>

#include "core/Cp1250.h"

namespace kx {
namespace {

constexpr int kLineWidth = 115;
constexpr std::size_t kWholeLineBelow = kLineWidth - 3; // 112
constexpr std::size_t kBreakSearchFrom = kLineWidth - 20; // column 95
constexpr std::size_t kLatestBreak = kLineWidth - 6; // column 109
constexpr std::size_t kWidestWorkLine = 105;
constexpr std::size_t kMaxTableLines = 439;
constexpr std::size_t kEndSearchLines = 15;
constexpr std::size_t kShortFragment = 5;
constexpr std::size_t kLongFragment = 30;
constexpr std::size_t kKeptFragment = 20;
constexpr std::size_t kBorrowedChars = 11;
constexpr char kPilcrow = '\xB6';

bool isBlank(std::string_view line)
{
    return line.empty() || line == " ";
}

bool endsDividedWord(std::string_view line)
{
    return line.size() > 2 && line.back() == '-' && line[line.size() - 2] != ' ';
}

void store(LaidOutLines &table, std::string line)
{
    table.dividedWord.push_back(endsDividedWord(line));
    table.lines.push_back(std::move(line));
}

} // namespace

std::string workEndFragment(const std::vector<std::string> &displayLines)
{
    const std::size_t count = displayLines.size();
    for (std::size_t back = 0; back < std::min(count, kEndSearchLines); ++back) {
        const std::size_t index = count - 1 - back;
        if (isBlank(displayLines[index])) {
            continue;
        }
        std::string fragment = displayLines[index];
        if (fragment.size() < kShortFragment && index > 0) {
            const std::string &before = displayLines[index - 1];
            // The characters from the previous line's length − 10 on (counted from 1).
            const std::size_t from =
                before.size() > kBorrowedChars - 1 ? before.size() - (kBorrowedChars - 1) - 1 : 0;
            fragment = before.substr(from) + fragment;
        }
        if (fragment.size() > kLongFragment) {
            fragment = fragment.substr(fragment.size() - kKeptFragment);
        }
        return fragment;
    }
    return {};
}

LaidOutLines readLaidOutLines(const std::vector<std::string> &fileLines,
                              std::string_view endFragment)
{
    LaidOutLines table;
    for (const std::string &read : fileLines) {
        if (table.lines.size() >= kMaxTableLines) {
            break;
        }
        std::string line = read;
        const bool end = !endFragment.empty()
            && (line.find(endFragment) != std::string::npos
                || (!line.empty() && endFragment.find(line) != std::string_view::npos));
        if (!end && line.size() > kWidestWorkLine) {
            table.reflowImpossible = true;
        }
        if (const std::size_t dots = line.find("..."); dots != std::string::npos) {
            line.replace(dots, 3, 1, cp1250::kEllipsis);
        }
        if (line.size() < kWholeLineBelow) {
            store(table, std::move(line));
        } else {
            table.splitLines = true;
            std::size_t column = kLatestBreak; // counted from 1
            for (std::size_t i = kBreakSearchFrom - 1; i < line.size(); ++i) {
                if (line[i] == ' '
                    || (line[i] == '-' && i + 1 < line.size() && line[i + 1] != ' ')) {
                    column = std::min(i + 1, kLatestBreak);
                    break;
                }
            }
            store(table, line.substr(0, column));
            store(table, line.substr(column));
        }
        if (end) {
            break;
        }
    }
    table.failed = table.lines.size() < 3;
    return table;
}

std::vector<LayoutBreak> layoutBreaks(std::string_view text, const LaidOutLines &table)
{
    std::vector<LayoutBreak> breaks;
    std::size_t position = 0;
    for (std::size_t i = 0; i < table.lines.size() && position < text.size(); ++i) {
        position += table.lines[i].size();
        if (position >= text.size()) {
            break;
        }
        if (text.substr(position, 3) == "\xB6\r\n") {
            position += 3; // the paragraph ends where the line does
            continue;
        }
        if (table.dividedWord[i] && position > 0 && text[position - 1] != '-') {
            // The layout's line counts the hyphen of a divided word that the text lacks.
            breaks.push_back({position - 1, true});
            position -= 1;
        } else if (!table.reflowImpossible) {
            breaks.push_back({position, false});
        }
    }
    return breaks;
}

bool guessDirectLineMode(int displayLineCount, int enterCount)
{
    if (enterCount <= 0 || (displayLineCount == 3 && enterCount < 3)) {
        return false;
    }
    return displayLineCount / enterCount < 2;
}

bool guessRebuiltLineMode(const std::vector<std::string> &displayLines)
{
    std::size_t marked = 0;
    std::size_t total = 0;
    for (const std::string &line : displayLines) {
        total += line.size();
        if (!line.empty() && line.back() == kPilcrow) {
            ++marked;
        }
    }
    return marked > 0 && total / marked < kLatestBreak && displayLines.size() > 5;
}

std::vector<std::size_t> shortContinuations(const std::vector<std::string> &displayLines)
{
    constexpr std::size_t kJoinedAtMost = 70;
    const auto marked = [](const std::string &line) {
        return !line.empty() && line.back() == kPilcrow;
    };
    std::vector<std::size_t> joins;
    for (std::size_t i = 0; i + 3 < displayLines.size() + 1; ++i) {
        const std::string &line = displayLines[i];
        const std::string &next = displayLines[i + 1];
        if (!marked(line) && marked(next) && line.size() + next.size() <= kJoinedAtMost) {
            joins.push_back(i);
            ++i; // the joined line is gone
        }
    }
    return joins;
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LaidOutWork.h"

#include <algorithm>

#include "core/Cp1250.h"
#include "core/TextLines.h"

namespace kx {
namespace {

// Matches the layout of a finished work to the editor's text. The fragment from workEndFragment is
// what readLaidOutLines and trailingHeaderLines search for. The header steps build on each other:
// trailingHeaderLines counts, moveHeaderToTop reorders the table, and headerText reads the new
// top. layoutBreaks then walks text and table side by side, so both must start with the same
// header. The vectors lines and dividedWord run in parallel and must stay equally long.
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

// The display line closes a paragraph: it ends with its visible mark.
bool endsParagraph(std::string_view line)
{
    return !line.empty() && line.back() == cp1250::kPilcrow;
}

// At least three characters are needed: "exam-" counts, "a-" and "word -" do not.
bool endsDividedWord(std::string_view line)
{
    return line.size() > 2 && line.back() == '-' && line[line.size() - 2] != ' ';
}

// Either holds the other; an empty line holds nothing and is held by nothing.
bool contains(std::string_view line, std::string_view fragment)
{
    // An empty fragment would be found in every non-empty line, so readLaidOutLines tests for one
    // before calling.
    return !line.empty()
        && (line.find(fragment) != std::string_view::npos
            || fragment.find(line) != std::string_view::npos);
}

void store(LaidOutLines &table, std::string line)
{
    // The flag is taken first because the next statement moves the string away.
    table.dividedWord.push_back(endsDividedWord(line));
    table.lines.push_back(std::move(line));
}

} // namespace

std::string workEndFragment(const std::vector<std::string> &displayLines)
{
    const std::size_t count = displayLines.size();
    for (std::size_t back = 0; back < std::min(count, kEndSearchLines); ++back) {
        const std::size_t index = count - 1 - back;
        if (isBlankLine(displayLines[index])) {
            continue;
        }
        std::string fragment = displayLines[index];
        if (fragment.size() < kShortFragment && index > 0) {
            const std::string &before = displayLines[index - 1];
            // The characters from the previous line's length − 10 on (counted from 1).
            const std::size_t from =
                before.size() > kBorrowedChars - 1 ? before.size() - (kBorrowedChars - 1) - 1 : 0;
            // A previous line of 20 characters is read from index 9, which gives its last 11; one
            // of 10 or fewer is taken whole.
            fragment = before.substr(from) + fragment;
        }
        // A borrowed fragment has at most 11 + 4 = 15 characters, so only a line long by itself is
        // cut: 31 characters become the last 20, 30 stay.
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
    bool endReached = false;
    for (const std::string &read : fileLines) {
        if (table.lines.size() >= kMaxTableLines) {
            break;
        }
        std::string line = read;
        // Once set, the flag stays set. It is updated before the width test, so the line where the
        // work ends may itself be wider than 105.
        endReached = endReached || (!endFragment.empty() && contains(line, endFragment));
        if (!endReached && line.size() > kWidestWorkLine) {
            table.reflowImpossible = true;
        }
        // This comes after the search and the width test, which see the line as read, but before
        // the split test: 113 characters with "..." become 111 and stay whole.
        if (const std::size_t dots = line.find("..."); dots != std::string::npos) {
            line.replace(dots, 3, 1, cp1250::kEllipsis);
        }
        if (line.size() < kWholeLineBelow) {
            store(table, std::move(line));
        } else {
            table.splitLines = true;
            std::size_t column = kLatestBreak; // counted from 1
            // Index 94 is column 95. A space there gives column 95 and stays on the first part; a
            // first space at index 110 would give 111 and is held to 109.
            for (std::size_t i = kBreakSearchFrom - 1; i < line.size(); ++i) {
                if (line[i] == ' '
                    || (line[i] == '-' && i + 1 < line.size() && line[i + 1] != ' ')) {
                    column = std::min(i + 1, kLatestBreak);
                    break;
                }
            }
            store(table, line.substr(0, column));
            // The rest is stored in one piece, whatever its length. It is never empty: at least
            // 112 characters less at most 109 leaves 3.
            store(table, line.substr(column));
        }
    }
    table.failed = table.lines.size() < 3;
    return table;
}

std::size_t trailingHeaderLines(const LaidOutLines &table, std::string_view endFragment)
{
    constexpr std::size_t kMostTableLines = 540;
    constexpr std::size_t kManyTrailingLines = 15;
    constexpr std::size_t kTextLineAverage = 70;
    const std::vector<std::string> &lines = table.lines;
    if (table.failed || isBlankLine(endFragment) || lines.size() > kMostTableLines) {
        return 0;
    }
    std::size_t trailing = 0;
    // The search runs upwards so that the lowest match wins. The decrement inside the condition
    // lets an unsigned index stop after 0.
    for (std::size_t i = lines.size(); i-- > 0;) {
        const std::string &line = lines[i];
        if (isBlankLine(line)) {
            continue;
        }
        // A short fragment could turn up inside many lines, so it has to be the whole line.
        const bool match =
            endFragment.size() > kShortFragment ? contains(line, endFragment) : line == endFragment;
        if (match) {
            // With 10 lines and a match at index 7, two lines trail. Without a match the count
            // stays 0.
            trailing = lines.size() - 1 - i;
            break;
        }
    }
    if (trailing > kManyTrailingLines && trailing < lines.size()) {
        // Many long lines after the match are the text itself, found again further up.
        std::size_t length = 0;
        for (std::size_t i = lines.size() - trailing - 1; i < lines.size(); ++i) {
            length += lines[i].size();
        }
        // The division drops the fraction, so the count is discarded from 71 on. The divisor is
        // above 15 here and cannot be zero.
        if (length / trailing > kTextLineAverage) {
            trailing = 0;
        }
    }
    return trailing;
}

std::size_t moveHeaderToTop(LaidOutLines &table, std::size_t trailing)
{
    constexpr std::size_t kHeaderLineChars = 94;
    // Without this limit the unsigned subtraction below would wrap round.
    trailing = std::min(trailing, table.lines.size());
    const std::size_t bodyEnd = table.lines.size() - trailing;
    std::size_t from = bodyEnd;
    while (from < table.lines.size() && isBlankLine(table.lines[from])) {
        ++from;
    }
    const std::size_t header = table.lines.size() - from;
    // When the trailing lines are all blank the table is left as it was.
    if (header == 0) {
        return 0;
    }
    // The new order is built aside because the old table is read until the end. With 10 lines, 3
    // trailing and the first of those blank, the result is 2 header lines, the empty line and 7
    // body lines.
    std::vector<std::string> lines;
    std::vector<bool> dividedWord;
    lines.reserve(header + 1 + bodyEnd);
    dividedWord.reserve(header + 1 + bodyEnd);
    for (std::size_t i = from; i < table.lines.size(); ++i) {
        lines.push_back(table.lines[i].substr(0, kHeaderLineChars));
        // Header lines never count as divided, even with a hyphen at the end, so layoutBreaks adds
        // no hyphen for them.
        dividedWord.push_back(false);
    }
    lines.emplace_back();
    dividedWord.push_back(false);
    lines.insert(lines.end(),
                 table.lines.begin(),
                 table.lines.begin() + static_cast<std::ptrdiff_t>(bodyEnd));
    dividedWord.insert(dividedWord.end(),
                       table.dividedWord.begin(),
                       table.dividedWord.begin() + static_cast<std::ptrdiff_t>(bodyEnd));
    table.lines = std::move(lines);
    table.dividedWord = std::move(dividedWord);
    return header;
}

std::string headerText(const LaidOutLines &table, std::size_t header)
{
    std::string text;
    // The bound is inclusive because index `header` is the empty line moveHeaderToTop put below
    // the header.
    for (std::size_t i = 0; i <= header && i < table.lines.size(); ++i) {
        text += table.lines[i];
        if (table.lines[i].size() < static_cast<std::size_t>(kLineWidth)) {
            // These are the same three characters by which layoutBreaks recognises a paragraph
            // end.
            text += "\xB6\r\n";
        }
    }
    return text;
}

std::vector<LineEnd> unreadWorkLineEnds(const std::vector<std::string> &displayLines)
{
    constexpr std::size_t kLongDisplayLine = 102;
    std::vector<LineEnd> ends;
    // Adding to i, rather than subtracting from size(), keeps an empty vector from wrapping round.
    for (std::size_t i = 0; i + 1 < displayLines.size(); ++i) {
        const std::string &line = displayLines[i];
        if (endsParagraph(line)) {
            continue;
        }
        std::size_t column = line.size();
        if (line.size() > kLongDisplayLine) {
            // The search limit never exceeds the line's length, so a line of 103 without a space
            // or hyphen from index 94 on keeps all 103 characters.
            column = std::min(kLatestBreak, line.size());
            for (std::size_t at = kBreakSearchFrom - 1; at < column; ++at) {
                if (line[at] == ' ' || line[at] == '-') {
                    column = at + 1;
                    break;
                }
            }
        }
        ends.push_back({i, column});
    }
    return ends;
}

// Positions refer to `text` as passed in, without the breaks found so far, so a caller that
// inserts from the last to the first keeps the others valid.
std::vector<LayoutBreak> layoutBreaks(std::string_view text, const LaidOutLines &table)
{
    std::vector<LayoutBreak> breaks;
    std::size_t position = 0;
    for (std::size_t i = 0; i < table.lines.size() && position < text.size(); ++i) {
        position += table.lines[i].size();
        // The last line needs no break. Leaving here also keeps substr within the text, since it
        // throws for a start past the end.
        if (position >= text.size()) {
            break;
        }
        if (text.substr(position, 3) == "\xB6\r\n") {
            position += 3; // the paragraph ends where the line does
            continue;
        }
        // For "an example" laid out as "an exam-" and "ple", position is 8 and text[7] is "p", so
        // the break goes to 7 and the next line counts from there. If the text has the hyphen
        // itself, as in "well-known", the break is an ordinary one.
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
    // The first test also prevents a division by zero. The second is needed because 3 lines with 2
    // Enters give 3 / 2 = 1, which would pass below.
    if (enterCount <= 0 || (displayLineCount == 3 && enterCount < 3)) {
        return false;
    }
    // Whole-number division: 5 lines with 3 Enters give 1 and pass, 6 with 3 give 2 and do not.
    return displayLineCount / enterCount < 2;
}

bool guessRebuiltLineMode(const std::vector<std::string> &displayLines)
{
    std::size_t marked = 0;
    std::size_t total = 0;
    for (const std::string &line : displayLines) {
        total += line.size();
        if (endsParagraph(line)) {
            ++marked;
        }
    }
    // All characters, marks included, are shared among the marked lines only: 600 characters with
    // 6 marks give 100 and pass, with 4 marks 150 and fail. Testing `marked` first prevents a
    // division by zero.
    return marked > 0 && total / marked < kLatestBreak && displayLines.size() > 5;
}

std::vector<WrappedTypedLine> wrappedTypedLines(const std::vector<std::string> &displayLines)
{
    std::vector<WrappedTypedLine> runs;
    std::size_t first = 0;
    std::size_t joined = 0;
    for (std::size_t i = 0; i < displayLines.size(); ++i) {
        const std::string &line = displayLines[i];
        const bool marked = endsParagraph(line);
        joined += line.size() - (marked ? 1 : 0);
        if (marked || i + 1 == displayLines.size()) {
            // A run of one line was not wrapped. Lines of 80 and 20 characters, the second with
            // its mark, join to 80 + 19 = 99 and are reported as a run of 2.
            if (i > first && joined <= kWidestWorkLine) {
                runs.push_back({first, i - first + 1});
            }
            // The next run starts here whether or not this one was reported.
            first = i + 1;
            joined = 0;
        }
    }
    return runs;
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/EtalonPreparation.h"

#include <algorithm>

#include "core/Cp1250.h"
#include "core/EditorText.h"
#include "core/Text.h"

namespace kx {
namespace {

// Prepares an etalon from two forms of it: the editor text with its line breaks and the wrapped
// display lines without them. The functions keep no state between calls. Those that add or remove
// the body star work on a copy and report the star's offset, while fillEtalonDisplayLines writes
// into the caller's line table. Most searches for the star look only at the beginning, 15 display
// lines or 720 characters.
constexpr int kLinesLookedAt = 15;
constexpr int kStarSearchChars = 720;
constexpr int kEntersLineLength = 72;
constexpr int kMinEnterText = 30;
constexpr int kShortLine = 72;
constexpr std::size_t kLineSearchSlack = 300;

bool startsWithStar(std::string_view line)
{
    return !line.empty() && line.front() == cp1250::kBodyStar;
}

// Replaces characters one for one, so an offset found in the result is also valid in the original
// text.
std::string controlsAsSpaces(std::string_view text)
{
    std::string out(text);
    for (char &c : out) {
        if (cp1250::code(c) < 32) {
            c = ' ';
        }
    }
    return out;
}

int linesLookedAt(const std::vector<std::string> &displayLines)
{
    return std::min(kLinesLookedAt, static_cast<int>(displayLines.size()));
}

} // namespace

int etalonBodyLine(const std::vector<std::string> &displayLines)
{
    for (std::size_t i = 0; i + 1 < displayLines.size(); ++i) {
        if (displayLines[i].empty() && !displayLines[i + 1].empty()) {
            // `i` counts from 0 and the body is the line after it, so its number from 1 is i + 2:
            // for "Title", "", "Text" the empty line has i = 1 and the result is 3.
            return static_cast<int>(i) + 2;
        }
    }
    return 1;
}

bool etalonHasBody(std::string_view text)
{
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A star inside a line, as in "2 * 3", does not mark the body; without a star at a line
        // start `from` stays 0 and the whole text is examined.
        const bool lineStart = i == 0 || text[i - 1] == '\n' || text[i - 1] == '\r';
        if (lineStart && text[i] == cp1250::kBodyStar) {
            from = i + 1;
            break;
        }
    }
    return std::any_of(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), [](char c) {
        return cp1250::code(c) > 32 && cp1250::code(c) != 127;
    });
}

bool decideEtalonUsesEnters(std::string_view editorText, int bodyLine)
{
    const std::size_t star = editorText.find(cp1250::kBodyStar);
    int breaks = 0;
    long long starPosition = 0; // 1-based, 0 without a "*"
    if (star == std::string_view::npos) {
        breaks = countLineBreaks(editorText) + 1 - bodyLine;
    } else {
        breaks = countLineBreaks(editorText.substr(star + 1));
        starPosition = static_cast<long long>(star) + 1;
    }
    const long long length = static_cast<long long>(editorText.size());
    // Testing `breaks` first keeps the division from running with zero. The division drops the
    // fraction: with 10 breaks, 719 characters give 71 and pass, 720 give 72 and fail.
    return breaks > 0 && (length + 1 - starPosition) / breaks < kEntersLineLength
        && length >= kMinEnterText;
}

BodyStart insertBodyStar(std::string_view editorText, const std::vector<std::string> &displayLines)
{
    BodyStart result;
    result.text = std::string(editorText);
    const int looked = linesLookedAt(displayLines);
    for (int k = 0; k < looked; ++k) {
        if (startsWithStar(displayLines[static_cast<std::size_t>(k)])) {
            result.starOffset = editorText.find(cp1250::kBodyStar);
            return result;
        }
    }

    // The first longer line after an empty line is taken as the start of the body.
    std::size_t passed = 0;
    std::size_t insertAt = 0;
    for (std::size_t k = 1; k < displayLines.size() && k < static_cast<std::size_t>(kLinesLookedAt);
         ++k) {
        // `passed` adds up the lines before line k without their line breaks, so it falls short of
        // the real offset; the slack makes up for that and leaves room for the line itself. For
        // "Title", "" and a long third line it is 5, while the line starts at offset 9 of the CR
        // LF text.
        passed += displayLines[k - 1].size();
        const std::string &line = displayLines[k];
        if (line.size() > 20 && displayLines[k - 1].empty()) {
            // Control characters read as spaces on both sides (a tab, the line breaks).
            const std::string window = controlsAsSpaces(
                editorText.substr(0, std::min(editorText.size(), passed + kLineSearchSlack)));
            const std::size_t found = window.find(controlsAsSpaces(line));
            if (found != std::string::npos) {
                insertAt = found;
            }
            // Only the first candidate is tried; if it is not found in the window, `insertAt`
            // stays 0 and the star opens the text.
            break;
        }
    }
    result.text.insert(insertAt, 1, cp1250::kBodyStar);
    // Searched for again instead of copying `insertAt`, because the offset reported is that of the
    // first star, and the text may hold an earlier one.
    result.starOffset = result.text.find(cp1250::kBodyStar);
    result.inserted = true;
    return result;
}

int firstBodyLineLength(const std::vector<std::string> &displayLines)
{
    const int looked = linesLookedAt(displayLines);
    for (int k = 0; k < looked; ++k) {
        const std::string &line = displayLines[static_cast<std::size_t>(k)];
        if (startsWithStar(line)) {
            return text::length(line) - 1;
        }
    }
    return 0;
}

StarRemoved removeBodyStar(std::string_view editorText)
{
    StarRemoved result;
    result.text = std::string(editorText);
    // The searched part begins at offset 0, so the position found can be used on the full text.
    const std::size_t star = editorText.substr(0, kStarSearchChars).find(cp1250::kBodyStar);
    if (star != std::string_view::npos) {
        result.text.erase(star, 1);
        result.starOffset = star;
    }
    return result;
}

int etalonLineLength(std::string_view line)
{
    return text::length(line) - (startsWithStar(line) ? 1 : 0);
}

bool isShortLineEtalon(int longestLine)
{
    return longestLine <= kShortLine;
}

EtalonDisplayLines fillEtalonDisplayLines(LineTable &table,
                                          const std::vector<std::string> &displayLines)
{
    table.clear();
    EtalonDisplayLines result;
    int count = std::min(static_cast<int>(displayLines.size()), kMaxLines);
    for (int n = 1; n <= count; ++n) {
        const std::string_view line = displayLines[static_cast<std::size_t>(n - 1)];
        // The line is cut before it is measured, so characters that are not stored do not make the
        // etalon long-lined.
        const std::string_view stored =
            line.substr(0, std::min<std::size_t>(line.size(), kWorkLineChars));
        table.store(n, stored);
        result.longestLine = std::max(result.longestLine, etalonLineLength(stored));
    }
    // Drops one line at most: "a", "", "" leaves a count of 2.
    if (count > 0 && table.line(count).empty()) {
        --count;
    }
    table.setCount(count);
    result.lineCount = count;
    result.shortLines = isShortLineEtalon(result.longestLine);
    return result;
}

} // namespace kx

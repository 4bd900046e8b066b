// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/DailyWorkFile.h"

#include <algorithm>

#include "core/LineScrambler.h"
#include "platform/rtf/RtfReader.h"
#include "records/ExerciseSeries.h"

namespace kx {
namespace {

// Turns the bytes of the two kinds of record file into lines, and finds one work's range of
// characters in a daily work text. Both readers return nothing when their check fails, so a
// refused file stays distinct from an empty one. attemptSpan works on lines already split and
// counts each as its length plus two.
constexpr char kWorkFileMark = '9';
constexpr std::size_t kMarkOffset = 5;

} // namespace

std::optional<std::vector<std::string>> dailyWorkLines(std::string_view bytes)
{
    // The size test comes first because the mark is read at a fixed offset.
    if (bytes.size() < 10 || bytes[kMarkOffset] != kWorkFileMark || !rtf::looksLikeRtf(bytes)) {
        return std::nullopt;
    }
    std::string text = rtf::readRtf(bytes).document.plainText();
    // A vertical tab is made a line end too, so that splitLines cuts there.
    std::replace(text.begin(), text.end(), '\v', '\n');
    return splitLines(text);
}

std::optional<std::vector<std::string>> seriesFileLines(std::string_view bytes)
{
    if (bytes.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::vector<std::string> lines = splitLines(bytes);
    for (const std::string &line : lines) {
        // One line over the limit refuses the whole file; no shorter list is returned.
        if (line.size() > static_cast<std::size_t>(scrambler::kMaxChars)) {
            return std::nullopt;
        }
    }
    return lines;
}

bool isOwnFileName(std::string_view name)
{
    // The length 3 is given because the literal contains a NUL, at which a plain C string would
    // end.
    return !name.empty() && name != "." && name != ".."
        && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<TextSpan>
attemptSpan(const std::vector<std::string> &lines, int startOffset, std::string_view studentName)
{
    const std::string name = "  " + std::string(studentName);
    long long lineStart = 0;
    std::size_t first = 0;
    // Lines ending at or before the offset are passed over: with lines of 3 and 4 characters,
    // offset 5 skips the first (3 + 2 <= 5) and stops at the second, which starts at 5.
    while (first < lines.size()
           && lineStart + static_cast<long long>(lines[first].size()) + 2 <= startOffset) {
        lineStart += static_cast<long long>(lines[first].size()) + 2;
        ++first;
    }
    if (first >= lines.size()) {
        return std::nullopt;
    }
    long long end = lineStart;
    for (std::size_t i = first; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        // The name cannot end the span on its first line, which may be the work's own heading. An
        // empty name is left out because its prefix would be two spaces, matching lines that are
        // merely indented.
        if (line.empty() || line == "   "
            || (i > first && !studentName.empty() && line.starts_with(name))) {
            break;
        }
        end += static_cast<long long>(line.size()) + 2;
    }
    const int start = std::max(startOffset, 0);
    if (end <= start) {
        return std::nullopt;
    }
    return TextSpan {start, static_cast<int>(end)};
}

} // namespace kx

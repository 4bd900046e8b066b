// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading the program's own record files from their bytes: a daily work file and a series
// results file.
namespace kx {

// The paragraphs of a daily work file (RTF with the program's work-file mark); nothing when
// the bytes are not such a file.
std::optional<std::vector<std::string>> dailyWorkLines(std::string_view bytes);

// The stored lines of a series results file; nothing when the bytes cannot be one (a NUL
// byte, or a line longer than a stored line can be).
std::optional<std::vector<std::string>> seriesFileLines(std::string_view bytes);

// Whether a daily work file name stored in a series results line names a file in the
// student's own folder: not empty, no folder separator, no NUL, not "." or "..".
bool isOwnFileName(std::string_view name);

// The span of one corrected work in a daily work text whose paragraphs are `lines` (offsets
// count CR LF as two characters): from `startOffset` over the lines up to the first empty
// line, a line of three spaces, or a later line starting with two spaces and `studentName`.
// Nothing when the offset lies past the text.
struct TextSpan
{
    int start = 0;
    int end = 0; // one past the last character, line break included
};

std::optional<TextSpan>
attemptSpan(const std::vector<std::string> &lines, int startOffset, std::string_view studentName);

} // namespace kx

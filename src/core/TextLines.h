// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kx {

// The lines of a text file's bytes. A line ends at LF, and a CR at the end of a line is dropped
// (CR LF and LF files give the same lines); a CR anywhere else stays in its line. The line end
// after the last line starts no line of its own: "" gives none, "a\r\n" gives "a".
std::vector<std::string> splitLines(std::string_view bytes);

// A blank line as the editor gives it: nothing, or the one space of an empty paragraph.
inline bool isBlankLine(std::string_view line)
{
    return line.empty() || line == " ";
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The editor's text as a plain text file (code page 1250, CR LF line ends).
namespace kx {

// The display lines of the editor as a text file. With line ends every display line becomes
// one line: one trailing space dropped, then one trailing "¶". Without them a line ending in
// "¶" ends there (the "¶" dropped), an empty line is an empty line, and any other line runs
// on into the next, so that the lines of a paragraph join.
std::string exportedText(const std::vector<std::string> &displayLines, bool lineEnds);

} // namespace kx

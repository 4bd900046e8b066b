// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Editor texts hold their paragraphs separated by CR LF; texts read from files may use LF
// or CR alone. These helpers accept all three.
namespace kx {

// Line breaks in `text`: CR LF, CR and LF each count one.
int countLineBreaks(std::string_view text);

// The paragraphs of `text` (split at its line breaks; a final line break gives an empty
// last paragraph).
std::vector<std::string> splitParagraphs(std::string_view text);

} // namespace kx

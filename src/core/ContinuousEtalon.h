// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace kx {

inline constexpr int kContinuousEtalonChars = 32000;
// Below this length the continuous etalon holds the body twice.
inline constexpr int kContinuousEtalonDoubling = 16000;

// The etalon body as one line for works typed without line-end Enters.
//
// `textAfterFirstStar` is the etalon's editor text from just after its first "*" (the
// whole text when it has none). Its line breaks are CR LF, LF or CR: every line break is a
// paragraph of the editor, so a line break between two lines with text is a break inside
// a paragraph (it becomes one space) and an empty line is a paragraph end (it becomes
// "¶"). Characters below 32 are left out and the rest normalised.
//
// A hyphen that ends a line after a letter or other non-space character, before a line
// that goes on with text, joins the halves of a divided word and is left out. A hyphen
// after a space (or alone on its line) is a dash: the line break after it is a space like
// any other. The result is cut to 32000 characters and held twice (with spaces between
// and after) when shorter than 16000.
std::string buildContinuousEtalon(std::string_view textAfterFirstStar);

// The part of `text` after its first "*", or the whole text when it has none.
std::string_view textAfterFirstStar(std::string_view text);

} // namespace kx

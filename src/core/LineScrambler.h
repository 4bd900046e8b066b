// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The program's own reversible line scrambles: one for the identification code of a report
// and the lines of the series results files, one for the lines of internet copying texts.
namespace kx::scrambler {

inline constexpr int kMaxChars = 60; // longer inputs are cut first

// Stands for an empty line; it scrambles to itself.
inline constexpr std::string_view kPlaceholder = "\xA4\xA4\xA4\xA4";

// Cuts to 60 characters, shifts the first character by one amount and the others by
// another, and reverses the result. Only printable ASCII (33 … 126) and the accented
// letters (192 … 255) are shifted, each within its own range, so a scrambled line never
// holds a line break, a space, a control or an undefined byte that the input did not.
// An empty input, or the placeholder itself, gives the placeholder.
std::string scramble(std::string_view line);

// The inverse: cuts to 60, gives the placeholder for an empty input or the placeholder,
// otherwise reverses and takes the shifts off.
std::string unscramble(std::string_view line);

// One character moved by `by` within its own range (printable ASCII 33 … 126 or the accented
// letters 192 … 255); every other byte stays as it is.
char shiftCharacter(char c, int by);

// The per-character scramble of a copying text's line, of any length: the character at
// position i (from 0) moves by 1 + i % 7 within its range. An empty line stays empty, and
// line breaks, spaces, controls and undefined bytes stay where and what they are.
std::string scrambleTextLine(std::string_view line);
std::string unscrambleTextLine(std::string_view line);

} // namespace kx::scrambler

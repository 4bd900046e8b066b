// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Syllable counting and the division of a text into lines of a set number of syllables at
// Hungarian syllable boundaries. Texts are code page 1250 bytes.
namespace kx {

// True for the pairs that divide as one consonant: sz cs zs ty ny gy ly (lower case only).
bool IsDigraph(std::string_view pair);

// Vowels, plus one for a lone "s" or "S" word inside the line (a space on both sides), plus
// one for an "s" or "S" that ends the line right after a space.
int SyllablesOfLine(std::string_view line);

// Body lines joined into one text for re-wrapping: a line ending in "-" is rejoined to the
// next without the hyphen, other non-empty lines get one space after them unless they end in
// one, an empty line adds a space unless the text already ends with one. Joining stops after
// the line that brings the text to `maxChars`; the text is cut there.
std::string joinForWrapping(const std::vector<std::string> &lines, std::size_t maxChars = 32000);

// The text divided into lines that close after `perLine` syllables, each at a syllable
// boundary: a closed line ends with a space (word end) or a hyphen (divided word). The last
// line loses its trailing spaces when it is longer than two characters.
std::vector<std::string> wrapBySyllables(std::string_view text, int perLine);

} // namespace kx

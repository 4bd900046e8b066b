// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LineTable.h"

// What the selection of an etalon works out from its text. Texts are the etalon editor's
// text (paragraphs separated by CR LF; LF or CR alone are taken as well); display lines
// are the editor's lines of that text after wrapping, in order, without line breaks.
namespace kx {

// The body line by the header rule: the line after the first empty line that is followed
// by a non-empty one, or 1.
int etalonBodyLine(const std::vector<std::string> &displayLines);

// The etalon has text to copy: a visible character after its body "*" (the first "*" that
// begins a line), or anywhere when it has none. `text` has CR LF or LF between paragraphs.
bool etalonHasBody(std::string_view text);

// The etalon is to be copied with an Enter at every line end: counted from its first
// "*" (or from `bodyLine` when it has none) it has a line break at least every 71
// characters on average, and it is at least 30 characters long.
bool decideEtalonUsesEnters(std::string_view editorText, int bodyLine);

struct BodyStart
{
    std::string text; // the editor text, with the "*" inserted when it had none
    std::optional<std::size_t> starOffset; // of the first "*" in `text`
    bool inserted = false;
};

// Makes sure the body is marked: when none of the first 15 display lines starts with "*",
// a "*" goes before the first line longer than 20 characters that follows an empty line
// (found among the first 15), or at the very start of the text.
BodyStart insertBodyStar(std::string_view editorText, const std::vector<std::string> &displayLines);

// Length of the first of the first 15 display lines that starts with "*", without the
// "*"; 0 when there is none.
int firstBodyLineLength(const std::vector<std::string> &displayLines);

struct StarRemoved
{
    std::string text;
    std::optional<std::size_t> starOffset; // where the "*" was taken out
};

// The text without the first "*" of its first 720 characters, for laying out the display
// lines of the etalon (the "*" is no part of what the student sees).
StarRemoved removeBodyStar(std::string_view editorText);

// How long a display line counts towards the etalon's longest line: a "*" at its start
// does not count.
int etalonLineLength(std::string_view line);

// An etalon whose longest line has at most 72 characters is a short-lined one.
bool isShortLineEtalon(int longestLine);

struct EtalonDisplayLines
{
    int lineCount = 0;
    int longestLine = 0; // a line starting with "*" counts one less
    bool shortLines = false; // the longest line has at most 72 characters
};

// Empties `table` and stores display line n, cut to 105 characters, in slot n (at most
// 540 lines); the count drops an empty last line.
EtalonDisplayLines fillEtalonDisplayLines(LineTable &table,
                                          const std::vector<std::string> &displayLines);

} // namespace kx

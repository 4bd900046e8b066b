// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LineTable.h"

// A stored work made into the form the correction compares, and the daily work picker's
// choices. Display lines are code page 1250, without their line breaks.
namespace kx {

// A copy without Enters is typed on lines of this many characters, at any font size.
inline constexpr int kCopyingLineChars = 64;

struct WorkTableFill
{
    int enterCount = 0; // paragraph ends that close a line with text
    int lineCount = 0; // lines stored, an empty last one not counted
    int longestLine = 0;
};

// Empties `table` and stores the first 105 characters of display line n in slot n (at most
// 540 lines). `lineBreaks` is the number of CR characters of the editor's text; every
// empty display line takes one off it. The longest line is looked for from display line
// `longestFrom` (from 0) on, so that a header above the work can be left out.
WorkTableFill fillWorkLineTable(LineTable &table,
                                const std::vector<std::string> &displayLines,
                                int lineBreaks,
                                std::size_t longestFrom = 0);

// Where the text of a work in typewriter layout starts below its header: the first empty
// line among display lines 2 to 15 (from 0: 1 to 14), or 0 when there is none.
std::size_t typewriterBodyStart(const std::vector<std::string> &displayLines);

// The work looks typed with an Enter at every line end: there are Enters and at most two
// display lines (in whole numbers, three lines of header left out) per Enter.
bool guessLineMode(int displayLineCount, int enterCount);

// The display lines of one paragraph at `columns` characters (0: no wrapping).
using ParagraphLayout =
    std::function<std::vector<std::string>(std::string_view paragraph, int columns)>;

// A stored work's display lines, made from its paragraphs alone.
struct StoredWorkLayout
{
    std::vector<std::string> lines;
    std::vector<bool> endsParagraph; // per line: a line break follows it in the work
    int columns = 0; // the width the paragraphs were laid out at; 0: every paragraph whole
    bool lineModeGuess = false;
};

// Lays a stored work out as it was typed: at the copying width; or, when the work looks
// typed with an Enter at every line end (`guessLineMode` over those lines), with every typed
// line whole, wrapped only past the 105 characters a work line keeps.
StoredWorkLayout layOutStoredWork(const std::vector<std::string> &paragraphs,
                                  const ParagraphLayout &layout);

// Every typed line whole, wrapped only past the 105 characters a work line keeps: the
// layout of a work typed line by line, and of a text loaded for the text tools.
StoredWorkLayout layOutTypedLines(const std::vector<std::string> &paragraphs,
                                  const ParagraphLayout &layout);

// The characters a work's longest typed line needs (trailing spaces left out, as they hang
// at a break), at most the 105 a work line keeps; `text` has CR LF between paragraphs.
int widestTypedLine(std::string_view text);

// The file the daily work picker offers first (index into `files`, or -1 for none): when
// the daily work file exists, the second-to-last file, or rather the one just before the
// daily work file when that is in the list past its first place.
int pickerInitialSelection(const std::vector<std::string> &files,
                           std::string_view dailyWorkName,
                           bool dailyWorkExists);

// "MM.DD." for a daily work file name ("MMDD" + monogram + ".RTF"); nothing for another name.
std::optional<std::string> pickerDate(std::string_view fileName, std::string_view monogram);

} // namespace kx

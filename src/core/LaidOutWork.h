// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A work from a word processor rebuilt with the word processor's own line layout: its laid-out
// lines (code page 1250, one per line of the layout) are read into table lines, and the
// editor's text gets a line break wherever a laid-out line ends inside a paragraph.
namespace kx {

struct LaidOutLines
{
    std::vector<std::string> lines;
    std::vector<bool> dividedWord; // the line ends with "-" after a non-space character
    bool reflowImpossible = false; // a line wider than a work line before the work's end
    bool splitLines = false; // a line was too long and was split in two
    bool failed = false; // fewer than 3 lines
};

// The last display line that is neither empty nor a single space (looking back over at most
// 15 lines), lengthened by the previous line's last 11 characters when shorter than 5 and cut
// to its last 20 when longer than 30. Empty when there is none.
std::string workEndFragment(const std::vector<std::string> &displayLines);

// Reads laid-out lines into table lines, at most 439. The work ends at the first line that
// contains the end fragment or is contained in it; a line wider than a work line before it
// makes the layout unusable. A line of 112 characters or more is split after the first space
// or inner hyphen from column 95 on, at column 109 at the latest; the first "..." of a line
// becomes "…".
LaidOutLines readLaidOutLines(const std::vector<std::string> &fileLines,
                              std::string_view endFragment);

// A page header the word processor's text puts after the work: the number of table lines
// below the last one that matches the end fragment (holds it or is held by it, or equals it
// when the fragment has at most 5 characters). None when more than 15 lines follow whose
// average length is over 70: that is text found again, not a header.
std::size_t trailingHeaderLines(const LaidOutLines &table, std::string_view endFragment);

// Puts the last `trailing` table lines, without the blank ones at their start and cut to 94
// characters, at the top of the table followed by an empty line. The number of header lines.
std::size_t moveHeaderToTop(LaidOutLines &table, std::size_t trailing);

// The text that puts a moved header on top of the work: the header lines and the empty line
// below them, each followed by "¶" CR LF unless it fills a whole line.
std::string headerText(const LaidOutLines &table, std::size_t header);

// A work whose lines could not be read even from its own display lines: each display line
// but the last that does not end a paragraph ends where a line break is to go. A line of more
// than 102 characters ends instead after the first space or hyphen from column 95 on, after
// column 109 at the latest. `column` counts the characters kept on the line.
struct LineEnd
{
    std::size_t line = 0;
    std::size_t column = 0;
};

std::vector<LineEnd> unreadWorkLineEnds(const std::vector<std::string> &displayLines);

// Where line breaks go in `text` (the editor's text, CR LF between paragraphs, a "¶" before
// each of them) so that its lines become the table's lines: positions in `text`, in
// increasing order. A break at a word the layout divided ("exam-" for "example") inserts
// "-" CR LF one character earlier; `hyphen` says so. When the reflow is impossible only those
// go in.
struct LayoutBreak
{
    std::size_t position = 0;
    bool hyphen = false;
};

std::vector<LayoutBreak> layoutBreaks(std::string_view text, const LaidOutLines &table);

// A work in typewriter layout looks typed with an Enter at every line end: fewer than two
// display lines per Enter, except a work of exactly 3 lines with fewer than 3 Enters.
bool guessDirectLineMode(int displayLineCount, int enterCount);

// A rebuilt work looks typed with an Enter at every line end: more than 5 lines, some of them
// closed by a "¶", and on average fewer than 109 characters per such line.
bool guessRebuiltLineMode(const std::vector<std::string> &displayLines);

// A typed line that the word processor wrapped into more display lines.
struct WrappedTypedLine
{
    std::size_t first = 0; // its first display line (from 0)
    std::size_t count = 0; // how many display lines it took, at least two
};

// In a rebuilt work typed line by line, every line end inside a paragraph was made by the
// word processor: the runs of display lines (marks included) that end at a marked line or at
// the work's last line, and that make one line of at most the 105 characters a work line
// keeps when joined without their marks.
std::vector<WrappedTypedLine> wrappedTypedLines(const std::vector<std::string> &displayLines);

} // namespace kx

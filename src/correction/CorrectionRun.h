// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/EditorText.h"
#include "core/Keystrokes.h"
#include "core/LineTable.h"
#include "correction/CorrectionTables.h"

// The steps of a correction run that need no window: the window code gathers the texts
// (display lines, editor text, flags) and calls these in order.
namespace kx {

// The title line put above a typed work: the program title, spaces up to and including
// column 38 (at least one), then `dateTime`. The caller adds the two line breaks.
std::string titleLine(std::string_view programTitle, std::string_view dateTime);

struct WorkLinesFill
{
    int count = 0;
    int longestLine = 0; // of the stored lines
    bool truncated = false; // more lines than the table holds; the rest was left out
};

// Empties `work` and stores the display lines of the work, each cut to 105 characters.
// The count is the number of lines, less one when the last is empty, at most 540.
WorkLinesFill fillWorkLines(LineTable &work, const std::vector<std::string> &displayLines);

int countEmptyLines(const std::vector<std::string> &lines);

struct LineModeInput
{
    int lineBreaks = 0; // in the editor text
    int keptTextLines = 0;
    int displayLines = 0;
    int emptyDisplayLines = 0;
    bool internetText = false;
    bool etalonUsesEnters = false;
};

// Whether the work was typed with an Enter at every line end: on average at least one
// Enter every third line. An internet text follows its etalon.
bool decideLineMode(const LineModeInput &input);

// A stored work in line mode with a line over 80 characters may have been typed
// free-flowing after all: the user is asked (Yes switches to free-flow mode).
bool asksLongLineQuestion(bool storedWork, bool lineMode, int longestLine);
std::string longLineQuestion(int longestLine);

// A work with Enters against an etalon without them: the user is asked whether to go on
// (Yes switches to free-flow mode, No ends the run).
bool asksEnterMismatchQuestion(bool etalonUsesEnters, bool lineMode);
std::string enterMismatchQuestion();

struct WorkLinesNormalised
{
    bool hasEllipsis = false;
    int reportWidth = 0; // R
    int leadingLinesDropped = 0; // 1 when an empty first line was dropped
};

// Tidies the work line table before the comparison: drops a last line holding a tab
// alone, trailing blank lines and an empty first line, a space at the end of the last
// line, normalises every line. `longestLine` is the longest line noted when the table
// was filled; the report width is it + 9, at most 115. Slots freed at the end are
// emptied, so that reads past the count see empty lines.
WorkLinesNormalised normaliseWorkLines(LineTable &work, int longestLine);

// The keystrokes of a typed text counted as its correction will count them, for both ways
// of typing: its display lines become work lines as at the correction, and each counts its
// characters and line end.
TypedKeystrokes typedKeystrokes(const std::vector<std::string> &displayLines);

// Fills the etalon line table from the etalon's editor text in line mode: normalised
// characters of code 32 and above make up the lines; a line ends at a line break, on
// reaching 77 characters (a line break right after such a line adds no empty line) or
// at the end of the text.
void fillLineModeEtalon(LineTable &etalon, std::string_view editorText);

struct EtalonLinesFinish
{
    // Line mode with an etalon that uses Enters: a space ending a line goes.
    bool trimLineEndSpace = false;
    bool workHasEllipsis = false;
};

// The tidying of the etalon line table after it was filled (either mode): line end
// spaces, normalisation, "..." written as "…" when only the work uses "…", trailing empty
// lines dropped from the count.
void finishEtalonLines(LineTable &etalon, const EtalonLinesFinish &finish);

// Clears what the comparison fills: report lines, marks, row kinds, row error counts,
// repeat flags and the per-line keystrokes.
void clearForComparison(CorrectionTables &tables);

// The work and the etalon do not belong together: an error per mille above 200, or a
// work without keystrokes.
bool isUncorrectable(double perMille, int keystrokes);
std::string uncorrectableMessage();

} // namespace kx

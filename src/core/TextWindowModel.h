// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the text window shows and where it stands: its caption, the etalon lines it holds, its
// vertical position and the part of its text it highlights. Texts are code page 1250 bytes;
// positions in the window's text count a line break as two characters (CR LF).
namespace kx::textwindow {

inline constexpr int kStartTop = 225;
inline constexpr int kWindowHeight = 188;
inline constexpr int kKeptLinePixels = 14;

struct EtalonView
{
    std::vector<std::string> lines; // the etalon display lines 1 … L (lines[0] is line 1)
    std::string fileName; // the etalon's file name, without its folder
    bool seriesMode = false; // an exercise of an exercise series
    std::string exerciseId;
    bool usesEnters = true; // a copy with an Enter at every line end
    bool showAll = true; // "·" for spaces, "¶" at line ends in a copy with Enters
};

struct Content
{
    std::string caption;
    std::vector<std::string> lines; // as shown
    std::vector<int> lineStart; // where each shown line starts in the window's text
    std::vector<int> lineLength; // its length + 2 (its line break)

    int count() const { return static_cast<int>(lines.size()); }

    // The window's text: the shown lines joined with CR LF.
    std::string text() const;
};

// The first body line (1-based) among the first 16 lines: the first non-empty line that
// starts with "*" or follows an empty line; 0 when there is none.
int firstBodyLine(const std::vector<std::string> &lines);

Content buildContent(const EtalonView &view);

// The window's top while the copy grows: `keystrokes` typed so far.
int followTop(int keystrokes);

// The top of a freshly shown window: moved down 14 pixels per kept line when it still fits
// above the bottom of the main window.
int shownTop(int keptTextLine, int mainWindowHeight);

// Rows [top, bottom) of the screen that the window must leave visible: the line being typed,
// an open menu.
struct RowSpan
{
    int top = 0;
    int bottom = 0;
};

// Where a window `height` rows high goes when it should stand at `wanted`: there, unless it
// would cover one of `keepClear`; then just below the first covered span, or just above it
// when below does not fit between `areaTop` and `areaBottom`. `wanted` when nothing fits.
int topClearOf(
    int wanted, int height, const std::vector<RowSpan> &keepClear, int areaTop, int areaBottom);

// The shown line that belongs to the editor's caret line (from 0) while typing without Enters.
int caretShownLine(int caretLine, int keptTextLine, int shownLines);

struct Range
{
    int start = 0;
    int length = 0;
};

// The word being typed in a copy without Enters, as a range of the window's text, and the
// shown line that holds it. `typed` characters of the etalon are in the editor, the one being
// typed counted. The shown lines are read as one continuous etalon, joined as the correction
// joins them: a line break between two lines is one space (none after or before a space), a
// hyphen that divides a word at a line's end is left out, an empty line is one paragraph mark.
// Past the end the count starts again from the first line, as the continuous etalon holds the
// text twice. The word is the one holding the next character to type, or the one just typed
// when a space comes next. Nothing (length 0) when the window holds no text.
struct TypedWord
{
    Range range;
    int line = 0;
};

TypedWord typedWord(const Content &content, int typed);

} // namespace kx::textwindow

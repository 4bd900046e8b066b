// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The set-up decisions of a newly chosen etalon that do not depend on the editor: how many
// of its lines count, whether and how a short task is repeated, whether it looks like an
// exercise series and which page margins suit it. Texts are code page 1250 editor texts with
// CR LF paragraph breaks.
namespace kx {

// The number of display lines without one or two empty (or single-space) lines at the end.
int trimmedEtalonLineCount(const std::vector<std::string> &displayLines);

// A short task (fewer than 5 lines after the body line) is typed `repeatCount` times.
bool isShortTask(int lineCount, int bodyLine, int repeatCount);

// How a repeated task changes the editor: keep its first `keepLength` characters (the text
// without empty lines at its end) and append `append`.
struct TaskRepetition
{
    int keepLength = 0;
    std::string append;
};

// Line mode: display lines `bodyLine` … `lineCount` (from 1) appended `repeatCount` − 1
// times, each as a paragraph of its own and without a leading "*".
TaskRepetition repeatBodyLines(std::string_view editorText,
                               const std::vector<std::string> &displayLines,
                               int bodyLine,
                               int lineCount,
                               int repeatCount);

// Free flow: the body (the text after the first "*", or the whole text without one)
// `repeatCount` times, joined by single spaces with no line break at the joints.
TaskRepetition repeatBodyText(std::string_view editorText, int repeatCount);

// The line names an exercise series ("Feladatsor", "feladatsor" or "FELADATSOR").
bool mentionsExerciseSeries(std::string_view line);

struct MarginProposal
{
    double left = 0;
    double right = 0;
    int currentIndent = 0;
};

// Narrow margins for an etalon with long lines (over 65 characters) on wide margins, the
// usual ones back for short lines on narrow margins; nothing when the margins suit.
std::optional<MarginProposal>
proposeMargins(int longestLine, double left, double right, int pageIndent, int centimetreStep);

// The longest line of an etalon's text as the file holds it (lines end at CR, LF or CR LF), a
// leading "*" not counted. The margin proposal measures the lines by this: the display lines
// are already wrapped at the page's width, so a line too long for the page would never count
// as long there.
int longestTextLine(std::string_view text);

// "\r\nÚj margó beállítások:…" with each margin written with one decimal.
std::string marginProposalMessage(double left, double right);

// `value` with exactly one decimal and a decimal point, whatever the locale.
std::string oneDecimal(double value);

} // namespace kx

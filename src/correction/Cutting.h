// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "correction/CorrectionTables.h"

namespace kx {

// Works longer than this are cut here before the etalon is cut along them.
inline constexpr int kCuttingWorkLines = 530;

// The answers to the question asked when the cutting loses the work's lines.
enum class CuttingAnswer {
    WithoutLineFollowing, // give up the cutting and align the whole work word by word
    LineByLine, // go on; the line that was not found gets no etalon line
    Stop, // no correction
};

struct CuttingInput
{
    // E: the continuous etalon (code page 1250), as buildContinuousEtalon makes it.
    std::string_view continuousEtalon;
    // F: length of the etalon's first body line without its "*".
    int firstLineLength = 0;
    bool storedWork = false;
    // R: the report width; skipped etalon text is cut to R − 3 characters.
    int reportWidth = 0;
    // The etalon text above its body (a title, or a first paragraph the body rules take for
    // one) in the continuous form, once. Only the alignment reads it: a student who copied
    // it gets it compared, one who did not is not charged for it.
    std::string_view etalonAboveBody;
    // The display lines of the work with "¶" at its paragraph ends.
    std::vector<std::string> markedLines;
    // Work lines dropped from the top before the work was marked (a leading empty line),
    // so that marked line n belongs to work line n − markedLineShift.
    int markedLineShift = 0;
    // Asked after the third line that cannot be placed, and again at every later one.
    // No callback goes on line by line.
    std::function<CuttingAnswer(std::string_view workLine)> askWhenLost;
};

struct CuttingResult
{
    int firstBodyLine = 1; // B
    bool stopped = false;
    // The user chose to correct without following the lines: the etalon table is empty
    // and the work is to be aligned as a whole (cutEtalonAligned).
    bool lineFollowingLost = false;
};

// Cuts the continuous etalon into pieces that follow the lines of the work in
// `tables.work` and stores them in `tables.etalon` with its count. Lines of marked work
// that end in a space and "¶" shorten the work line of the same number; the work count
// is cut to 530.
CuttingResult cutEtalon(CorrectionTables &tables, const CuttingInput &input);

// The first steps of the cutting: shortens the work lines typed with a space before their
// paragraph end, finds the first body line B (returned), cuts the work count to 530 and
// empties the etalon table.
int prepareForCutting(CorrectionTables &tables, const CuttingInput &input);

// The etalon line that stands for a header line of the work.
std::string_view headerPlaceholder();

// Where work line `line` starts in the continuous etalon at or after position `from`, by
// the start search of `window` characters the cutting resynchronises with; nothing when it
// is not found.
std::optional<int>
findLineStart(std::string_view continuousEtalon, std::string_view line, int from, int window);

// Where the cutting puts one work line.
struct LinePlacement
{
    bool placed = false; // a test confirmed the line's end
    int start = 0; // where its piece starts; past `from` when the start search skipped text
    int end = -1; // where its piece ends (0-based, inclusive; the etalon's length past it)
};

// Where the cutting puts work line `line` when the etalon before `from` is taken: from
// there, the line's length confirmed by the head and tail tests against `next` (the next
// work line; ignored for the `last` line), or else where the start search finds the line,
// confirmed by the shorter tests. Not placed when no test confirms it.
LinePlacement placeWorkLine(std::string_view continuousEtalon,
                            int from,
                            std::string_view line,
                            std::string_view next,
                            bool last);

// The question asked when a work line cannot be placed, in code page 1250.
std::string cuttingQuestion(std::string_view workLine);

// Walks `a` (the etalon side) and `b` side by side for at most `steps` characters,
// realigning after a mismatch with the two-character resync, and counts the equal pairs
// met (a realignment itself counts nothing).
int resyncMatches(std::string_view a, std::string_view b, int steps);

} // namespace kx

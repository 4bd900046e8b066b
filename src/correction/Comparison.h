// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "core/LineTable.h"
#include "correction/CorrectionTables.h"

namespace kx {

struct ComparisonSettings
{
    // R: longest work line + 9, at most 115. Computed from the work table when left 0.
    int reportWidth = 0;
    bool lineMode = true; // an Enter keystroke is added per work line
    int keptLines = 0; // lines that were in the editor before timed copying started
    bool storedWork = false;
    int firstBodyLine = 0; // first body line found by the etalon cutting, 0 when none
    // Free-flow mode with a cut etalon: the etalon body starts where the cutting put it
    // (firstBodyLine), not at the first paragraph break of the cut table.
    bool etalonWasCut = false;
};

struct EtalonBodyStart
{
    int line = 1;
    bool star = false; // the body start line is marked by a leading "*"
    int bodyLength = 0;
};

struct ComparisonResult
{
    int workStart = 1;
    int etalonStart = 1;
    int etalonBodyLength = 0;
    bool starFlag = false;
    int rows = 0; // number of report rows (k)
    int totalErrors = 0;
    int runningCount = 0; // running keystroke count after the last completed row
};

// The etalon line as a row compares it with `workLine`: without the body start's "*", and
// without a leading space when the work line starts with none.
std::string_view pairedEtalonText(std::string_view etalonLine, std::string_view workLine);

// Etalon body start line. `cutBodyStart` > 0 takes the body start the etalon cutting
// found instead of looking for the first paragraph break.
EtalonBodyStart findEtalonBodyStart(const LineTable &etalon, int cutBodyStart);

// Work body start line. `etalonBodyStartLine` is the etalon's body start line as stored
// (with its leading "*").
int findWorkBodyStart(const LineTable &work,
                      const ComparisonSettings &settings,
                      const EtalonBodyStart &etalonBody,
                      std::string_view etalonBodyStartLine);

// Compares tables.work with tables.etalon (both filled and normalised, counts set) and
// builds the report: rows 1 … k with their prefixes, marks (shifted past the prefix), row
// kinds, row error counts and the empty-line-before-repeat flags. The etalon table may grow
// when the student started the text again. Terminates on any input.
ComparisonResult compare(CorrectionTables &tables, const ComparisonSettings &settings);

} // namespace kx

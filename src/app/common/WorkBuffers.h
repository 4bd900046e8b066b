// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "correction/CorrectionPipeline.h"
#include "correction/CorrectionTables.h"

namespace kx {

// The working buffers of the text core and the correction, allocated once at start and kept
// for the whole run; the correction's tables are made at their first use.
struct WorkBuffers
{
    // Made at the first call, empty: a start that corrects nothing need not fill 300 KB of
    // empty lines.
    CorrectionTables &tables();

    LineTable storedExercise;
    LineTable etalonDisplay; // the etalon's display lines, for the text window
    std::string reportText; // the formatted report
    std::string dailyWork;
    std::string workText;
    std::string etalonText;
    std::string continuousEtalon;
    std::string etalonBody;
    std::string scratch;
    // A stored work's display lines as loaded and the columns they were laid out in: the
    // correction of an unchanged stored work reads them.
    std::vector<DisplayLine> storedWorkLines;
    int storedWorkColumns = 0;

    // nullptr when the memory is not there.
    static std::shared_ptr<WorkBuffers> allocate();

private:
    std::unique_ptr<CorrectionTables> m_tables;
};

} // namespace kx

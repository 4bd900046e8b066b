// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/HeaderRule.h"

#include <algorithm>

namespace kx {

// Finds the line where a stored work's text begins below its header, with limits that differ
// between correction and statistics and decide when a header counts as none.
HeaderLimits correctionHeaderLimits(int startLine)
{
    return {startLine + 15, 0};
}

HeaderLimits statisticsHeaderLimits()
{
    return {15, 2};
}

int FindHeaderEnd(const LineTable &lines, int firstLine, const HeaderLimits &limits)
{
    const int count = std::min(lines.count(), kMaxLines);
    int bodyLine = count + 1;
    for (int i = std::max(firstLine, 1); i < count; ++i) {
        const std::string_view line = lines.line(i);
        if ((line.empty() || line == " ") && !lines.line(i + 1).empty()) {
            bodyLine = i + 1;
            break;
        }
    }
    // Without a blank line found, `bodyLine` is still count + 1, which fails here too.
    if (bodyLine > limits.maxBodyLine || bodyLine > count - limits.minLinesAfter) {
        return 1;
    }
    return bodyLine;
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/LineTable.h"

namespace kx {

// When a header found by FindHeaderEnd is taken as none.
struct HeaderLimits
{
    // A body line above this means no header.
    int maxBodyLine = 15;
    // Fewer lines than this after the body line means no header (0: the body line may
    // be anything up to the last line).
    int minLinesAfter = 0;
};

// The correction run reads headers below the text kept from before (`startLine`).
HeaderLimits correctionHeaderLimits(int startLine);
// The statistics want at least two lines after the header.
HeaderLimits statisticsHeaderLimits();

// The header reading rule of a stored work: from `firstLine`, the first empty (or single
// space) line followed by a non-empty one ends the header. Returns the number of the
// line where the text begins, or 1 when there is no header.
int FindHeaderEnd(const LineTable &lines, int firstLine, const HeaderLimits &limits);

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/LineTable.h"

namespace kx {

// Where the text of a stored work begins below its header block: the line after the first
// empty (or single-space) line that is followed by a non-empty one, searching from
// `firstLine` while the lines are below the last. `firstLine` itself when there is no such
// line, or when the text would begin after line `lastAllowed` (a header is short).
int FindHeaderEnd(const LineTable &lines, int firstLine = 1, int lastAllowed = 15);

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/CorrectionTables.h"

namespace kx {

// Resets the per-row and per-line results of the previous correction; the work, etalon and report
// line tables keep their contents.
void CorrectionTables::clearReport()
{
    marks.clearRows(0, kMaxLines);
    rowKind.fill(RowKind::Plain);
    rowErrors.fill(0);
    emptyLineBeforeRepeat.fill(false);
    rowPairing.fill(RowPairing {});
    lineKeystrokes.fill(0);
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/ReportStatusCounts.h"

#include <algorithm>
#include <cstdio>

#include "core/Text.h"

namespace kx {

// Works out what the status bar shows for a caret position in a report. It first turns the display
// line into a report row by taking off wrapped continuation lines, then counts missing and extra
// rows up to it to find the matching etalon and work lines. A row with errors yields a piece of
// the etalon near the caret; other rows yield running totals of keystrokes and errors.
ReportStatus reportStatusAt(const ReportRunResults &run, const ReportCaret &caret)
{
    ReportStatus status;
    const int L = caret.displayLine;
    int I = 0;
    for (int line = 1; line <= L && line <= static_cast<int>(caret.lineStarts.size()); ++line) {
        const char c = caret.lineStarts[static_cast<std::size_t>(line - 1)];
        if (c != ' ' && !(c >= '0' && c <= '9')) {
            ++I;
        }
    }
    const int r = L - I;
    const int s = run.workBodyStart;
    const int t = run.etalonBodyStart;
    // The null test must precede the dereference below. In report rows the first condition reads r
    // > rowsBeforeMinutes - 7: with 30, row 23 still passes and row 24 clears.
    if (run.rowsBeforeMinutes + I - 7 < L || L == 1 || L < s || run.tables == nullptr) {
        status.action = PanelAction::Clear;
        return status;
    }
    const CorrectionTables &tables = *run.tables;
    auto slot = [](int row) {
        return static_cast<std::size_t>(std::clamp(row, 0, kTableSlots - 1));
    };

    int m = 0;
    int x = 0;
    int f = 0;
    for (int row = s; row <= r; ++row) {
        const RowKind kind = tables.rowKind[slot(row)];
        if (kind == RowKind::MissingEtalonLine || kind == RowKind::SecondMissingEtalonLine) {
            ++m;
        } else if (kind == RowKind::ExtraWorkLine || kind == RowKind::SecondExtraWorkLine) {
            ++x;
        }
        if (row < r && tables.emptyLineBeforeRepeat[slot(row)]) {
            f = 1;
        }
    }
    // Extra work rows have no etalon line and missing rows no work line, so each is taken off one
    // side only. With s = 3, t = 2, r = 10, x = 1, f = 0 and m = 2, e is 8 and w is at most 8.
    const int e = r + t - s - x - f;
    const int w = std::min(r - m, run.totalRows);
    status.textWindowLine = e - m - t + 1;

    if (tables.rowErrors[slot(r)] > 0 && e <= run.etalonLineCount && e >= 1) {
        const std::string line(tables.etalon.line(e));
        // The piece runs through the second space found, or to the line's end: "one two three"
        // from position 1 gives "one two ".
        const int from = std::max(1, caret.column - 2);
        int end = text::length(line);
        int spaces = 0;
        for (int p = from; p <= text::length(line); ++p) {
            if (text::at(line, p) == ' ' && ++spaces == 2) {
                end = p;
                break;
            }
        }
        const std::string piece(text::window(line, from, end - from + 1));
        if (text::length(piece) <= 2) {
            status.action = PanelAction::Keep;
            return status;
        }
        status.action = PanelAction::EtalonPiece;
        status.text = piece;
        return status;
    }

    long long keystrokes = 0;
    for (int line = s; line <= w; ++line) {
        keystrokes += tables.lineKeystrokes[slot(line)];
    }
    long long errors = 0;
    for (int row = s; row <= r; ++row) {
        errors += tables.rowErrors[slot(row)];
    }
    char buffer[64];
    // The hex escapes spell the accented letters as code page 1250 bytes, whatever the source
    // file's encoding.
    std::snprintf(buffer,
                  sizeof buffer,
                  "Le\xfct\xe9ssz\xe1m: %4lld  Hibasz\xe1m: %2lld",
                  keystrokes,
                  errors);
    status.action = PanelAction::Counts;
    status.text = buffer;
    return status;
}

} // namespace kx

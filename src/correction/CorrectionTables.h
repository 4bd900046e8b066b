// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "core/LineTable.h"

namespace kx {

// The lines a report row was made from (0: none). A row of a line typed in addition has no
// etalon line, a row of a left-out etalon line no work line. `restNotCharged`: the work line
// ended its paragraph before the etalon line ended, and the rest was not charged.
struct RowPairing
{
    std::int16_t workLine = 0;
    std::int16_t etalonLine = 0;
    bool restNotCharged = false;
};

enum class RowKind : std::uint8_t {
    Plain = 0,
    Compared = 1,
    MissingEtalonLine = 2,
    ExtraWorkLine = 3,
    SecondMissingEtalonLine = 4,
    SecondExtraWorkLine = 5,
};

// The fixed tables one correction works in. Allocated once (they are large: keep one
// instance alive and pass it by reference) and refilled by every correction.
struct CorrectionTables
{
    LineTable work;
    LineTable etalon;
    LineTable report;
    MarkTable marks;
    std::array<RowKind, kTableSlots> rowKind {};
    std::array<int, kTableSlots> rowErrors {};
    // Per etalon line: an empty work line stood where the etalon started again.
    std::array<bool, kTableSlots> emptyLineBeforeRepeat {};
    // Per report row: the work and etalon lines the comparison paired in it.
    std::array<RowPairing, kTableSlots> rowPairing {};
    // Per work line: its keystrokes, its Enter keystroke included.
    std::array<int, kTableSlots> lineKeystrokes {};

    // Empties the report side: marks, row kinds, row error counts, repeat flags, the row
    // pairings and the per-line keystrokes (rows 0 … 540).
    void clearReport();
};

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kx {

inline constexpr int kTableSlots = 542; // slots 0 … 541; slot 0 holds no line
inline constexpr int kMaxLines = 540; // lines are stored in slots 1 … 540
inline constexpr int kSlotChars = 115; // a stored line is cut to this length
inline constexpr int kWorkLineChars = 105;
inline constexpr int kEtalonLineChars = 77;
inline constexpr int kMarkColumns = 200;

// A fixed table of short lines, allocated once and reused for every correction.
// Slots are addressed directly, like the fixed arrays the correction rules speak of:
// reading a slot gives what was last stored there (empty when nothing was, or when the
// slot number lies outside the table), whatever the count says. The count is a number
// kept beside the slots.
class LineTable
{
public:
    LineTable() = default;

    // Empties every slot and sets the count to 0.
    void clear();
    // Stores `text` in `slot`, cut to 115 characters. Slots outside 0 … 541 are ignored.
    void store(int slot, std::string_view text);

    void erase(int slot) { store(slot, {}); }

    std::string_view line(int slot) const;

    int length(int slot) const { return static_cast<int>(line(slot).size()); }

    int count() const { return m_count; }

    void setCount(int count) { m_count = count; }

    // Stores after the last line and grows the count; false when the table is full.
    bool append(std::string_view text);

private:
    struct Slot
    {
        std::uint8_t length = 0;
        std::array<char, kSlotChars> text {};
    };

    std::array<Slot, kTableSlots> m_slots {};
    int m_count = 0;
};

// One row of column flags per report row: 0 no mark, 1 error mark, 2 evaluation block.
class MarkTable
{
public:
    void clear();
    void clearRows(int firstRow, int lastRow);
    // Columns 1 … 200; anything outside reads 0 and is not written.
    std::uint8_t mark(int row, int column) const;
    void setMark(int row, int column, std::uint8_t value = 1);
    // Moves the marks of `row` `by` columns to the right (columns past 200 fall off).
    void shiftRight(int row, int by);

private:
    std::array<std::array<std::uint8_t, kMarkColumns + 1>, kTableSlots> m_rows {};
};

} // namespace kx

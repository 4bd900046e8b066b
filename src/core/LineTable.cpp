// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LineTable.h"

#include <algorithm>
#include <cstring>

namespace kx {

// Holds lines and column marks in fixed arrays whose accessors ignore or answer empty for
// positions out of range. Clearing the lines only zeroes the lengths; old characters stay in the
// slots but are not shown, since line() returns just `length` of them. append is a store at the
// next slot that also moves the count.
void LineTable::clear()
{
    for (Slot &slot : m_slots) {
        slot.length = 0;
    }
    m_count = 0;
}

void LineTable::store(int slot, std::string_view text)
{
    if (slot < 0 || slot >= kTableSlots) {
        return;
    }
    const std::size_t n = std::min<std::size_t>(text.size(), kSlotChars);
    Slot &s = m_slots[static_cast<std::size_t>(slot)];
    // An empty view may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (n > 0) {
        std::memcpy(s.text.data(), text.data(), n);
    }
    s.length = static_cast<std::uint8_t>(n);
}

std::string_view LineTable::line(int slot) const
{
    if (slot < 0 || slot >= kTableSlots) {
        return {};
    }
    const Slot &s = m_slots[static_cast<std::size_t>(slot)];
    // The view points into the slot, so a later store there changes what it shows.
    return {s.text.data(), s.length};
}

bool LineTable::append(std::string_view text)
{
    if (m_count >= kMaxLines) {
        return false;
    }
    // Counting up first puts the first line in slot 1 and leaves slot 0 unused.
    ++m_count;
    store(m_count, text);
    return true;
}

void MarkTable::clear()
{
    for (auto &row : m_rows) {
        row.fill(0);
    }
}

void MarkTable::clearRows(int firstRow, int lastRow)
{
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, kTableSlots - 1);
    for (int r = firstRow; r <= lastRow; ++r) {
        m_rows[static_cast<std::size_t>(r)].fill(0);
    }
}

std::uint8_t MarkTable::mark(int row, int column) const
{
    if (row < 0 || row >= kTableSlots || column < 1 || column > kMarkColumns) {
        return 0;
    }
    return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void MarkTable::setMark(int row, int column, std::uint8_t value)
{
    if (row < 0 || row >= kTableSlots || column < 1 || column > kMarkColumns) {
        return;
    }
    m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = value;
}

void MarkTable::shiftRight(int row, int by)
{
    if (row < 0 || row >= kTableSlots || by <= 0) {
        return;
    }
    auto &r = m_rows[static_cast<std::size_t>(row)];
    // Going from right to left reads each mark before it is overwritten. With `by` 2, column 5
    // takes column 3, and columns 1 and 2 become 0.
    for (int c = kMarkColumns; c >= 1; --c) {
        const int from = c - by;
        r[static_cast<std::size_t>(c)] = from >= 1 ? r[static_cast<std::size_t>(from)] : 0;
    }
}

} // namespace kx

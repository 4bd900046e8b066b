// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Small helpers for the 1-based positions in which the correction rules are written.
namespace kx::text {

// Character at 1-based position `pos`, or '\0' when there is none.
inline char at(std::string_view s, int pos)
{
    return pos >= 1 && pos <= static_cast<int>(s.size()) ? s[static_cast<std::size_t>(pos - 1)]
                                                         : '\0';
}

// Up to `n` characters from 1-based position `pos`; shorter near the end, empty past it.
// A position below 1 starts at the first character.
inline std::string_view window(std::string_view s, int pos, int n)
{
    if (n <= 0) {
        return {};
    }
    const int len = static_cast<int>(s.size());
    if (pos < 1) {
        pos = 1;
    }
    if (pos > len) {
        return {};
    }
    const int take = n < len - pos + 1 ? n : len - pos + 1;
    return s.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(take));
}

inline int length(std::string_view s)
{
    return static_cast<int>(s.size());
}

// `s` filled up with spaces to `width` characters (unchanged when already as long).
inline std::string padRight(std::string_view s, int width)
{
    std::string out(s);
    if (length(out) < width) {
        out.append(static_cast<std::size_t>(width - length(out)), ' ');
    }
    return out;
}

// `value` right-aligned in `width` characters, like printf's "%*d".
std::string rightAligned(long long value, int width);

} // namespace kx::text

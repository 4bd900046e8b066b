// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Text.h"

namespace kx::text {

// Puts spaces before the decimal digits; a minus sign counts towards the width, and a longer
// number comes back uncut.
std::string rightAligned(long long value, int width)
{
    std::string digits = std::to_string(value);
    if (length(digits) < width) {
        digits.insert(0, static_cast<std::size_t>(width - length(digits)), ' ');
    }
    return digits;
}

} // namespace kx::text

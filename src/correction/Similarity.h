// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace kx {

// Result of the similarity test of an etalon line against a work line.
struct Similarity
{
    int score = 0;
    int threshold = 0;

    // The two lines correspond.
    bool corresponds() const { return score > threshold; }

    bool reachesThreshold() const { return score >= threshold; }
};

// The similarity test of etalon line `a` against work line `b`.
Similarity similarity(std::string_view a, std::string_view b);

// One resynchronisation step after a ≠ b at 1-based positions i and j: looks for the
// two-character windows that line up again and moves i or j to them. Returns true when a
// lining-up was found, false when none was.
bool resync(std::string_view a, std::string_view b, int &i, int &j);

} // namespace kx

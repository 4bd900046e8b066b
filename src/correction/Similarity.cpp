// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/Similarity.h"

#include <algorithm>

#include "core/Text.h"

namespace kx {

namespace {

// The two-character windows of `a` at x and `b` at y are equal (shorter near the end, empty
// past it). Compared in place: this runs for every mismatch of every similarity test.
bool sameWindow(std::string_view a, int x, std::string_view b, int y)
{
    const std::string_view wa = text::window(a, x, 2);
    const std::string_view wb = text::window(b, y, 2);
    if (wa.size() != wb.size()) {
        return false;
    }
    for (std::size_t k = 0; k < wa.size(); ++k) {
        if (wa[k] != wb[k]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool resync(std::string_view a, std::string_view b, int &i, int &j)
{
    if (sameWindow(a, i + 1, b, j + 1)) {
        return true;
    }
    if (sameWindow(a, i + 1, b, j)) {
        i += 1;
        return true;
    }
    if (sameWindow(a, i, b, j + 1)) {
        j += 1;
        return true;
    }
    if (sameWindow(a, i + 2, b, j + 2)) {
        return true;
    }
    if (sameWindow(a, i + 2, b, j)) {
        i += 2;
        return true;
    }
    if (sameWindow(a, i, b, j + 2)) {
        j += 2;
        return true;
    }
    return false;
}

Similarity similarity(std::string_view a, std::string_view b)
{
    if (a.size() < 3 && a != b) {
        return {0, 5};
    }
    if (a == b) {
        return {15, 12};
    }
    const int lenA = text::length(a);
    const int lenB = text::length(b);
    const int m = std::min(std::min(lenA, lenB) - 3, 16);
    Similarity result {0, std::max(m - 4, 1)};
    int i = 1;
    int j = 1;
    for (int step = 0; step < m; ++step) {
        if (text::at(a, i) == text::at(b, j)) {
            ++result.score;
        } else if (resync(a, b, i, j)) {
            ++result.score;
        }
        ++i;
        ++j;
        if (i > lenA || j > lenB) {
            break;
        }
    }
    return result;
}

} // namespace kx

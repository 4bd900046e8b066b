// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/Similarity.h"

#include <algorithm>

#include "core/Text.h"

namespace kx {

bool resync(std::string_view a, std::string_view b, int &i, int &j)
{
    using text::window;
    if (window(a, i + 1, 2) == window(b, j + 1, 2)) {
        return true;
    }
    if (window(a, i + 1, 2) == window(b, j, 2)) {
        i += 1;
        return true;
    }
    if (window(a, i, 2) == window(b, j + 1, 2)) {
        j += 1;
        return true;
    }
    if (window(a, i + 2, 2) == window(b, j + 2, 2)) {
        return true;
    }
    if (window(a, i + 2, 2) == window(b, j, 2)) {
        i += 2;
        return true;
    }
    if (window(a, i, 2) == window(b, j + 2, 2)) {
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

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/SpellingWords.h"

namespace kx {

// Cuts a text into words in one pass, recording positions in the text instead of copies.
std::vector<SpellingWord> spellingWords(std::string_view text)
{
    std::vector<SpellingWord> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != ' ' && c != '\n') {
            continue;
        }
        // "ab cd\r\n" gives start 0, length 3 with the space, then start 3, length 2 after the CR
        // is dropped.
        std::size_t end = c == ' ' ? i + 1 : i;
        if (c == '\n' && end > start && text[end - 1] == '\r') {
            --end;
        }
        std::size_t first = start;
        while (first < end && text[first] == ' ') {
            ++first;
        }
        if (first < end) {
            words.push_back({first, end - first, c == ' '});
        }
        start = i + 1;
    }
    return words;
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

// A word-by-word alignment of a whole typed text against the whole etalon, for works whose
// lines the line-preserving cutting cannot follow. Words are compared exactly by Myers'
// O(ND) difference; only inside the runs that differ are words paired by the edit distance
// of their letters, so that "hreceg" still pairs with "herceg" while a skipped or repeated
// line stays one run of left-out or extra words.
namespace kx {

// One word: a run of characters between spaces and paragraph marks, as a byte range of
// the text it was taken from.
struct WordSpan
{
    int begin = 0;
    int end = 0; // one past the last character
};

// The words of `text`; spaces and "¶" separate them.
std::vector<WordSpan> splitWords(std::string_view text);

// The edit distance of two words: letters changed, left out, added, or two neighbours
// swapped each cost 1. Stops counting above `limit` (returns limit + 1 then).
int letterDistance(std::string_view a, std::string_view b, int limit);

// Two different words are taken for one word mistyped: few letters apart for their length.
bool wordsPair(std::string_view etalonWord, std::string_view workWord);

struct WordAlignment
{
    // For every work word, the etalon word it copies, or -1 for a word typed in addition.
    std::vector<int> workToEtalon;
    int pairedWords = 0; // work words with an etalon word, equal or mistyped
    int equalWords = 0;
    bool bounded = false; // the difference was too costly and was cut short somewhere
};

struct AlignmentLimits
{
    // Steps of the difference search from either end before a split is taken where it
    // reached furthest (the whole search then costs far less than a full one).
    int maxSearchSteps = 1024;
    // The largest run of differing words (etalon words × work words) paired by letters.
    long long maxPairingCells = 250000;
};

// Aligns the work words with the etalon words, both in order. Time and memory grow with
// the number of words and the differences, and the search is cut short past the limits.
WordAlignment alignWords(const std::vector<std::string_view> &etalonWords,
                         const std::vector<std::string_view> &workWords,
                         const AlignmentLimits &limits = {});

// A work copies the etalon when at least a third of its words pair with etalon words.
bool isCopyOfEtalon(int pairedWords, int workWords);

} // namespace kx

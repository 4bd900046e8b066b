// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Character and word statistics of a text, for teachers preparing copying texts.
// Texts are code page 1250 bytes.
namespace kx {

inline constexpr std::size_t kStatisticsWordChars = 60;
inline constexpr int kStatisticsWordLimit = 10000;

struct WordCount
{
    std::string word;
    int count = 0;
};

struct TextStatistics
{
    int keystrokes = 0;
    int enters = 0; // one per "¶"
    int lines = 0;
    int syllables = 0;
    std::array<int, 256> frequency {}; // characters of code 32 and above, "¶" left out
    int words = 0;
    std::vector<WordCount> distinctWords; // in the order first met
};

// `text`: the whole text, CR LF between paragraphs; `displayLines`: its lines as shown;
// `tableLines`: the lines the words are taken from (the work line table's lines).
TextStatistics computeTextStatistics(std::string_view text,
                                     const std::vector<std::string> &displayLines,
                                     const std::vector<std::string> &tableLines);

// The words of one line as the statistics split them (at spaces and . , ; : ? !), each
// cut to 60 characters.
std::vector<std::string> statisticsWords(std::string_view line);

// The characters the report lists, in its order: small letters, capitals, digits, signs and
// other characters (a few codes stand in two groups and are listed twice).
const std::vector<unsigned char> &reportedCharacters();

// "word<tab>count" per distinct word, the word padded with spaces to 12 characters (15 when it
// has 13 or 14), in the order first met.
std::vector<std::string> distinctWordEntries(const TextStatistics &statistics);

// The report block appended after the text, with the entries in the order given (the
// language's collation, letter case ignored): it begins with a line break and a rule of "=".
std::string statisticsReport(const TextStatistics &statistics,
                             std::string_view fileName,
                             std::vector<std::string> sortedEntries);

} // namespace kx

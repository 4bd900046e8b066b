// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/TypingRules.h"

// Internet copying texts: the list of titles, the text file's lines with their check value,
// the address of one task and the table of the text's words. Texts are code page 1250.
namespace kx::internet {

inline constexpr std::size_t kTitleChars = 255;
// The task number that means "none chosen"; a list offers at most the tasks below it.
inline constexpr int kNoTask = 199;
inline constexpr int kMaxTasks = kNoTask - 1;
inline constexpr std::size_t kMaxWords = 9999;
inline constexpr std::size_t kWordChars = 60;

// The list file's titles: one per line (LF or CR LF), each cut to 255 characters, at most
// 198 of them; a last line break adds no title. Empty when the list holds no line.
std::vector<std::string> listTitles(std::string_view bytes);

// The check value of a text's lines: the sum of every character's code times its position in
// its line (1, 2, …).
unsigned long long checkValue(const std::vector<std::string> &lines);

// The unpacked text file of `lines`: every line scrambled, each ended by CR LF, then the check
// value in decimal (no line break after it).
std::string packedLines(const std::vector<std::string> &lines);

struct UnpackedText
{
    std::vector<std::string> lines; // unscrambled, without the check line
    bool sound = false; // the check value matches, or the last line is not a whole number
};

// Reads an unpacked text file: lines end at LF (a CR before it is dropped; one line break at
// the very end ends the last line and starts none). Every line but the last is unscrambled;
// the last is the check value, compared as decimal digits with no limit on their number.
UnpackedText readUnpackedText(std::string_view bytes);

// The address of task `task` (1 … 198): two digits inserted before the text address's last
// four characters (its ".kzt"), or at its start when it is shorter.
std::string taskAddress(std::string_view textAddress, int task);

// The words of a copying text, for the live word check and the spelling check.
class WordTable : public WordList
{
public:
    // The words of the display lines: lines that are empty or a single space are skipped, a
    // leading "*" is dropped, and words end at a space . , ; : ? or ! (which belong to no
    // word). At most 9999 words of at most 60 characters are collected.
    static WordTable fromLines(const std::vector<std::string> &displayLines);

    // In text order.
    const std::vector<std::string> &words() const { return m_words; }

    // Without repeats, in the order of their first occurrence.
    const std::vector<std::string> &distinctWords() const { return m_distinct; }

    bool contains(std::string_view word) const override;

private:
    std::vector<std::string> m_words;
    std::vector<std::string> m_distinct;
    std::unordered_set<std::string> m_lookup;
};

} // namespace kx::internet

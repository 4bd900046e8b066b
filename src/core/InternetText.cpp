// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/InternetText.h"

#include <algorithm>

#include "core/Cp1250.h"
#include "core/LineScrambler.h"
#include "core/TextLines.h"

namespace kx::internet {
namespace {

// Converts copying texts between plain lines and their scrambled file form, and builds task
// addresses and word tables. packedLines and readUnpackedText mirror each other: both take the
// check value from the plain lines, so reading must unscramble before it can compare. A WordTable
// is filled by fromLines and afterwards only read.
bool isWholeNumber(std::string_view text)
{
    return !text.empty()
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool endsWord(char c)
{
    return c == ' ' || c == '.' || c == ',' || c == ';' || c == ':' || c == '?' || c == '!';
}

} // namespace

std::vector<std::string> listTitles(std::string_view bytes)
{
    std::vector<std::string> titles;
    for (std::string_view line : splitLines(bytes)) {
        if (titles.size() == static_cast<std::size_t>(kMaxTasks)) {
            break;
        }
        titles.emplace_back(line.substr(0, kTitleChars));
    }
    return titles;
}

unsigned long long checkValue(const std::vector<std::string> &lines)
{
    unsigned long long sum = 0;
    for (const std::string &line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            // The weight makes the order of characters matter: "ab" gives 97 + 2 * 98 = 293, "ba"
            // gives 98 + 2 * 97 = 292.
            sum += cp1250::code(line[i]) * (i + 1);
        }
    }
    return sum;
}

std::string packedLines(const std::vector<std::string> &lines)
{
    std::string out;
    for (const std::string &line : lines) {
        out += scrambler::scrambleTextLine(line);
        out += "\r\n";
    }
    return out + std::to_string(checkValue(lines));
}

UnpackedText readUnpackedText(std::string_view bytes)
{
    UnpackedText text;
    const std::vector<std::string> lines = splitLines(bytes);
    if (lines.empty()) {
        text.sound = true;
        return text;
    }
    // The early return for an empty file keeps this subtraction from wrapping around.
    text.lines.reserve(lines.size() - 1);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        text.lines.push_back(scrambler::unscrambleTextLine(lines[i]));
    }
    std::string_view check = lines.back();
    if (!isWholeNumber(check)) {
        text.sound = true;
        return text;
    }
    const std::size_t digit = check.find_first_not_of('0');
    // Leading zeros are dropped so that "00293" equals "293", and a line of zeros alone becomes
    // "0". Comparing text avoids overflow however many digits the file holds.
    check = digit == std::string_view::npos ? std::string_view("0") : check.substr(digit);
    text.sound = check == std::to_string(checkValue(text.lines));
    return text;
}

std::string taskAddress(std::string_view textAddress, int task)
{
    // Task 7 with "text.kzt" inserts "07" at offset 4 and gives "text07.kzt"; a three-digit number
    // goes in whole.
    const std::size_t at = textAddress.size() < 4 ? 0 : textAddress.size() - 4;
    std::string number = std::to_string(task);
    if (number.size() < 2) {
        number.insert(0, 1, '0');
    }
    std::string out(textAddress);
    out.insert(at, number);
    return out;
}

WordTable WordTable::fromLines(const std::vector<std::string> &displayLines)
{
    WordTable table;
    for (const std::string &line : displayLines) {
        if (table.m_words.size() >= kMaxWords) {
            break;
        }
        if (line.empty() || line == " ") {
            continue;
        }
        std::string_view rest(line);
        if (rest.front() == cp1250::kBodyStar) {
            rest.remove_prefix(1);
        }
        std::string word;
        auto finish = [&] {
            // Neighbouring separators, as in "a, b", leave an empty word that is not stored. The
            // limit is tested again because it can be reached within a line.
            if (!word.empty() && table.m_words.size() < kMaxWords) {
                table.m_words.push_back(word.substr(0, kWordChars));
            }
            word.clear();
        };
        for (char c : rest) {
            if (endsWord(c)) {
                finish();
            } else {
                word.push_back(c);
            }
        }
        // The end of a display line also ends a word, so none runs on into the next line.
        finish();
    }
    for (const std::string &word : table.m_words) {
        // The insertion succeeds only for a word not seen before, which keeps the first
        // occurrences in text order.
        if (table.m_lookup.insert(word).second) {
            table.m_distinct.push_back(word);
        }
    }
    return table;
}

bool WordTable::contains(std::string_view word) const
{
    return m_lookup.count(std::string(word)) > 0;
}

} // namespace kx::internet

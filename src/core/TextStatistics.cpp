// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextStatistics.h"

#include <unordered_map>

#include "core/Cp1250.h"
#include "core/Keystrokes.h"
#include "core/Syllables.h"
#include "core/Text.h"

namespace kx {
namespace {

// Gathers character and word counts of a text and lays them out as a Hungarian report.
// computeTextStatistics fills a TextStatistics, distinctWordEntries turns its words into printable
// entries, and statisticsReport combines the counts with such entries, which it numbers in the
// order it receives them. The character tables fix which codes the report shows, in which group
// and in which order. A code can be counted and still not appear if no table holds it.
constexpr std::string_view kWordEnds = " .,;:?!";
// A least width, not a fixed one. Letter entries such as "a(C=97) > 1 " are longer already, so
// only their own closing space parts them; the shorter digit entries are the ones that get padded
// into columns.
constexpr int kEntryWidth = 10;
constexpr int kEntriesPerLine = 5;

// Turns each char into its code from 0 to 255, so that accented letters can index the frequency
// array.
std::vector<unsigned char> codes(std::string_view bytes)
{
    return {bytes.begin(), bytes.end()};
}

// Both ends of a span belong to it. The counter is an int because an unsigned char could never get
// past 255, and a span ending there would not end.
std::vector<unsigned char> ranges(std::initializer_list<std::pair<int, int>> spans)
{
    std::vector<unsigned char> out;
    for (const auto &[from, to] : spans) {
        for (int c = from; c <= to; ++c) {
            out.push_back(static_cast<unsigned char>(c));
        }
    }
    return out;
}

// The order of the letters is the order of the report. The literal is broken after each accented
// letter that a hex digit could follow, since a \x escape takes in every hex digit after it. The
// table is built on the first call, and the reference stays valid afterwards.
const std::vector<unsigned char> &smallLetters()
{
    // a á b c d e é f g h i í j k l m n o ó ö ő p q r s t u ú ü ű v w x y z ä ë
    static const auto table = codes("a\xE1"
                                    "bcde\xE9"
                                    "fghi\xED"
                                    "jklmno\xF3\xF6\xF5"
                                    "pqrstu\xFA\xFC\xFB"
                                    "vwxyz\xE4\xEB");
    return table;
}

const std::vector<unsigned char> &capitals()
{
    // A Á B C D E É F G H I Í J K L M N O Ó Ö Ő P Q R S T U Ú Ü Ű V W X Y Z Ä Ë ß
    static const auto table = codes("A\xC1"
                                    "BCDE\xC9"
                                    "FGHI\xCD"
                                    "JKLMNO\xD3\xD6\xD5"
                                    "PQRSTU\xDA\xDC\xDB"
                                    "VWXYZ\xC4\xCB\xDF");
    return table;
}

const std::vector<unsigned char> &digitCodes()
{
    static const auto table = codes("0123456789");
    return table;
}

const std::vector<unsigned char> &signs()
{
    // Codes 96, 123 to 126 and 139 are also in others(), so a character with one of them is
    // reported in both groups.
    static const auto table = ranges({{32, 47},
                                      {58, 59},
                                      {61, 61},
                                      {63, 63},
                                      {92, 92},
                                      {96, 96},
                                      {123, 137},
                                      {139, 139},
                                      {167, 167}});
    return table;
}

const std::vector<unsigned char> &others()
{
    static const auto table =
        ranges({{60, 60},   {62, 62},   {64, 64},   {91, 91},   {93, 94},   {96, 96},   {123, 126},
                {138, 166}, {168, 192}, {194, 195}, {197, 200}, {202, 202}, {204, 204}, {206, 210},
                {212, 212}, {215, 217}, {221, 222}, {224, 224}, {226, 227}, {230, 232}, {234, 234},
                {236, 236}, {238, 242}, {244, 244}, {247, 249}, {253, 255}});
    return table;
}

std::string character(unsigned char c)
{
    return std::string(1, static_cast<char>(c));
}

// Entries side by side, five to a line.
void appendGrid(std::vector<std::string> &out, const std::vector<std::string> &entries)
{
    // Twelve entries give lines of 5, 5 and 2; an empty list adds no line at all.
    for (std::size_t i = 0; i < entries.size(); i += kEntriesPerLine) {
        std::string line;
        for (std::size_t j = i; j < entries.size() && j < i + kEntriesPerLine; ++j) {
            line += entries[j];
        }
        out.push_back(std::move(line));
    }
}

std::vector<std::string> letterEntries(const TextStatistics &s,
                                       const std::vector<unsigned char> &table)
{
    std::vector<std::string> entries;
    for (const unsigned char c : table) {
        // Characters that do not occur get no entry, so the grid closes up and a letter has no
        // fixed place in it.
        if (s.frequency[c] > 0) {
            entries.push_back(text::padRight(character(c) + "(C=" + std::to_string(c) + ") > "
                                                 + std::to_string(s.frequency[c]) + " ",
                                             kEntryWidth));
        }
    }
    return entries;
}

} // namespace

std::vector<std::string> statisticsWords(std::string_view line)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t end = line.find_first_of(kWordEnds, start);
        const std::size_t stop = end == std::string_view::npos ? line.size() : end;
        // Separators in a row make an empty stretch, which is no word: "Alma, fa" gives "Alma" and
        // "fa".
        if (stop > start) {
            words.emplace_back(line.substr(start, std::min(stop - start, kStatisticsWordChars)));
        }
        // Goes on from the real end of the word, so what was cut off a long word is dropped and
        // does not turn into a second word.
        start = stop + 1;
    }
    return words;
}

TextStatistics computeTextStatistics(std::string_view text,
                                     const std::vector<std::string> &displayLines,
                                     const std::vector<std::string> &tableLines)
{
    TextStatistics s;
    for (const char c : text) {
        // The "¶" is taken out first, so it counts as an enter and reaches neither the keystrokes
        // nor the frequencies. Control codes such as CR and LF fall through both tests.
        if (c == cp1250::kPilcrow) {
            ++s.enters;
        } else if (cp1250::code(c) >= 32) {
            s.keystrokes += keystrokeValue(c);
            ++s.frequency[cp1250::code(c)];
        }
    }
    s.lines = static_cast<int>(displayLines.size());
    for (const std::string &line : displayLines) {
        s.syllables += SyllablesOfLine(line);
    }

    // Exact comparison: "Alma" and "alma" are two words.
    std::unordered_map<std::string, std::size_t> seen;
    // Set once the limit is reached and never cleared, so it governs all the lines that follow.
    bool full = false;
    for (const std::string &line : tableLines) {
        // Lines that are empty or a single space hold no words.
        if (line.empty() || line == " ") {
            continue;
        }
        std::vector<std::string> words = statisticsWords(line);
        // Past the word limit every further line gives only its first word.
        if (full && words.size() > 1) {
            words.resize(1);
        }
        for (std::string &word : words) {
            ++s.words;
            // The value is the word's index in `distinctWords`, which stays right while the vector
            // grows. For "fa alma fa", "fa" gets 0 and "alma" 1, and the third word finds 0 and
            // raises that count to 2. The map copies the key, so `word` can still be moved into
            // the list below.
            const auto [it, added] = seen.try_emplace(word, s.distinctWords.size());
            if (added) {
                s.distinctWords.push_back({std::move(word), 1});
            } else {
                ++s.distinctWords[it->second].count;
            }
            // Leaves only this line's loop, dropping the rest of its words. Later lines still add
            // one word each, so the total can pass the limit.
            if (s.words >= kStatisticsWordLimit) {
                full = true;
                break;
            }
        }
    }
    return s;
}

const std::vector<unsigned char> &reportedCharacters()
{
    static const std::vector<unsigned char> all = [] {
        std::vector<unsigned char> out;
        // The order of the tables here should match the order in which statisticsReport prints its
        // groups.
        for (const auto *table :
             {&smallLetters(), &capitals(), &digitCodes(), &signs(), &others()}) {
            out.insert(out.end(), table->begin(), table->end());
        }
        return out;
    }();
    return all;
}

std::vector<std::string> distinctWordEntries(const TextStatistics &statistics)
{
    std::vector<std::string> entries;
    entries.reserve(statistics.distinctWords.size());
    for (const WordCount &entry : statistics.distinctWords) {
        const int length = text::length(entry.word);
        // Words of up to 12 characters are padded to 12, those of 13 or 14 to 15, and longer ones
        // stay as they are. "alma" met 3 times becomes "alma", eight spaces, a tab and "3".
        const int width = length < 12 ? 12 : (length == 13 || length == 14 ? 15 : length);
        entries.push_back(text::padRight(entry.word, width) + "\t" + std::to_string(entry.count));
    }
    return entries;
}

// Collects the report as separate lines in `out` and joins them at the end. The entries are taken
// by value because each one is moved into its numbered line.
std::string statisticsReport(const TextStatistics &s,
                             std::string_view fileName,
                             std::vector<std::string> sortedEntries)
{
    const std::string rule(61, '=');
    const std::string none = "      nincs tal\xE1lat";
    std::vector<std::string> out;
    // Sections are set apart by two empty lines.
    auto blank = [&out] {
        out.emplace_back();
        out.emplace_back();
    };
    out.emplace_back();
    out.push_back(" KARAKTER STATISZTIKA");
    blank();
    out.push_back("F\xE1jl:        " + std::string(fileName));
    // Keystrokes and enters are shown apart and then added: 100 and 5 give "100 + 5 enter" and a
    // total of 105.
    out.push_back("Le\xFCt\xE9ssz\xE1m:  " + std::to_string(s.keystrokes) + " + "
                  + std::to_string(s.enters) + " enter, \xF6sszesen "
                  + std::to_string(s.keystrokes + s.enters));
    out.push_back("Sorok sz\xE1ma: " + std::to_string(s.lines));
    out.push_back("Sz\xF3tagsz\xE1m:  " + std::to_string(s.syllables));
    blank();
    out.push_back("  Kisbet\xFBk:");
    appendGrid(out, letterEntries(s, smallLetters()));
    blank();
    out.push_back("  Nagybet\xFBk:");
    appendGrid(out, letterEntries(s, capitals()));
    blank();
    out.push_back("  Sz\xE1mok:");
    std::vector<std::string> digitEntries;
    for (const unsigned char c : digitCodes()) {
        if (s.frequency[c] > 0) {
            digitEntries.push_back(
                text::padRight(character(c) + " > " + std::to_string(s.frequency[c]), kEntryWidth));
        }
    }
    appendGrid(out, digitEntries);
    blank();
    out.push_back("  \xCDr\xE1sjelek:");
    // Tells whether the group printed anything; if not, the "none" line stands in its place. It is
    // set back to false before the next group.
    bool found = false;
    for (const unsigned char c : signs()) {
        if (s.frequency[c] > 0) {
            found = true;
            // A space would not be visible as a character, so it is named by its word instead.
            out.push_back(c == ' ' ? "sz\xF3k\xF6z > " + std::to_string(s.frequency[c])
                                   : "     " + character(c) + "(C=" + std::to_string(c) + ") > "
                                  + std::to_string(s.frequency[c]) + " ");
        }
    }
    if (!found) {
        out.push_back(none);
    }
    // The literal is broken because "b" and "d" are hex digits and would be read as part of the \x
    // escape before them.
    out.push_back("Egy\xE9"
                  "b karakterek (CP1250 Windows k\xF3"
                  "d):");
    found = false;
    for (const unsigned char c : others()) {
        if (s.frequency[c] > 0) {
            found = true;
            out.push_back("     " + character(c) + "( Code=" + std::to_string(c) + ") > "
                          + std::to_string(s.frequency[c]) + " (" + std::to_string(c) + ")");
        }
    }
    if (!found) {
        out.push_back(none);
    }
    out.emplace_back();
    out.push_back(rule);
    out.push_back(" SZ\xD3STATISZTIKA");
    blank();
    // All the words counted, then the number of different ones.
    out.push_back("Szavak sz\xE1ma: " + std::to_string(s.words) + "/"
                  + std::to_string(s.distinctWords.size()));
    blank();
    for (std::size_t i = 0; i < sortedEntries.size(); ++i) {
        // Numbers start at 1 and line up to 999; from 1000 on they take more room and shift the
        // entry.
        out.push_back(text::rightAligned(static_cast<long long>(i + 1), 3) + ". \t"
                      + std::move(sortedEntries[i]));
    }

    std::string report = "\r\n" + rule;
    for (const std::string &line : out) {
        // The line break goes before each line, so the report starts with one and adds none after
        // its last line.
        report += "\r\n";
        report += line;
    }
    return report;
}

} // namespace kx

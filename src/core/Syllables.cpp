// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Syllables.h"

#include "core/TypingRules.h"

namespace kx {
namespace {

// Counts the syllables of Hungarian lines and divides running text at syllable boundaries. To
// re-wrap a text, joinForWrapping first undoes the old line division, and wrapBySyllables then
// cuts the joined text anew. Both the count and the division rest on isVowel plus the rule for a
// lone "s", a word that has no vowel yet counts as one syllable. The functions keep no state
// between calls.
bool isLoneS(char c)
{
    return c == 's' || c == 'S';
}

} // namespace

bool IsDigraph(std::string_view pair)
{
    static constexpr std::string_view kDigraphs[] = {"sz", "cs", "zs", "ty", "ny", "gy", "ly"};
    if (pair.size() != 2) {
        return false;
    }
    for (const std::string_view digraph : kDigraphs) {
        if (pair == digraph) {
            return true;
        }
    }
    return false;
}

int SyllablesOfLine(std::string_view line)
{
    int count = 0;
    const std::size_t n = line.size();
    // The space before a lone "s" must be in the line itself, so an "s" as the very first
    // character adds nothing: "fa s fa" gives 3, "s fa" gives 1.
    for (std::size_t i = 0; i < n; ++i) {
        const char c = line[i];
        if (isVowel(c)) {
            ++count;
        } else if (isLoneS(c) && i > 0 && line[i - 1] == ' ') {
            // Inside the line with a space after it, or the line's last character.
            if (i + 1 == n || line[i + 1] == ' ') {
                ++count;
            }
        }
    }
    return count;
}

std::string joinForWrapping(const std::vector<std::string> &lines, std::size_t maxChars)
{
    std::string joined;
    for (const std::string &line : lines) {
        if (line.empty()) {
            if (joined.empty() || joined.back() != ' ') {
                joined.push_back(' ');
            }
        } else if (line.back() == '-') {
            // The hyphen goes and no space is added, so the two halves of a word meet again:
            // "al-", "ma", "fa" become "alma fa ". A line that is only "-" adds nothing.
            joined.append(line, 0, line.size() - 1);
        } else {
            joined += line;
            if (line.back() != ' ') {
                joined.push_back(' ');
            }
        }
        if (joined.size() >= maxChars) {
            joined.resize(maxChars);
            break;
        }
    }
    return joined;
}

std::vector<std::string> wrapBySyllables(std::string_view text, int perLine)
{
    std::vector<std::string> lines;
    const std::size_t n = text.size();
    // Past the end of the text every character reads as a space.
    auto at = [&](std::size_t i) {
        return i < n ? text[i] : ' ';
    };
    std::string current;
    int syllables = 0;
    std::size_t i = 0;
    while (i < n) {
        const char c = text[i];
        current.push_back(c);
        // The neighbours are looked up in the whole text, not in `current`, so the space that
        // closed the line before still counts as the one in front of an "s".
        if (isVowel(c) || (isLoneS(c) && i > 0 && text[i - 1] == ' ' && at(i + 1) == ' ')) {
            ++syllables;
        }
        // The last character closes the line whatever the count, so the text's end goes through
        // the same branches as any other cut.
        if (syllables < perLine && i + 1 < n) {
            ++i;
            continue;
        }
        // The next four characters decide the cut. The order of the tests matters, since each
        // branch relies on the ones before it having failed.
        const char v = at(i + 1);
        const char w = at(i + 2);
        const char x = at(i + 3);
        const char y = at(i + 4);
        // These pairs have no terminating NUL, so the view made from them must be given its length
        // of 2.
        const char vw[] = {v, w};
        const char wx[] = {w, x};
        const char xy[] = {x, y};
        auto digraph = [](const char(&pair)[2]) {
            return IsDigraph(std::string_view(pair, 2));
        };
        // Counts only characters taken from the text after `i`; an added hyphen is not among them,
        // or the next line would lose a letter.
        std::size_t consumed = 0;
        if (v == ' ') {
            current += ' ';
            consumed = 1;
        } else if (isVowel(v)) {
            current += '-';
        } else if (w == ' ') {
            current += {v, ' '};
            // Tested before the vowel in `w`: a word with two characters left is finished here.
            // With `perLine` 1, "kata" stays whole.
            consumed = 2;
        } else if (x == ' ') {
            current += {v, w, ' '};
            consumed = 3;
        } else if (isVowel(w)) {
            // A single consonant before a vowel opens the next line: "kalap" gives "ka-", "lap".
            current += '-';
        } else if (isVowel(x) && digraph(vw)) {
            // The digraph moves as one consonant: "kasza" gives "ka-", "sza".
            current += '-';
        } else if (isVowel(x)) {
            // Of two consonants the first stays: "alma" gives "al-", "ma".
            current += {v, '-'};
            consumed = 1;
        } else if (digraph(wx)) {
            current += {v, '-'};
            consumed = 1;
        } else if (digraph(xy)) {
            current += {v, w, '-'};
            consumed = 2;
        } else if (y == ' ') {
            current += {v, w, x, ' '};
            consumed = 4;
        } else {
            // A digraph V+W stays together, and so do any two other consonants.
            current += {v, w, '-'};
            consumed = 2;
        }
        lines.push_back(std::move(current));
        // A moved-from string has no specified content, so it is emptied before the next line is
        // collected.
        current.clear();
        syllables = 0;
        i += 1 + consumed;
    }
    if (!current.empty()) {
        lines.push_back(std::move(current));
    }
    if (!lines.empty() && lines.back().size() > 2) {
        std::string &last = lines.back();
        // For a line of spaces only, find_last_not_of gives npos, and npos + 1 is 0, so the whole
        // line is erased.
        last.erase(last.find_last_not_of(' ') + 1);
    }
    return lines;
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextStatistics.h"

#include <gtest/gtest.h>

#include "core/Cp1250.h"
#include "core/EditorText.h"

namespace kx {
namespace {

// Checks the counting of keystrokes, Enters, syllables and words, and the report built from the
// counts. Test texts are turned into code page 1250, split into paragraphs and handed to
// computeTextStatistics. distinctWordEntries formats the word list, and statisticsReport takes the
// statistics together with such entries. reportLines splits the finished report and turns it back
// into UTF-8, so that expected lines can be written as plain literals.
std::string cp(const char *utf8)
{
    return cp1250::fromUtf8(utf8);
}

// The text as one paragraph per display line.
TextStatistics statisticsOf(const char *utf8)
{
    const std::string text = cp(utf8);
    const std::vector<std::string> lines = splitParagraphs(text);
    // One list serves as both line arguments. The words are taken from the last one, as the word
    // limit test shows by leaving the other empty.
    return computeTextStatistics(text, lines, lines);
}

std::vector<std::string> reportLines(const std::string &report)
{
    std::vector<std::string> out;
    for (const std::string &line : splitParagraphs(report)) {
        out.push_back(cp1250::toUtf8(line));
    }
    return out;
}

TEST(TextStatistics, CountsKeystrokesEntersSyllablesAndWords)
{
    // A character typed with Shift or AltGr costs two keystrokes: "Alma, alma." is 11 characters
    // plus 1 for the capital, so 12. Line breaks cost nothing, and a pilcrow adds to the Enters
    // but not to the keystrokes.
    const struct
    {
        const char *name;
        const char *text;
        int keystrokes, enters, syllables, words, distinct;
    } cases[] = {
        {"letter case makes two words", "Alma, alma.", 12, 0, 4, 2, 2},
        {"pilcrows are Enters only", "fa¶\r\nfa¶", 4, 2, 2, 2, 1},
        {"lone s is a syllable", "Szép kert és s ház", 19, 0, 5, 5, 5},
        {"hyphens, quotes and digits stay in a word", "\"X-1\" (y) 2:3", 19, 0, 0, 4, 4},
        {"sentence signs split words", "a.b,c;d:e?f!g h", 19, 0, 2, 8, 8},
        {"empty and single-space lines give no words", " \r\n\r\nfa", 3, 0, 1, 1, 1},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TextStatistics s = statisticsOf(c.text);
        EXPECT_EQ(s.keystrokes, c.keystrokes);
        EXPECT_EQ(s.enters, c.enters);
        EXPECT_EQ(s.syllables, c.syllables);
        EXPECT_EQ(s.words, c.words);
        EXPECT_EQ(static_cast<int>(s.distinctWords.size()), c.distinct);
    }
    const TextStatistics pilcrow = statisticsOf("fa¶");
    // The table is indexed by byte value. The pilcrow, 0xB6, is left out of it just as it is left
    // out of the keystrokes.
    EXPECT_EQ(pilcrow.frequency[0xB6], 0);
    EXPECT_EQ(pilcrow.frequency['f'], 1);
}

TEST(TextStatistics, WordLimitKeepsOnlyFirstWordsOfLaterLines)
{
    std::vector<std::string> lines(1001, "a b c d e f g h i j");
    // The limit does not stop the count dead, so the total can pass it.
    const TextStatistics s = computeTextStatistics("", {}, lines);
    // 1000 lines fill the 10,000 words; the last line adds its first word only.
    EXPECT_EQ(s.words, kStatisticsWordLimit + 1);
    // A word of 70 letters is stored cut to the length limit for words.
    const TextStatistics cut = computeTextStatistics("", {}, {std::string(70, 'x')});
    EXPECT_EQ(cut.distinctWords.at(0).word.size(), kStatisticsWordChars);
}

TEST(TextStatistics, PadsDistinctWordEntries)
{
    const TextStatistics s = statisticsOf("abcdefghijk abcdefghijkl abcdefghijklm abcdefghijklmn "
                                          "abcdefghijklmno abcdefghijk");
    const std::vector<std::string> entries = distinctWordEntries(s);
    // Words are padded to 12 characters, longer ones to 15, so that the tabs line up. The word of
    // 11 letters gets one space, the one of 13 gets two, and those of 12 and 15 get none.
    const std::vector<std::string> expected = {
        "abcdefghijk \t2",
        "abcdefghijkl\t1",
        "abcdefghijklm  \t1",
        "abcdefghijklmn \t1",
        "abcdefghijklmno\t1",
    };
    EXPECT_EQ(entries, expected);
}

TEST(TextStatistics, ReportLayout)
{
    const TextStatistics s = statisticsOf("Ab 1, b");
    // The report prints the entries it is given and does not rebuild them. Two are passed here,
    // yet the total line says 3/3, which comes from the statistics.
    const std::string report =
        statisticsReport(s, cp("minta.txt"), {"Ab          \t1", "b           \t1"});
    const std::vector<std::string> lines = reportLines(report);
    // "Ab 1, b" is 7 characters and one capital, so 8 keystrokes. The space has a line of its own
    // by name, without a code.
    const std::vector<std::string> expected = {
        "",
        std::string(61, '='),
        "",
        " KARAKTER STATISZTIKA",
        "",
        "",
        "Fájl:        minta.txt",
        "Leütésszám:  8 + 0 enter, összesen 8",
        "Sorok száma: 1",
        "Szótagszám:  1",
        "",
        "",
        "  Kisbetűk:",
        "b(C=98) > 2 ",
        "",
        "",
        "  Nagybetűk:",
        "A(C=65) > 1 ",
        "",
        "",
        "  Számok:",
        "1 > 1     ",
        "",
        "",
        "  Írásjelek:",
        "szóköz > 2",
        "     ,(C=44) > 1 ",
        "Egyéb karakterek (CP1250 Windows kód):",
        "      nincs találat",
        "",
        std::string(61, '='),
        " SZÓSTATISZTIKA",
        "",
        "",
        "Szavak száma: 3/3",
        "",
        "",
        "  1. \tAb          \t1",
        "  2. \tb           \t1",
    };
    EXPECT_EQ(lines, expected);
}

TEST(TextStatistics, ReportGroupsAndEmptySections)
{
    const TextStatistics s = statisticsOf("abcdefg <x>");
    const std::vector<std::string> lines = reportLines(statisticsReport(s, "f", {}));
    // Returns the line a given number of places below a heading. A missing heading yields a text
    // that fails the comparison, and at throws if the offset runs past the end.
    auto after = [&](const std::string &heading, int offset) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == heading) {
                return lines.at(i + static_cast<std::size_t>(offset));
            }
        }
        return std::string("(no such heading)");
    };
    // Five letter entries to a line, the rest on the next.
    EXPECT_EQ(after("  Kisbetűk:", 1),
              "a(C=97) > 1 b(C=98) > 1 c(C=99) > 1 d(C=100) > 1 e(C=101) > 1 ");
    EXPECT_EQ(after("  Kisbetűk:", 2), "f(C=102) > 1 g(C=103) > 1 x(C=120) > 1 ");
    // No capitals or digits: the heading stands alone.
    EXPECT_EQ(after("  Nagybetűk:", 1), "");
    EXPECT_EQ(after("  Számok:", 1), "");
    // Signs outside the ordinary groups get a line each, with the code written twice.
    EXPECT_EQ(after("Egyéb karakterek (CP1250 Windows kód):", 1), "     <( Code=60) > 1 (60)");
    EXPECT_EQ(after("Egyéb karakterek (CP1250 Windows kód):", 2), "     >( Code=62) > 1 (62)");

    const TextStatistics noSigns = statisticsOf("abc");
    // The index counts from the top, blank lines included, so a line added or removed higher up in
    // the report moves it.
    EXPECT_EQ(reportLines(statisticsReport(noSigns, "f", {}))[25], "      nincs találat");
}

} // namespace
} // namespace kx

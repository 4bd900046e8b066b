// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Syllables.h"

#include <gtest/gtest.h>

#include "core/Cp1250.h"

namespace kx {
namespace {

// Checks syllable counting and the wrapping of text at Hungarian syllable boundaries. Literals are
// written in UTF-8 and pass through cp or cpLines first, because the functions work on code page
// 1250, where a letter is one byte. joinForWrapping turns body lines into one running text,
// rejoining divided words, and wrapBySyllables cuts such a text into lines of a given number of
// syllables. The boundaries depend on vowels, on digraphs and on word ends.
std::string cp(const char *utf8)
{
    return cp1250::fromUtf8(utf8);
}

// Converts expected lines the same way as the input, so that both sides of a comparison are code
// page 1250 bytes.
std::vector<std::string> cpLines(std::initializer_list<const char *> utf8)
{
    std::vector<std::string> out;
    for (const char *line : utf8) {
        out.push_back(cp(line));
    }
    return out;
}

TEST(Syllables, DigraphsAreTheSevenSmallPairs)
{
    // The match is exact in length and letter case: "dzs" and "ssz" contain a digraph but are not
    // one, and strings shorter than two letters must be answered with false.
    const struct
    {
        const char *pair;
        bool digraph;
    } cases[] = {
        {"sz", true},
        {"cs", true},
        {"zs", true},
        {"ty", true},
        {"ny", true},
        {"gy", true},
        {"ly", true},
        {"SZ", false},
        {"Sz", false},
        {"CS", false},
        {"dz", false},
        {"dzs", false},
        {"ssz", false},
        {"zsz", false},
        {"s", false},
        {"", false},
        {"yg", false},
        {"zz", false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.pair);
        EXPECT_EQ(IsDigraph(c.pair), c.digraph);
    }
}

TEST(Syllables, CountsVowelsAndTheLoneS)
{
    // A syllable is a vowel, or an s of either case that stands alone after a space. "Szép kert és
    // s ház" gives é, e, é, s and á, so 5. The lone s may be closed by a space or the line end,
    // but not by a comma.
    const struct
    {
        const char *name;
        const char *line;
        int syllables;
    } cases[] = {
        {"one vowel per word and the lone s", "Szép kert és s ház", 5},
        {"line ending in a lone s after a space", "kert és s", 3},
        {"s at the start is no word of its own here", "s ház", 1},
        {"capital S between spaces", "ház S kert", 3},
        {"s inside a word is a consonant", "sas", 1},
        {"s followed by a comma is not alone", "és s, ház", 2},
        {"every accented vowel, both cases", "ÁÄÉÍÓŐÖÚŰÜáäéíóőöúűü", 20},
        {"y, digits and signs are consonants", "y 12 ?!", 0},
        {"empty line", "", 0},
        {"ë is not in the vowel set", "ë", 0},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SyllablesOfLine(cp(c.line)), c.syllables);
    }
}

TEST(Syllables, WrapsAtHungarianSyllableBoundaries)
{
    // The last consonant before the next vowel opens the new syllable, and a digraph counts there
    // as one consonant. "kontra" has n, t, r between its vowels and splits as "kont-" and "ra";
    // "rosszul" has s and sz and splits as "ros-" and "szul".
    const struct
    {
        const char *name;
        const char *text;
        // Syllables after which a line closes. With 2, "alma fa alma" gives "alma ", then "fa al-"
        // from fa and al, and "ma" is left for the last line.
        int perLine;
        // A line cut inside a word ends in a hyphen, and one cut at a word end keeps the space.
        std::vector<std::string> lines;
    } cases[] = {
        {"sz stays with the first syllable (two consonants before the next)",
         "asztal",
         1,
         cpLines({"asz-", "tal"})},
        {"doubled ssz: the digraph opens the next syllable",
         "rosszul",
         1,
         cpLines({"ros-", "szul"})},
        {"one consonant goes to the next syllable", "ablakot", 1, cpLines({"ab-", "la-", "kot"})},
        {"two vowels in a row are split between them", "dia", 1, cpLines({"di-", "a "})},
        {"cs before a vowel goes whole to the next line", "kocsi", 1, cpLines({"ko-", "csi"})},
        {"gy before a vowel", "hegyen", 1, cpLines({"he-", "gyen"})},
        {"ny before a vowel", "anya", 1, cpLines({"a-", "nya"})},
        {"ly before a vowel", "folyó", 1, cpLines({"fo-", "lyó"})},
        {"ty before a vowel", "kutya", 1, cpLines({"ku-", "tya"})},
        {"zs before a vowel", "rozsa", 1, cpLines({"ro-", "zsa"})},
        {"dz is two consonants", "bodza", 1, cpLines({"bod-", "za"})},
        {"dzs: the zs digraph opens the next syllable", "bodzsa", 1, cpLines({"bod-", "zsa"})},
        {"a word end closes with a space", "ház kert", 1, cpLines({"ház ", "kert"})},
        {"one consonant then the word end", "fal kert", 1, cpLines({"fal ", "kert"})},
        {"of three consonants only the last opens the next syllable",
         "kontra",
         1,
         cpLines({"kont-", "ra"})},
        {"no syllable left: the rest is one line", "ab xxxx y", 1, cpLines({"ab ", "xxxx y"})},
        {"several syllables per line",
         "Szép kert és s ház",
         3,
         cpLines({"Szép kert és ", "s ház"})},
        {"the line closes at the setting", "alma fa alma", 2, cpLines({"alma ", "fa al-", "ma"})},
        {"punctuation before the space", "fa. alma", 1, cpLines({"fa. ", "al-", "ma"})},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrapBySyllables(cp(c.text), c.perLine), c.lines);
    }
}

TEST(Syllables, JoinsBodyLinesForWrapping)
{
    // A hyphen at a line end is dropped and the next line follows directly. Any other line is
    // closed with one space unless the text already ends in one, so the two empty lines after
    // "alma" add nothing.
    const struct
    {
        const char *name;
        std::vector<std::string> lines;
        std::string joined;
    } cases[] = {
        {"a divided word is rejoined", cpLines({"asz-", "tal alatt"}), "asztal alatt "},
        {"lines get one space", cpLines({"alma", "fa "}), "alma fa "},
        {"an empty line adds a space only when none is there",
         cpLines({"alma", "", "", "fa"}),
         "alma fa "},
        {"an empty first line", cpLines({"", "fa"}), " fa "},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(joinForWrapping(c.lines), c.joined);
    }
    // 2000 lines of 20 letters and a space would come to 42,000 characters; the joined text is cut
    // at 32,000.
    const std::vector<std::string> many(2000, std::string(20, 'a'));
    const std::string joined = joinForWrapping(many);
    EXPECT_EQ(joined.size(), 32000u);
}

} // namespace
} // namespace kx

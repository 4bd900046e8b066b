// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/WordAlignment.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ContinuousEtalon.h"
#include "core/Cp1250.h"
#include "correction/AlignedCutting.h"
#include "correction/Cutting.h"
#include "SimulatedTypist.h"

namespace kx {
namespace {

// Checks word-level matching (letter distance, pairing two words, aligning a whole work with its
// etalon, the test for a copy) and then the line-level cutting built on such an alignment. wordsOf
// turns each begin/end pair from splitWords into a view of the text, and the views of etalon and
// work go to alignWords. The views point into the string passed in, so that string must be a named
// one that outlives the alignment. The cutting tests go through alignedCut instead, which fills
// the tables with a small work and hands back the etalon lines cut for it.
std::vector<std::string_view> wordsOf(const std::string &text)
{
    std::vector<std::string_view> words;
    for (const WordSpan &w : splitWords(text)) {
        words.push_back(std::string_view(text).substr(static_cast<std::size_t>(w.begin),
                                                      static_cast<std::size_t>(w.end - w.begin)));
    }
    return words;
}

TEST(WordAlignment, LetterDistance)
{
    struct Case
    {
        const char *name;
        const char *a;
        const char *b;
        int limit;
        int expected;
    };

    // Within the limit the exact distance comes back: kitten to sitting is two changed letters and
    // one added, 3 under a limit of 5. Above it the answer is limit + 1, not the true distance:
    // "a" against a word of 15 letters needs at least 14 insertions, yet a limit of 3 gives 4. A
    // caller can therefore only compare the result with its limit in that case.
    const Case cases[] = {
        {"equal", "herceg", "herceg", 3, 0},
        {"two neighbours swapped", "herceg", "hreceg", 3, 1},
        {"a letter left out", "herceg", "hereg", 3, 1},
        {"a letter doubled", "herceg", "herrceg", 3, 1},
        {"a letter changed", "herceg", "hercag", 3, 1},
        {"empty against one letter", "", "a", 3, 1},
        {"far apart", "kitten", "sitting", 5, 3},
        {"stops above the limit", "folyó", "király", 2, 3},
        {"lengths alone exceed the limit", "a", "tizenkilencedik", 3, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(letterDistance(c.a, c.b, c.limit), c.expected);
    }
    EXPECT_TRUE(wordsPair("herceg", "hreceg"));
    // One letter of difference still pairs even when the shorter word has a single letter.
    EXPECT_TRUE(wordsPair("a", "az"));
    EXPECT_FALSE(wordsPair("folyó", "király"));
    EXPECT_FALSE(wordsPair("hegy", "völgy"));
}

TEST(WordAlignment, SkippedAndRepeatedRunsStayWhole)
{
    const std::string etalon =
        "egy kettő három négy öt hat hét nyolc kilenc tíz tizenegy tizenkettő tizenhárom";

    struct Case
    {
        const char *name;
        std::string work;
        // Entry i is the 0-based etalon word paired with work word i, and -1 means that the work
        // word has no partner.
        std::vector<int> expected; // etalon word per work word
        // Counts pairs, not work words: the run typed twice has 17 work words, of which 4 stay
        // alone and 13 pair.
        int paired;
    };

    // A skipped run shows as a jump in the indices, here from 2 to 8 for the five words from
    // "négy" to "nyolc". An added word shows as -1 between two consecutive indices, as in 3, -1,
    // 4.
    const Case cases[] = {
        {"copied", etalon, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 13},
        {"mistyped words pair by their letters",
         "egy ketõt három négy öt hta hét nyolc kilenc tíz tizenegy tizenkettő tizenhárom",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         13},
        {"a run of words skipped",
         "egy kettő három kilenc tíz tizenegy tizenkettő tizenhárom",
         {0, 1, 2, 8, 9, 10, 11, 12},
         8},
        {"a run of words typed twice",
         "egy kettő három négy öt hat három négy öt hat hét nyolc kilenc tíz tizenegy tizenkettő "
         "tizenhárom",
         {0, 1, 2, -1, -1, -1, -1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         13},
        {"a word added",
         "egy kettő három négy alma öt hat hét nyolc kilenc tíz tizenegy tizenkettő "
         "tizenhárom",
         {0, 1, 2, 3, -1, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         13},
    };
    // In code page 1250 an accented letter is one byte, while UTF-8 takes two, so the conversion
    // makes one mistyped letter count as one difference.
    const std::string e = cp1250::fromUtf8(etalon);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string w = cp1250::fromUtf8(c.work);
        const WordAlignment a = alignWords(wordsOf(e), wordsOf(w));
        // Where a run typed twice lies is a matter of choice: only its length is fixed.
        if (std::string(c.name) == "a run of words typed twice") {
            // Pairing the whole first copy, 0 to 5 followed by four times -1, is as good as the
            // split written in the table, so the table's vector is not compared for this row.
            EXPECT_EQ(std::count(a.workToEtalon.begin(), a.workToEtalon.end(), -1), 4);
        } else {
            EXPECT_EQ(a.workToEtalon, c.expected);
        }
        EXPECT_EQ(a.pairedWords, c.paired);
        // With the default limits a text this short has to be searched to the end.
        EXPECT_FALSE(a.bounded);
    }
}

// The first argument is the number of paired words, the second the number of words in the work.
// The bound itself passes: 100 × 3 reaches 300, while 99 × 3 = 297 does not. A work without words
// must be refused explicitly, since 0 × 3 >= 0 would hold.
TEST(WordAlignment, CopyTestNeedsAThirdOfTheWords)
{
    EXPECT_TRUE(isCopyOfEtalon(1, 3));
    EXPECT_FALSE(isCopyOfEtalon(1, 4));
    EXPECT_TRUE(isCopyOfEtalon(100, 300));
    EXPECT_FALSE(isCopyOfEtalon(99, 300));
    EXPECT_FALSE(isCopyOfEtalon(0, 0));
}

// Two long texts with nothing in common: the search is cut short and still gives an
// order-keeping alignment.
TEST(WordAlignment, AnotherTextIsBoundedAndInOrder)
{
    typist::Random random(7);
    const typist::Etalon one = typist::makeEtalon(random, 30, false);
    // Drawn from the same generator after the first text, so the sequence of words differs, but
    // both use one vocabulary and some words can pair by chance.
    const typist::Etalon two = typist::makeEtalon(random, 30, false);
    AlignmentLimits limits;
    // Low enough for these two texts to run into the limit, which the bounded flag must then
    // report.
    limits.maxSearchSteps = 64;
    const WordAlignment a = alignWords(wordsOf(one.text), wordsOf(two.text), limits);
    EXPECT_TRUE(a.bounded);
    // Starting at -1 lets etalon word 0 pass the strict comparison. Being strict, the comparison
    // also catches an etalon word given to two work words.
    int previous = -1;
    for (const int k : a.workToEtalon) {
        if (k >= 0) {
            EXPECT_GT(k, previous);
            previous = k;
        }
    }
    // Chance pairs from the common vocabulary must stay below a third of the work's words, even
    // when the search ended early.
    EXPECT_FALSE(isCopyOfEtalon(a.pairedWords, static_cast<int>(a.workToEtalon.size())));
}

struct CutCase
{
    const char *name;
    // Lines broken by the wrap keep their hanging space at the end; the expected etalon lines come
    // without it.
    std::vector<std::string> work; // body lines below the title
    std::vector<std::string> expected; // etalon lines from the body's first
};

// The etalon cut by the alignment, for a work below a title line.
std::vector<std::string> alignedCut(const std::string &etalonBody,
                                    const std::vector<std::string> &body)
{
    const auto tables = std::make_unique<CorrectionTables>();
    std::vector<std::string> lines = {"Kopirex                               2026.12.15", ""};
    lines.insert(lines.end(), body.begin(), body.end());
    // The same lines go into the work table here and into the input as marked lines below, so the
    // two must stay in step.
    for (const std::string &line : lines) {
        tables->work.append(line);
    }
    const std::string continuous = buildContinuousEtalon(etalonBody);
    CuttingInput input;
    input.continuousEtalon = continuous;
    input.reportWidth = 80;
    input.markedLines = lines;
    const AlignedCuttingResult result = cutEtalonAligned(*tables, input);
    EXPECT_EQ(result.firstBodyLine, 3);
    std::vector<std::string> out;
    // Table lines are numbered from 1, so count() is the last valid index. Each line is copied
    // into a string of its own because the tables are destroyed on return.
    for (int i = 3; i <= tables->etalon.count(); ++i) {
        out.emplace_back(tables->etalon.line(i));
    }
    return out;
}

TEST(AlignedCutting, EachWorkLineGetsTheTextItCopies)
{
    // Plain ASCII, so no code page conversion is needed. The last sentence is typed in none of the
    // cases and appears in no expected cut: etalon text after the end of the work gets no line.
    const std::string etalon =
        "A Duna Europa masodik leghosszabb folyoja, a Fekete-erdoben ered, es tiz orszagon at "
        "jut el a tengerig. Budapesten ketteszeli a fovarost, a hidak kozul a legregebbi a "
        "lanchid. A folyo partjan setalva jol latszik a Parlament epulete es a budai Var.";
    // The number of etalon lines need not match the work's: two typed lines give three when a line
    // was skipped, and four give three when one was typed twice. In the last case the words from
    // "at jut" to "fovarost," are missing inside the second typed line; they become a line before
    // it, and the typed line's etalon is joined from the text on both sides of the gap.
    const CutCase cases[] = {
        {"copied line by line",
         {"A Duna Europa masodik leghosszabb folyoja, a Fekete-erdoben ",
          "ered, es tiz orszagon at jut el a tengerig. Budapesten ",
          "ketteszeli a fovarost, a hidak kozul a legregebbi a lanchid."},
         {"A Duna Europa masodik leghosszabb folyoja, a Fekete-erdoben",
          "ered, es tiz orszagon at jut el a tengerig. Budapesten",
          "ketteszeli a fovarost, a hidak kozul a legregebbi a lanchid."}},
        {"a line skipped becomes an etalon line of its own",
         {"A Duna Europa masodik leghosszabb folyoja, a Fekete-erdoben ",
          "ketteszeli a fovarost, a hidak kozul a legregebbi a lanchid."},
         {"A Duna Europa masodik leghosszabb folyoja, a Fekete-erdoben",
          "ered, es tiz orszagon at jut el a tengerig. Budapesten",
          "ketteszeli a fovarost, a hidak kozul a legregebbi a lanchid."}},
        {"a line typed twice gets no etalon line",
         {"A Duna Europa masodik leghosszabb folyoja, a Fekete-erdoben ",
          "ered, es tiz orszagon at jut el a tengerig. Budapesten ",
          "ered, es tiz orszagon at jut el a tengerig. Budapesten ",
          "ketteszeli a fovarost, a hidak kozul a legregebbi a lanchid."},
         {"A Duna Europa masodik leghosszabb folyoja, a Fekete-erdoben",
          "ered, es tiz orszagon at jut el a tengerig. Budapesten",
          "ketteszeli a fovarost, a hidak kozul a legregebbi a lanchid."}},
        {"text skipped inside a line stands before it",
         {"A Duna Europa masodik leghosszabb folyoja, a Fekete-erdoben ",
          "ered, es tiz orszagon a hidak kozul a legregebbi a lanchid."},
         {"A Duna Europa masodik leghosszabb folyoja, a Fekete-erdoben",
          "at jut el a tengerig. Budapesten ketteszeli a fovarost,",
          "ered, es tiz orszagon a hidak kozul a legregebbi a lanchid."}},
    };
    for (const CutCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(alignedCut(etalon, c.work), c.expected);
    }
}

} // namespace
} // namespace kx

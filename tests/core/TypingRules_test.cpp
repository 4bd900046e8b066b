// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TypingRules.h"

#include <set>

#include <gtest/gtest.h>

#include "../support/Cp1250Literal.h"

namespace kx {
namespace {

using test::cp;

// Checks the rules applied while a text is being typed: keystroke and syllable counts, sentence
// starts, guards against edits in text already accepted, and the cutting and lookup of finished
// words. The functions under test take characters or whole strings and hold no state, except
// RecentCharacters, which must be fed in typing order. Word tests work on CP1250 bytes, so spans
// and lengths count one per letter, while the text guards compare UTF-16 strings. SetWordList
// stands in for a dictionary so that lookups depend only on the words listed in the test.
TEST(TypingRules, LiveCountAndSyllables)
{
    struct Case
    {
        const char *name;
        const char *utf8;
        int keystrokes;
        int syllables;
    };

    // A key pressed together with Shift or AltGr counts two: "Árvíz" is five letters plus one
    // Shift, 6, and "@{" is 2 + 2. The ten umlauted and double-acute letters give 10 plus 5 for
    // the capitals, 15.
    const Case cases[] = {
        {"capital accented letter needs Shift", "Árvíz", 6, 2},
        {"ellipsis counts one", "…", 1, 0},
        {"question mark in both sets counts one more only", "?", 2, 0},
        {"AltGr signs", "@{", 4, 0},
        {"umlauted and double-acute vowels", "äöőüűÄÖŐÜŰ", 15, 10},
        {"y and ë are no vowels", "yë", 2, 0},
        {"control characters count nothing", "\t\r\n", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int keystrokes = 0;
        int syllables = 0;
        // The loop needs cp(): in UTF-8 an accented letter is two bytes, and both would be counted
        // on their own.
        for (const char ch : cp(c.utf8)) {
            keystrokes += liveKeystrokeValue(ch);
            syllables += isVowel(ch) ? 1 : 0;
        }
        EXPECT_EQ(keystrokes, c.keystrokes);
        EXPECT_EQ(syllables, c.syllables);
    }
}

TEST(TypingRules, CapitalLetters)
{
    EXPECT_EQ(cp(""), "");
    // The two strings must match byte for byte in position. Digits, the period, ß and a letter
    // that is already a capital map to themselves; ß cannot become two letters, since one
    // character goes in and one comes out.
    const std::string small = cp("azáäéíóőöúűü1.ßÁ");
    const std::string capital = cp("AZÁÄÉÍÓŐÖÚŰÜ1.ßÁ");
    for (std::size_t i = 0; i < small.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(capitalLetter(small[i]), capital[i]);
    }
}

TEST(TypingRules, SentenceStarts)
{
    struct Case
    {
        const char *typed;
        bool starts;
    };

    // The last three characters decide: an end mark, then a space, and before the mark anything
    // but a digit. "12. " ends in "2. " and is refused, while ". " is seen as "+. " and accepted.
    const Case cases[] = {
        {"", false}, // "+++" at the start
        {"ge. ", true},
        {"ge! ", true},
        {"ge? ", true},
        {"12. ", false}, // a date or an ordinal number
        {"ge.", false},
        {"ge, ", false},
        {". ", true}, // "+" three before is no digit
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // A new object per case brings back the "+++" filling; characters left from the case
        // before would otherwise decide the short ones.
        RecentCharacters recent;
        for (const char *p = c.typed; *p; ++p) {
            recent.push(*p);
        }
        EXPECT_EQ(recent.sentenceStarts(), c.starts);
    }
}

TEST(TypingRules, AcceptedTextCheck)
{
    struct Case
    {
        const char *name;
        const char16_t *current;
        const char16_t *accepted;
        bool holds;
    };

    // Up to four characters may follow the accepted text, with an Enter counting as two: 17
    // against 13 characters passes, 17 against 12 does not. The last accepted character may
    // differ, but a change further inside, or a text that became shorter, fails.
    const Case cases[] = {
        {"unchanged", u"alma körte", u"alma körte", true},
        {"one character more", u"alma körte", u"alma kört", true},
        {"an Enter more", u"alma körte\r\n", u"alma körte", true},
        {"three characters more", u"alma körte szilva", u"alma körte szi", true},
        {"four printable characters more", u"alma körte szilva", u"alma körte sz", true},
        {"five characters more", u"alma körte szilva", u"alma körte s", false},
        {"last accepted character changed", u"alma körtX", u"alma körte", true},
        {"word moved inside", u"alma szilva körte", u"alma körte szilva", false},
        {"character removed in the middle", u"alma örte szilva", u"alma körte szilva", false},
        {"character inserted in the middle", u"almaa körte szilva", u"alma körte szilva", false},
        {"tail stops at a line break", u"alma\r\nkörte", u"alma\r\nkörte", true},
        {"changed before a line break", u"alXa\r\nkörte", u"alma\r\nkörte", false},
        {"text replaced", u"szilva alma", u"alma körte", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(acceptedTextHolds(c.current, c.accepted), c.holds);
    }
}

TEST(TypingRules, SilentCheck)
{
    // This check is stricter about length: one extra character passes, two do not, and a text
    // shorter than the accepted one fails.
    EXPECT_TRUE(silentCheckHolds(u"alma", u"alma"));
    EXPECT_TRUE(silentCheckHolds(u"almaf", u"alma"));
    EXPECT_FALSE(silentCheckHolds(u"almafa", u"alma"));
    EXPECT_FALSE(silentCheckHolds(u"alam", u"alma"));
    EXPECT_FALSE(silentCheckHolds(u"", u"alma"));
}

TEST(TypingRules, RebuiltTextKeepsLinesAndDropsControls)
{
    EXPECT_EQ(rebuiltText(u"ab\r\ncd"), u"ab\r\ncd");
    // A CR alone becomes a full CR LF, and an LF brings no break of its own, so a CR LF pair is
    // not doubled. The tab goes without leaving a space.
    EXPECT_EQ(rebuiltText(u"a\tb\rc\n"), u"ab\r\nc");
    EXPECT_EQ(rebuiltText(u"ab\r\n"), u"ab\r\n");
}

// Compares words byte by byte through std::set, so case and accents count, and the words must be
// handed over in CP1250 like the text being looked up.
class SetWordList : public WordList
{
public:
    explicit SetWordList(std::set<std::string> words)
        : m_words(std::move(words))
    {
    }

    bool contains(std::string_view word) const override
    {
        // std::set<std::string> has no lookup by string_view with its default ordering, hence the
        // temporary string.
        return m_words.count(std::string(word)) > 0;
    }

private:
    std::set<std::string> m_words;
};

TEST(TypingRules, WordLookup)
{
    const SetWordList list({cp("vége"), cp("Árvíz"), "a"});

    struct Case
    {
        const char *typed;
        const char *form;
        bool found;
    };

    // Punctuation and spaces are stripped only at the two ends, so "vé.ge" keeps its period and is
    // not found, whereas a line break inside a word is taken out and the halves joined. An empty
    // form counts as found although the list holds no empty word, so a run of bare punctuation is
    // not reported.
    const Case cases[] = {
        {"vége", "vége", true},
        {"vége.", "vége", true},
        {"vége?!", "vége", true},
        {" ,vége: ", "vége", true},
        {"Vége", "Vége", false}, // case-sensitive
        {"árvíz", "árvíz", false},
        {"Ár\r\nvíz", "Árvíz", true},
        {"vé.ge", "vé.ge", false},
        {"...", "", true}, // nothing left to look up
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(lookupForm(cp(c.typed)), cp(c.form));
        // The typed text goes in as it is, not the stripped form, to show that wordFound() does
        // its own stripping.
        EXPECT_EQ(wordFound(list, cp(c.typed)), c.found);
    }
}

TEST(TypingRules, MarkedLengthDropsUpToTwoTrailingPunctuationCharacters)
{
    EXPECT_EQ(markedLength("alma"), 4u);
    EXPECT_EQ(markedLength("alma."), 4u);
    EXPECT_EQ(markedLength("alma?!"), 4u);
    // With three periods only two are dropped, 7 - 2 = 5, so the first one stays within the marked
    // part.
    EXPECT_EQ(markedLength("alma..."), 5u);
}

TEST(TypingRules, FinishedWord)
{
    struct Case
    {
        const char *name;
        const char *text;
        bool recheck;
        TextSpan before;
        TextSpan word;
    };

    // Spans are start and length. In "alma\r\nkörte" the break takes offsets 4 and 5, so the word
    // starts at 6 and the one before the break is {0, 4}. A double space also asks for a recheck
    // but leaves that first span empty. The last text has 35 characters; the 31 looked at begin at
    // offset 4, after the break at 1 and 2, so it goes unnoticed.
    const Case cases[] = {
        {"single word", "alma", false, {0, 0}, {0, 4}},
        {"after a space", "alma körte", false, {0, 0}, {5, 5}},
        {"trailing spaces dropped", "alma körte ", false, {0, 0}, {5, 5}},
        {"double space asks for a recheck", "alma körte  ", true, {0, 0}, {5, 5}},
        {"spans a line break", "alma\r\nkörte", true, {0, 4}, {6, 5}},
        {"line break after a space", "x alma\r\nkörte", true, {2, 4}, {8, 5}},
        {"empty text", "", false, {0, 0}, {0, 0}},
        {"line break further back than 31 characters",
         "a\r\nbbbbbbbbbb cccccccccc dddddddddd",
         false,
         {0, 0},
         {25, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FinishedWord got = finishedWord(cp(c.text));
        EXPECT_EQ(got.recheckNeeded, c.recheck);
        EXPECT_EQ(got.beforeBreak.start, c.before.start);
        EXPECT_EQ(got.beforeBreak.length, c.before.length);
        EXPECT_EQ(got.word.start, c.word.start);
        EXPECT_EQ(got.word.length, c.word.length);
    }
}

TEST(TypingRules, RecheckWords)
{
    struct Case
    {
        const char *line;
        std::vector<std::pair<std::size_t, std::size_t>> words;
    };

    // Two spaces in a row must not yield an empty word between them, and the closing CR LF must
    // not be counted into "körte", which stays 5 long.
    const Case cases[] = {
        {"", {}},
        {" ", {}},
        {"  ", {}},
        {"alma", {{0, 4}}},
        {" alma körte ", {{1, 4}, {6, 5}}},
        {"alma  körte\r\n", {{0, 4}, {6, 5}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<TextSpan> got = recheckWords(cp(c.line));
        // A wrong count has to end the test here, as the loop below indexes the expected words by
        // the size of the result.
        ASSERT_EQ(got.size(), c.words.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].start, c.words[i].first);
            EXPECT_EQ(got[i].length, c.words[i].second);
        }
    }
}

} // namespace
} // namespace kx

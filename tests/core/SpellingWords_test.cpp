// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/SpellingWords.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kx {
namespace {

// The words as taken, each with the character that ended it when that was a space.
std::vector<std::string> taken(std::string_view text)
{
    std::vector<std::string> out;
    for (const SpellingWord &word : spellingWords(text)) {
        // The flag is compared with the last character of the word in the text. This needs a
        // length of at least 1: an empty word at the start of the text would index before it.
        EXPECT_EQ(word.endsAtSpace, text[word.start + word.length - 1] == ' ');
        // start and length are offsets into the text, so the copy shows the closing space when the
        // word has one.
        out.emplace_back(text.substr(word.start, word.length));
    }
    return out;
}

TEST(SpellingWords, TakesWordsAsTheCheckLooksThemUp)
{
    struct Case
    {
        const char *name;
        const char *text;
        // Expected words, with the closing space where a space ended them. In "   alma " the word
        // starts at 3 and has length 5; a CR LF is left out of the length.
        std::vector<std::string> words;
    };

    const Case cases[] = {
        {"space-ended words keep their space", "Alma fa ", {"Alma ", "fa "}},
        {"a line end is not part of the word", "Alma\r\nfa\r\n", {"Alma", "fa"}},
        {"two spaces: the empty word between is skipped", "a  b ", {"a ", "b "}},
        {"an empty line is no word", "a\r\n\r\nb\r\n", {"a", "b"}},
        {"the last word without a space or break is not taken", "Alma fa", {"Alma "}},
        {"leading spaces dropped", "   alma ", {"alma "}},
        {"punctuation stays for the lookup", "alma, fa. ", {"alma, ", "fa. "}},
        {"LF alone ends a word too", "a\nb\n", {"a", "b"}},
        {"empty text", "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(taken(c.text), c.words);
    }
}

} // namespace
} // namespace kx

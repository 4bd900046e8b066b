// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LaidOutWork.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

TEST(LaidOutWork, LongLinesAreSplitAtASpaceOrHyphenFromColumn95)
{
    const std::string spaceAt100 = std::string(99, 'a') + ' ' + std::string(20, 'b');
    const std::string noBreak = std::string(120, 'c');
    const std::string hyphenAt97 = std::string(96, 'd') + "-e" + std::string(20, 'f');

    const struct
    {
        const char *name;
        std::string line;
        std::size_t first;
    } cases[] = {
        {"space at column 100", spaceAt100, 100},
        {"no space or hyphen: column 109", noBreak, 109},
        {"inner hyphen at column 97", hyphenAt97, 97},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const LaidOutLines table = readLaidOutLines({"egy", c.line, "harom"}, {});
        ASSERT_EQ(table.lines.size(), 4u);
        EXPECT_EQ(table.lines[1].size(), c.first);
        EXPECT_EQ(table.lines[1] + table.lines[2], c.line);
        EXPECT_TRUE(table.splitLines);
        // Wider than a work line before the end: the layout cannot be taken over.
        EXPECT_TRUE(table.reflowImpossible);
    }
    const LaidOutLines shortLines = readLaidOutLines({"egy", std::string(111, 'x'), "ketto"}, {});
    EXPECT_EQ(shortLines.lines.size(), 3u);
    EXPECT_FALSE(shortLines.splitLines);
}

TEST(LaidOutWork, DividedWordsEllipsisAndTheEndOfTheWork)
{
    const LaidOutLines table = readLaidOutLines(
        {"Egy hosszu szo: el-", "valasztva es ...", "ez nem - ", "vege itt.", "fejlec"},
        "vege itt.");
    ASSERT_EQ(table.lines.size(), 4u); // the line holding the end fragment is the last
    EXPECT_TRUE(table.dividedWord[0]);
    EXPECT_EQ(table.lines[1], "valasztva es \x85");
    EXPECT_FALSE(table.dividedWord[2]);
    EXPECT_FALSE(table.failed);
    EXPECT_TRUE(readLaidOutLines({"egy", "ketto"}, {}).failed);
}

TEST(LaidOutWork, EndFragment)
{
    const struct
    {
        const char *name;
        std::vector<std::string> lines;
        std::string fragment;
    } cases[] = {
        {"last line kept", {"elso sor", "a vege itt", "", " "}, "a vege itt"},
        {"short: eleven characters of the line before",
         {"ez egy hosszabb sor vege", "ok."},
         "bb sor vege"
         "ok."},
        {"long: its last twenty",
         {std::string(30, 'a') + "0123456789"},
         std::string(10, 'a') + "0123456789"},
        {"nothing", {"", " "}, ""},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(workEndFragment(c.lines), c.fragment);
    }
}

TEST(LaidOutWork, BreaksGoWhereTheLayoutEndsALineInsideAParagraph)
{
    // Two paragraphs with their marks; the layout ends lines after "alma " and inside
    // "korte" (divided as "kor-").
    const std::string text = "alma barack\xB6\r\nszilva kor"
                             "te\xB6\r\n";
    const LaidOutLines table = readLaidOutLines({"alma ", "barack", "szilva kor-", "te"}, {});
    const std::vector<LayoutBreak> breaks = layoutBreaks(text, table);
    ASSERT_EQ(breaks.size(), 2u);
    EXPECT_EQ(breaks[0].position, 5u);
    EXPECT_FALSE(breaks[0].hyphen);
    EXPECT_EQ(text.substr(breaks[1].position, 2), "te");
    EXPECT_TRUE(breaks[1].hyphen);

    // Without a layout of its own only divided words are marked.
    LaidOutLines impossible = table;
    impossible.reflowImpossible = true;
    EXPECT_EQ(layoutBreaks(text, impossible).size(), 1u);
}

TEST(LaidOutWork, LineModeGuesses)
{
    EXPECT_TRUE(guessDirectLineMode(8, 5));
    EXPECT_FALSE(guessDirectLineMode(10, 5));
    EXPECT_FALSE(guessDirectLineMode(3, 2));
    EXPECT_FALSE(guessDirectLineMode(5, 0));
    const std::vector<std::string> typed(6, "egy rovid sor\xB6");
    EXPECT_TRUE(guessRebuiltLineMode(typed));
    std::vector<std::string> flowing(6, std::string(90, 'x'));
    flowing.back() += "\xB6";
    EXPECT_FALSE(guessRebuiltLineMode(flowing));
    EXPECT_FALSE(guessRebuiltLineMode({"a\xB6", "b\xB6"}));
}

TEST(LaidOutWork, ShortContinuationsJoinTheLineBefore)
{
    const std::vector<std::string> lines = {
        "Egy sor, amit a szovegszerkeszto", // 32, no mark
        "tort el.\xB6", // 9: joined (41)
        std::string(65, 'a'), // no mark
        "hosszabb\xB6", // 65 + 9 > 70: kept
        "utolso elotti",
        "utolso\xB6", // among the last two: not looked at
    };
    EXPECT_EQ(shortContinuations(lines), std::vector<std::size_t>({0}));
    EXPECT_TRUE(shortContinuations({"a", "b\xB6"}).empty());
}

} // namespace
} // namespace kx

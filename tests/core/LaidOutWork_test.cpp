// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LaidOutWork.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

// Covers work that comes back as lines laid out by another editor. readLaidOutLines turns raw
// lines into a LaidOutLines table, whose flags then steer the later steps: layoutBreaks maps the
// line ends onto the original text, and trailingHeaderLines finds a page header behind the end of
// the work. Its count goes to moveHeaderToTop, whose result goes to headerText. The remaining
// tests cover work kept as display lines and the guesses about how it was typed.
TEST(LaidOutWork, LongLinesAreSplitAtASpaceOrHyphenFromColumn95)
{
    // The 99 letters put the space on column 100. The first part keeps the space or hyphen it is
    // split at, so its length equals that column.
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
        // Splitting must not lose or add a character, since positions in the work depend on it.
        EXPECT_EQ(table.lines[1] + table.lines[2], c.line);
        EXPECT_TRUE(table.splitLines);
        // Wider than a work line before the end: the layout cannot be taken over.
        EXPECT_TRUE(table.reflowImpossible);
    }
    // A line of 111 characters stays whole although a forced split falls at 109. The shortest line
    // split above has 118.
    const LaidOutLines shortLines = readLaidOutLines({"egy", std::string(111, 'x'), "ketto"}, {});
    EXPECT_EQ(shortLines.lines.size(), 3u);
    EXPECT_FALSE(shortLines.splitLines);
}

TEST(LaidOutWork, DividedWordsEllipsisAndTheEndOfTheWork)
{
    const std::string wide(110, 'w');
    // A hyphen directly behind a letter at the line end marks a divided word, but the one in "ez
    // nem - " stands alone and does not. Three full stops become the single ellipsis byte.
    const LaidOutLines table = readLaidOutLines(
        {"Egy hosszu szo: el-", "valasztva es ...", "ez nem - ", "vege itt.", wide}, "vege itt.");
    // The lines after the end are read too, and a wide one there is no obstacle.
    ASSERT_EQ(table.lines.size(), 5u);
    EXPECT_FALSE(table.reflowImpossible);
    // The same wide line matters now because it stands before the end of the work.
    EXPECT_TRUE(readLaidOutLines({"egy", wide, "vege itt."}, "vege itt.").reflowImpossible);
    EXPECT_TRUE(table.dividedWord[0]);
    EXPECT_EQ(table.lines[1], "valasztva es \x85");
    EXPECT_FALSE(table.dividedWord[2]);
    EXPECT_FALSE(table.failed);
    EXPECT_TRUE(readLaidOutLines({"egy", "ketto"}, {}).failed);
}

// Blank lines at the end are skipped, then up to twenty characters of the last line are taken. A
// line as short as "ok." would match too easily, so the last eleven characters of the line before
// are put in front. The ten characters of "a vege itt" are enough by themselves.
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
    // "barack" and "te" end their paragraphs and need no break. The first break follows "alma " at
    // 5. The second is at 14 + 10 = 24, where 14 is the first paragraph with its mark and CR LF
    // and 10 is "szilva kor". The layout's hyphen is not in the text, so the break carries it as a
    // flag.
    const std::vector<LayoutBreak> breaks = layoutBreaks(text, table);
    ASSERT_EQ(breaks.size(), 2u);
    EXPECT_EQ(breaks[0].position, 5u);
    EXPECT_FALSE(breaks[0].hyphen);
    EXPECT_EQ(text.substr(breaks[1].position, 2), "te");
    EXPECT_TRUE(breaks[1].hyphen);

    // Without a layout of its own only divided words are marked.
    LaidOutLines impossible = table;
    // The break after "alma " goes, and the one inside "korte" stays.
    impossible.reflowImpossible = true;
    EXPECT_EQ(layoutBreaks(text, impossible).size(), 1u);
}

// A table of body lines ending with "vege itt." and the given lines after them.
LaidOutLines bodyThen(std::vector<std::string> after, std::size_t bodyLines = 4)
{
    // bodyLines counts the closing line as well and must be at least 1, because the unsigned
    // subtraction would wrap at 0.
    std::vector<std::string> lines(bodyLines - 1, "a munka egy sora, ahogy a szerkeszto tordelte");
    lines.push_back("vege itt.");
    lines.insert(lines.end(), after.begin(), after.end());
    return readLaidOutLines(lines, "vege itt.");
}

TEST(LaidOutWork, APageHeaderAfterTheWorkIsFoundByTheEndFragment)
{
    const std::vector<std::string> longText(16, std::string(80, 't'));
    const std::vector<std::string> shortLines(16, "Kiss Anna");
    // More lines than a file is read into: as a table of the editor's own lines may be.
    const auto tableOf = [](std::size_t bodyLines) {
        LaidOutLines table;
        table.lines.assign(bodyLines - 1, "sor");
        table.lines.push_back("vege itt.");
        table.lines.push_back("Kiss Anna");
        // dividedWord runs parallel to lines and needs one entry for each.
        table.dividedWord.assign(table.lines.size(), false);
        return table;
    };

    // The count covers every line behind the one that matches, blank ones included. A line may
    // also match by being part of the fragment, as "vege itt." is in "a vege itt.". The short
    // "itt." has to equal a whole line and so finds nothing. 16 lines of 80 characters are too
    // much text for a header, while 16 lines of 9 are not. tableOf(539) makes 540 lines and is
    // searched, and one more is too many.
    const struct
    {
        const char *name;
        LaidOutLines table;
        std::string fragment;
        std::size_t trailing;
    } cases[] = {
        {"two header lines", bodyThen({"Kiss Anna", "9.b"}), "vege itt.", 2},
        {"blank lines before the header count", bodyThen({"", "Kiss Anna"}), "vege itt.", 2},
        {"nothing after the work", bodyThen({}), "vege itt.", 0},
        {"held by the fragment", bodyThen({"Kiss Anna"}), "a vege itt.", 1},
        {"a short fragment must be equal", bodyThen({"ok."}), "itt.", 0},
        {"an equal short fragment",
         readLaidOutLines({"egy sor", "ket sor", "ok.", "Kiss Anna"}, "ok."),
         "ok.",
         1},
        {"no match", bodyThen({"Kiss Anna"}), "valami mas", 0},
        {"no fragment", bodyThen({"Kiss Anna"}), "", 0},
        {"a single space is no fragment", bodyThen({"Kiss Anna"}), " ", 0},
        {"16 lines of 80 characters are text", bodyThen(longText, 20), "vege itt.", 0},
        {"16 short lines are a header", bodyThen(shortLines, 20), "vege itt.", 16},
        {"540 table lines", tableOf(539), "vege itt.", 1},
        {"more than 540 table lines", tableOf(540), "vege itt.", 0},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trailingHeaderLines(c.table, c.fragment), c.trailing);
    }
    LaidOutLines failed = bodyThen({"Kiss Anna"});
    // The flag alone stops the search, although the end line is in the table.
    failed.failed = true;
    EXPECT_EQ(trailingHeaderLines(failed, "vege itt."), 0u);
}

TEST(LaidOutWork, TheHeaderMovesToTheTopAboveAnEmptyLine)
{
    // The table has 7 lines: three of body, two blank and two of header. The long header line has
    // 110 characters, short enough to be read as one line.
    LaidOutLines table = bodyThen({"", " ", "Kiss Anna " + std::string(100, '-'), "9.b"}, 3);
    table.dividedWord[1] = true;
    ASSERT_EQ(trailingHeaderLines(table, "vege itt."), 4u);
    // Four lines are taken from the end, but the two blank ones are dropped, so the result is 2.
    // With the new empty line below the header the table has 2 + 1 + 3 = 6 lines.
    EXPECT_EQ(moveHeaderToTop(table, 4), 2u);
    ASSERT_EQ(table.lines.size(), 6u);
    EXPECT_EQ(table.lines[0], ("Kiss Anna " + std::string(100, '-')).substr(0, 94));
    EXPECT_EQ(table.lines[1], "9.b");
    EXPECT_EQ(table.lines[2], "");
    EXPECT_EQ(table.lines[5], "vege itt.");
    EXPECT_EQ(table.dividedWord, std::vector<bool>({false, false, false, false, true, false}));
    EXPECT_EQ(headerText(table, 2), table.lines[0] + "\xB6\r\n9.b\xB6\r\n\xB6\r\n");

    // Only blank lines after the work: no header.
    LaidOutLines blank = bodyThen({"", " "}, 3);
    EXPECT_EQ(moveHeaderToTop(blank, 2), 0u);
    // Nothing was moved, and the two blank lines are still in the table.
    EXPECT_EQ(blank.lines.size(), 5u);
}

TEST(LaidOutWork, AnUnreadWorkKeepsTheEndsOfItsDisplayLines)
{
    const std::string spaceAt100 = std::string(99, 'a') + ' ' + std::string(5, 'b');
    const std::string hyphenAt96 = std::string(95, 'c') + '-' + std::string(10, 'd');
    const std::string noBreak(106, 'e');
    const std::string shortNoBreak(104, 'f');
    const std::vector<std::string> lines = {
        "egy sor",
        "bekezdes vege\xB6",
        spaceAt100,
        hyphenAt96,
        noBreak,
        shortNoBreak,
        "utolso",
    };
    const std::vector<LineEnd> ends = unreadWorkLineEnds(lines);
    ASSERT_EQ(ends.size(), 5u); // neither the marked line nor the last one
    // Pairs of line index and column. A line is cut behind a space or hyphen only far to the
    // right, at 100 and 96 here. The space in "egy sor" is ignored, and the end is its full length
    // of 7. Lines without such a place also end at their full length.
    const std::size_t expected[][2] = {{0, 7}, {2, 100}, {3, 96}, {4, 106}, {5, 104}};
    for (std::size_t i = 0; i < ends.size(); ++i) {
        EXPECT_EQ(ends[i].line, expected[i][0]);
        EXPECT_EQ(ends[i].column, expected[i][1]);
    }
    EXPECT_TRUE(unreadWorkLineEnds({"egyetlen sor"}).empty());
}

// 8 against 5 passes and 10 against 5 does not. 3 against 2 is refused despite its lower ratio, so
// small numbers are not enough for a guess, and a zero second value gives false.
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
    // Each line has its mark as in the typed text above, but two lines are too few to decide.
    EXPECT_FALSE(guessRebuiltLineMode({"a\xB6", "b\xB6"}));
}

TEST(LaidOutWork, WrappedTypedLinesAreJoinedUpToAWorkLine)
{
    const std::string wide(60, 'a');
    const std::vector<std::string> lines = {
        "Egy sor, amit a szovegszerkeszto", // 0: joined with 1
        "tort el.\xB6",
        "Egy egesz sor.\xB6", // 2: whole
        wide, // 3: 60 + 40 + 5 = 105, joined with 4 and 5
        std::string(40, 'b'),
        "vege\xB6",
        wide, // 6: 60 + 46 = 106 > 105, kept
        std::string(46, 'c') + "\xB6",
        "\xB6", // 8: an empty paragraph
        "az utolso sor, amit a", // 9: the work's last line ends its paragraph without a mark
        "szerkeszto tort el",
    };
    const std::vector<WrappedTypedLine> runs = wrappedTypedLines(lines);
    // The lines form the paragraphs 0-1, 2, 3-5, 6-7, 8 and 9-10. Those of one line need no
    // joining and 6-7 is too long, which leaves three runs. Each gives the index of its first line
    // and its number of lines.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].first, 0u);
    EXPECT_EQ(runs[0].count, 2u);
    EXPECT_EQ(runs[1].first, 3u);
    EXPECT_EQ(runs[1].count, 3u);
    EXPECT_EQ(runs[2].first, 9u);
    EXPECT_EQ(runs[2].count, 2u);
    EXPECT_TRUE(wrappedTypedLines({"a\xB6", "b"}).empty());
    EXPECT_TRUE(wrappedTypedLines({}).empty());
}

} // namespace
} // namespace kx

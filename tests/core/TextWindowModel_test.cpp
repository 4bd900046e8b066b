// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextWindowModel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/Cp1250Literal.h"

namespace kx::textwindow {
namespace {

using test::cp;

// Checks what the window over the etalon shows and where it stands. viewOf() packs lines and two
// switches into an EtalonView under a fixed file name that the expected captions repeat;
// buildContent() turns the view into a caption, the shown lines and their offsets, and typedWord()
// looks up in that Content the word for a typed count. Placement is tested apart from the text,
// with plain row and line numbers. Accented text goes through cp() first, because offsets and
// lengths count one byte per character.
EtalonView viewOf(std::vector<std::string> lines, bool usesEnters = true, bool showAll = false)
{
    EtalonView view;
    view.lines = std::move(lines);
    view.fileName = "LEVEL.TXT";
    view.usesEnters = usesEnters;
    view.showAll = showAll;
    return view;
}

// The result is a line number counted from 1, with 0 for no body. A star marks its own line as the
// start, while an empty line marks the one after it: {"Cim", "", "szoveg"} gives 3.
TEST(TextWindowModel, FindsTheFirstBodyLine)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> lines;
        int expected;
    };

    const std::vector<std::string> seventeen(17, "sor");
    std::vector<std::string> lateBody(17, "sor");
    lateBody[15] = "";
    const Case cases[] = {
        {"star on line 1", {"*Cim", "szoveg"}, 1},
        {"star on line 3", {"Cim", "alcim", "*szoveg", "tovabb"}, 3},
        {"after an empty line", {"Cim", "", "szoveg"}, 3},
        {"line 1 never follows an empty line", {"", "", "szoveg"}, 3},
        {"no body mark", {"egy", "ketto", "harom"}, 0},
        {"only within 16 lines", seventeen, 0},
        {"empty line 16, body line 17 is too late", lateBody, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstBodyLine(c.lines), c.expected);
    }
}

TEST(TextWindowModel, CaptionAndLinesByCase)
{
    struct Case
    {
        const char *name;
        EtalonView view;
        std::string caption;
        std::vector<std::string> lines;
    };

    // viewOf() has no parameters for the series fields, so they are set afterwards; the file name
    // stays LEVEL.TXT and shows up in the caption without its extension.
    EtalonView series = viewOf({"*Gyakorlat", "", "asdf jkl"});
    series.seriesMode = true;
    series.exerciseId = "12";
    const std::string enters = cp("E N T E R H A S Z N Á L A T T A L - ");
    const std::string close = cp("            Bezárás - Esc");
    const Case cases[] = {
        {"two lines: the whole etalon under its file name",
         viewOf({"Az eg", "kek"}),
         enters + "LEVEL.TXT" + close,
         {"Az eg", "kek"}},
        {"body from line 1: file name, empty lines left out, every star dropped",
         viewOf({"*egy", "ketto", "", "", "*harom", ""}, false),
         cp("Sorvégi enterek nélkül - ") + "LEVEL.TXT" + close,
         {"egy", "ketto", "harom"}},
        {"body after a title: the title as caption, lines from the body on",
         viewOf({"A cim", "", "*elso", "masodik", "", "*otodik utan", "", "vege", ""}),
         enters + "A cim" + close,
         {"elso", "masodik", "", "*otodik utan", "", "vege"}},
        {"series: file name less its extension and the exercise",
         series,
         enters + "LEVEL, Gyakorlat: 12" + cp("          Bezárás - Esc"),
         {"Gyakorlat", "asdf jkl"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Content per case keeps the caption and the lines tied to the same view, so a
        // mismatch between the two rules shows in a single trace.
        const Content content = buildContent(c.view);
        EXPECT_EQ(content.caption, c.caption);
        EXPECT_EQ(content.lines, c.lines);
    }
}

TEST(TextWindowModel, ShowAllMarksSpacesAndLineEnds)
{
    // The middle dot and the pilcrow are single bytes in CP1250, so marking a space leaves later
    // offsets alone; only the line-end mark makes a line longer, by one.
    const std::string line = cp("Az ég kék");
    const Content withEnters = buildContent(viewOf({line}, true, true));
    ASSERT_EQ(withEnters.count(), 1);
    EXPECT_EQ(withEnters.lines[0], cp("Az·ég·kék¶"));

    // Without Enters the spaces are still marked, but the line end gets no sign, since the typist
    // presses no Enter there.
    const Content withoutEnters = buildContent(viewOf({line}, false, true));
    EXPECT_EQ(withoutEnters.lines[0], cp("Az·ég·kék"));

    const Content plain = buildContent(viewOf({line}, true, false));
    EXPECT_EQ(plain.lines[0], line);
}

// A line's length includes its CR LF, so the next start is start plus length: "abc" is 0 + 5, "de"
// is 5 + 4, "f" begins at 9. The last line counts 3 as well, though text() puts no break after it:
// the lengths add up to 12, the text has 10 characters.
TEST(TextWindowModel, LinePositionsCountTheLineBreakAsTwo)
{
    const Content content = buildContent(viewOf({"*abc", "de", "", "f"}));
    EXPECT_EQ(content.lineStart, (std::vector<int> {0, 5, 9}));
    EXPECT_EQ(content.lineLength, (std::vector<int> {5, 4, 3}));
    EXPECT_EQ(content.text(), "abc\r\nde\r\nf");
}

TEST(TextWindowModel, TopFollowsTheKeystrokes)
{
    struct Case
    {
        int keystrokes;
        int top;
    };

    // The limits are not alike on both sides: 300 still belongs to the first place, 600 already to
    // the third, and 900 is the last count before the window jumps up to 110.
    const Case cases[] = {
        {0, 225}, {300, 225}, {301, 350}, {599, 350}, {600, 475}, {900, 475}, {901, 110}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keystrokes);
        EXPECT_EQ(followTop(c.keystrokes), c.top);
    }
}

// The window keeps its place unless it would cover the line being typed or an open menu; then
// it goes just below (4 rows apart), or above when below does not fit the work area.
TEST(TextWindowModel, WindowStaysClearOfTheTypedLineAndOpenMenus)
{
    struct Case
    {
        const char *name;
        int wanted;
        std::vector<RowSpan> keepClear;
        int top;
    };

    const int height = kWindowHeight; // 188
    // A window at 225 covers rows 225 to 413, the end not included, so a span starting at 413 does
    // not touch it. Below a span means 318 + 4 = 322. At 475 the place below would end at 622 +
    // 188 = 810, past 768, so it goes above: 600 - 4 - 188 = 408. With two spans, 322 would hit
    // the menu, while 300 - 4 - 188 = 108 clears both. If neither side fits, the wanted top stays.
    const Case cases[] = {
        {"nothing to avoid", 225, {}, 225},
        {"typed line above the window", 225, {{200, 218}}, 225},
        {"typed line just below the window", 225, {{413, 431}}, 225},
        {"typed line under the window", 225, {{300, 318}}, 322},
        {"typed line at the window's top row", 225, {{225, 243}}, 247},
        {"no room below: above", 475, {{600, 618}}, 408},
        {"menu over the window", 225, {{40, 260}}, 264},
        {"menu and typed line", 225, {{300, 318}, {320, 420}}, 108},
        {"nothing fits", 225, {{0, 760}}, 225},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int top = topClearOf(c.wanted, height, c.keepClear, 0, 768);
        EXPECT_EQ(top, c.top);
    }
}

TEST(TextWindowModel, KeptTextMovesTheWindowDownWhenItFits)
{
    struct Case
    {
        const char *name;
        int keptLine;
        int mainHeight;
        int top;
    };

    // A kept line moves the top by 14 rows, and 16 rows must stay free under the window. Ten lines
    // give 225 + 140 = 365, which needs a height of 365 + 188 + 16 = 569; at 568 the window falls
    // back to 225 instead of moving part of the way.
    const Case cases[] = {
        {"no kept text", 0, 768, 225},
        {"three lines", 3, 768, 225 + 42},
        {"would reach the bottom", 20, 600, 225},
        {"just fits", 10, 225 + 140 + 188 + 16, 365},
        {"just does not fit", 10, 225 + 140 + 188 + 15, 225},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownTop(c.keptLine, c.mainHeight), c.top);
    }
}

TEST(TextWindowModel, CaretLineBecomesAShownLine)
{
    struct Case
    {
        const char *name;
        int caretLine;
        int keptLine;
        int shown;
        int expected;
    };

    const Case cases[] = {
        {"plain", 4, 0, 10, 4},
        {"kept text above", 6, 2, 10, 3},
        {"past the end wraps", 12, 0, 10, 2},
        {"wraps at most twice", 35, 0, 10, 15},
        {"never below the first", 1, 3, 10, 0},
        {"no lines", 5, 0, 0, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(caretShownLine(c.caretLine, c.keptLine, c.shown), c.expected);
    }
}

TEST(TextWindowModel, LightsTheWordAtTheTypedCountOfTheContinuousEtalon)
{
    // Lines as the window shows them: a divided word across lines 2 and 3.
    const std::vector<std::string> lines = {
        cp("Az ég kék, a fű"), cp("zöld. Az anyanyel-"), cp("vünk szép"), cp("ábécé bővül")};
    const std::string whole = cp("Az ég kék, a fű zöld. Az anyanyelvünk szép ábécé bővül");

    struct Case
    {
        const char *name;
        std::string typed; // what is in the editor with the key being typed
        int start;
        int length;
        int line;
    };

    // The typed count runs over the continuous text, the start over the window text, where a line
    // break takes two characters and the dividing hyphen one. Sixteen typed characters therefore
    // reach "zöld." at offset 17. With 28 typed, "anyanyel" is lit at 26 without its hyphen; with
    // 34 typed, the ninth letter of the word lies on the next line, so "vünk" at 37 is lit.
    const Case cases[] = {
        {"first key", "A", 0, 2, 0},
        {"a space comes next: the word just typed", "Az", 0, 2, 0},
        {"the space typed: the next word", "Az ", 3, 2, 0},
        {"last word of a line", cp("Az ég kék, a fű"), 13, 2, 0},
        {"the line break is one space", cp("Az ég kék, a fű "), 17, 5, 1},
        {"divided word: its part on the first line", cp("Az ég kék, a fű zöld. Az any"), 26, 8, 1},
        {"divided word: its part on the next line",
         cp("Az ég kék, a fű zöld. Az anyanyelv"),
         37,
         4,
         2},
        {"the word being typed, not one lines before",
         cp("Az ég kék, a fű zöld. Az anyanyelvünk szép ábécé bő"),
         54,
         5,
         3},
        {"after the end the second copy begins", whole + " A", 0, 2, 0},
    };
    // The same offsets must hold with show-all on, because a dot replaces a space one for one and
    // no line-end sign is added when Enters are off.
    for (const bool showAll : {false, true}) {
        const Content content = buildContent(viewOf(lines, false, showAll));
        ASSERT_EQ(content.count(), 4);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (showAll ? ", show-all" : ""));
            const TypedWord word = typedWord(content, static_cast<int>(c.typed.size()));
            EXPECT_EQ(word.range.start, c.start);
            EXPECT_EQ(word.range.length, c.length);
            EXPECT_EQ(word.line, c.line);
        }
    }
}

TEST(TextWindowModel, TypedWordAfterAParagraphEndAndInAnEmptyWindow)
{
    // Built by hand to keep an empty line between two words. The paragraph end counts as one typed
    // character although it spans offsets 2 to 5 in the window text: "ab", the mark and "c" make
    // 4, and the word found is "cd" at 6.
    Content content;
    content.lines = {"ab", "", "cd"};
    content.lineStart = {0, 4, 6};
    content.lineLength = {4, 2, 4};
    // "ab", the paragraph mark, then "c" being typed.
    const TypedWord word = typedWord(content, 4);
    EXPECT_EQ(word.range.start, 6);
    EXPECT_EQ(word.range.length, 2);
    EXPECT_EQ(word.line, 2);
    // With no lines there is no word to find, and the length of 0 tells the caller to light
    // nothing.
    EXPECT_EQ(typedWord(Content {}, 3).range.length, 0);
}

} // namespace
} // namespace kx::textwindow

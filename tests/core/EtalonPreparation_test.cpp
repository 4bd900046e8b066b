// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/EtalonPreparation.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

// `total` characters in `paragraphs` paragraphs joined by CR LF.
std::string textOf(std::size_t total, int paragraphs)
{
    std::string text;
    // Each break takes two characters, CR and LF. The total must be at least this large, or the
    // unsigned subtraction below wraps round.
    const std::size_t breaks = static_cast<std::size_t>(paragraphs - 1) * 2;
    const std::size_t perLine = (total - breaks) / static_cast<std::size_t>(paragraphs);
    for (int p = 0; p < paragraphs; ++p) {
        if (p > 0) {
            text += "\r\n";
        }
        text += std::string(perLine, 'a');
    }
    // The division's remainder goes on the last paragraph, so the length is exact: textOf(639, 11)
    // has 20 break characters and 11 * 56 letters, 636 in all, and gets 3 more.
    text += std::string(total - text.size(), 'b');
    return text;
}

TEST(EtalonUsesEnters, DecidedByCharactersPerLineBreak)
{
    struct Case
    {
        const char *name;
        std::string text;
        // Counted from 1. The bodyLine - 1 line breaks before the body are taken off: with 3, ten
        // breaks become 8.
        int bodyLine;
        bool usesEnters;
    };

    // The length plus one is divided by the number of line breaks; 71 per break still means enters
    // and 72 does not. A low average is not enough by itself: the "too short" text has 23
    // characters and 4 breaks, 24 / 4 = 6, and is still refused. After a body star only the text
    // behind it counts.
    const Case cases[] = {
        {"639 characters, 10 line breaks: 640 / 10", textOf(639, 11), 1, true},
        {"639 characters, 3 line breaks: 640 / 3", textOf(639, 4), 1, false},
        {"a header takes its lines off", textOf(639, 11), 3, false}, // 640 / 8 = 80
        {"71 per break", textOf(709, 11), 1, true}, // 710 / 10
        {"72 per break", textOf(719, 11), 1, false}, // 720 / 10
        {"counted after the star", "Cim\r\n\r\n*" + textOf(100, 3), 1, true}, // 101 / 2
        {"star with one break after it", "Cim\r\n\r\n*" + textOf(200, 2), 1, false},
        {"too short", "abc\r\ndef\r\nghi\r\njkl\r\nmno", 1, false},
        {"no line break", std::string(100, 'a'), 1, false},
        {"LF breaks count too", "aaaaaaaaaa\naaaaaaaaaa\naaaaaaaaaa", 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decideEtalonUsesEnters(c.text, c.bodyLine), c.usesEnters);
    }
    EXPECT_FALSE(decideEtalonUsesEnters(textOf(639, 11), 12)); // no breaks left
}

TEST(EtalonHasBody, SomethingToCopyAfterTheStar)
{
    struct Case
    {
        const char *name;
        const char *text;
        bool body;
    };

    // Blanks, tabs and line breaks are no body. A star divides header from body only at the start
    // of a line; elsewhere it is ordinary text, so "Cim * " has a body.
    const Case cases[] = {
        {"empty", "", false},
        {"blanks and line breaks", "  \r\n\r\n\t \r\n", false},
        {"a header and an empty body star", "Kiss Anna 10.B\r\n\r\n*\r\n", false},
        {"a header and blanks after the star", "Cim\n\n*   \n  ", false},
        {"text without a star", "Alma a fa alatt.", true},
        {"text after the star", "Cim\r\n\r\n*Alma", true},
        {"text on the line after the star", "Cim\r\n*\r\nAlma", true},
        {"a star inside a line is no body star", "Cim * \r\n", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(etalonHasBody(c.text), c.body);
    }
}

TEST(EtalonBodyLine, AfterTheFirstEmptyLine)
{
    EXPECT_EQ(etalonBodyLine({"Cim", "", "Szoveg"}), 3);
    // Further empty lines are skipped as well, so the result is the first line with text after
    // them, counted from 1.
    EXPECT_EQ(etalonBodyLine({"Cim", "", "", "Szoveg"}), 4);
    EXPECT_EQ(etalonBodyLine({"Szoveg", "tovabb"}), 1);
    EXPECT_EQ(etalonBodyLine({}), 1);
}

TEST(BodyStar, KeptWhenALineStartsWithIt)
{
    const std::string text = "Cim * alcim\r\n\r\n*Szoveg kezdete";
    const BodyStart start = insertBodyStar(text, {"Cim * alcim", "", "*Szoveg kezdete"});
    // The third line starts with a star, so none is added, even though the offset checked below
    // belongs to the star in the title.
    EXPECT_FALSE(start.inserted);
    EXPECT_EQ(start.text, text);
    EXPECT_EQ(start.starOffset, 4u); // the first "*" of the text, which the later steps use
}

TEST(BodyStar, OneLineEtalonStartingWithAStarGetsNoSecond)
{
    // There is no empty line here, and the fallback of putting a star at the very start would give
    // "**Szoveg".
    const BodyStart start = insertBodyStar("*Szoveg", {"*Szoveg"});
    EXPECT_FALSE(start.inserted);
    EXPECT_EQ(start.text, "*Szoveg");
}

TEST(BodyStar, InsertedBeforeTheFirstLongLineAfterAnEmptyLine)
{
    struct Case
    {
        const char *name;
        std::string text;
        // The same content as separate lines, passed beside the text. The lines decide where the
        // star belongs, while the star itself goes into the text.
        std::vector<std::string> lines;
        std::string expected;
    };

    const std::string body = "Ez a szoveg elso sora, ami hosszu.";
    // In the last case the empty line is the 15th and the long line the 16th, which is no longer
    // considered, so the star goes to the very start as if there were no empty line. The tab case
    // shows that the tab itself is kept in the result.
    const Case cases[] = {
        {"after a title", "Cim\r\n\r\n" + body, {"Cim", "", body}, "Cim\r\n\r\n*" + body},
        {"short line after the empty line is passed",
         "Cim\r\n\r\nRovid\r\n\r\n" + body,
         {"Cim", "", "Rovid", "", body},
         "Cim\r\n\r\nRovid\r\n\r\n*" + body},
        {"tab in the text reads as a space",
         "Cim\r\n\r\nEz a\tszoveg elso sora, ami hosszu.",
         {"Cim", "", "Ez a\tszoveg elso sora, ami hosszu."},
         "Cim\r\n\r\n*Ez a\tszoveg elso sora, ami hosszu."},
        {"no empty line: at the start",
         body + "\r\n" + body,
         {body, body},
         "*" + body + "\r\n" + body},
        {"line 16 is too far",
         std::string(15 * 5, 'x') + "\r\n\r\n" + body,
         {"xxxxx",
          "xxxxx",
          "xxxxx",
          "xxxxx",
          "xxxxx",
          "xxxxx",
          "xxxxx",
          "xxxxx",
          "xxxxx",
          "xxxxx",
          "xxxxx",
          "xxxxx",
          "xxxxx",
          "xxxxx",
          "",
          body},
         "*" + std::string(15 * 5, 'x') + "\r\n\r\n" + body},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const BodyStart start = insertBodyStar(c.text, c.lines);
        EXPECT_TRUE(start.inserted);
        EXPECT_EQ(start.text, c.expected);
        // Searching for the first star gives the right offset only while no case has a star in its
        // header.
        EXPECT_EQ(start.starOffset, c.expected.find('*'));
    }
}

TEST(BodyStar, FirstBodyLineLengthLeavesTheStarOut)
{
    // "*Szoveg" has 7 characters, and 6 without the star. Lines with neither a star nor an empty
    // line give 0.
    EXPECT_EQ(firstBodyLineLength({"Cim", "", "*Szoveg"}), 6);
    EXPECT_EQ(firstBodyLineLength({"Cim", "Szoveg"}), 0);
}

TEST(BodyStar, RemovedForTheDisplayWithinTheFirst720Characters)
{
    const StarRemoved near = removeBodyStar("Cim\r\n\r\n*Szoveg");
    EXPECT_EQ(near.text, "Cim\r\n\r\nSzoveg");
    // Three letters and two CR LF pairs come before the star, so its offset is 3 + 4 = 7.
    EXPECT_EQ(near.starOffset, 7u);

    // The star is at offset 720, the 721st character and the first position outside the range, so
    // the text comes back unchanged and no offset is set.
    const std::string far = std::string(720, 'a') + "*b";
    const StarRemoved none = removeBodyStar(far);
    EXPECT_EQ(none.text, far);
    EXPECT_FALSE(none.starOffset.has_value());
}

TEST(EtalonDisplay, StoresLinesAndFindsTheLongest)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> lines;
        int count;
        int longest;
        bool shortLines;
    };

    // Lengths up to 72 count as short. The star is left out of the length, so 73 characters with a
    // star measure 72. Longer lines are cut to 105, and one empty line at the end is dropped, so
    // {"a", "", ""} keeps two.
    const Case cases[] = {
        {"72 is short", {"Cim", "", std::string(72, 'a'), ""}, 3, 72, true},
        {"73 is not", {std::string(73, 'a')}, 1, 73, false},
        {"a star line counts one less", {"*" + std::string(72, 'a')}, 1, 72, true},
        {"cut to 105", {std::string(130, 'a')}, 1, 105, false},
        {"only one empty last line goes", {"a", "", ""}, 2, 1, true},
        {"nothing", {}, 0, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LineTable table;
        // A leftover beyond the lines of every case; it must be gone afterwards, which shows that
        // the table is cleared before it is filled.
        table.store(9, "old");
        const EtalonDisplayLines result = fillEtalonDisplayLines(table, c.lines);
        EXPECT_EQ(result.lineCount, c.count);
        EXPECT_EQ(table.count(), c.count);
        EXPECT_EQ(result.longestLine, c.longest);
        EXPECT_EQ(result.shortLines, c.shortLines);
        EXPECT_EQ(table.line(9), "");
    }
}

TEST(EtalonDisplay, AtMost540Lines)
{
    LineTable table;
    const EtalonDisplayLines result =
        fillEtalonDisplayLines(table, std::vector<std::string>(600, "a"));
    EXPECT_EQ(result.lineCount, 540);
    // The 541st of the 600 lines is the first one left out, so its place in the table stays empty.
    EXPECT_EQ(table.line(541), "");
}

} // namespace
} // namespace kx

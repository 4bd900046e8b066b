// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/KeystrokeCountRule.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

// Checks the rules that count keystrokes in a text whose lines end in CR LF. linesOf splits a
// case's text, and countBodyKeystrokes gets the lines, one false flag per line and the text
// itself. Empty text still yields one empty line, which is why it counts as a blank line and so as
// a header.
std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find("\r\n", from);
        lines.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) {
            return lines;
        }
        from = at + 2;
    }
}

TEST(KeystrokeCountRule, BodyAfterTheHeader)
{
    struct Case
    {
        const char *name;
        std::string text;
        bool header;
        int bodyStart;
        int keystrokes;
    };

    // Offsets are zero-based. In the third case the blank line's CR is at 14, so the body start of
    // 15 is its LF, which counts nothing. In the fourth the star is at 7 and the body starts after
    // it.
    const Case cases[] = {
        {"no blank line: all body", "abc\r\nde", false, 0, 5},
        {"empty text: one blank line", "", true, 0, 0},
        {"header then blank line", "Nev\r\nOsztaly\r\n\r\nabc", true, 15, 3},
        {"star opens the body", "Nev\r\n\r\n*abc", true, 8, 3},
        {"capitals count two", "\r\nAb", true, 1, 3},
        {"currency sign counts nothing", "x\xa4y", false, 0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = linesOf(c.text);
        const BodyCount count =
            countBodyKeystrokes(lines, std::vector<bool>(lines.size(), false), c.text);
        EXPECT_EQ(count.headerFound, c.header);
        EXPECT_EQ(count.bodyStart, c.bodyStart);
        EXPECT_EQ(count.bodyKeystrokes, c.keystrokes);
    }
}

TEST(KeystrokeCountRule, SelectionCount)
{
    EXPECT_EQ(countTextKeystrokes("\xc1rv\xedzt\xfbr\xf5"), 10); // Árvíztűrő: Á needs Shift
    EXPECT_EQ(countTextKeystrokes("a\r\nb"), 2);
}

} // namespace
} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextExport.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kx {
namespace {

// Checks how display lines become exported text, either with a line end after each display line or
// with wrapped lines run together. A pilcrow marks the end of a paragraph.
TEST(TextExport, WithAndWithoutLineEnds)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> lines;
        // One trailing space is removed first, then one pilcrow. In this order "mark¶ " loses
        // both; tried first, the pilcrow would be hidden behind the space.
        std::string withEnds;
        // Here trailing spaces stay, since they separate the joined words. A line break comes from
        // a pilcrow at the very end of a line or from an empty line.
        std::string withoutEnds;
    };

    // "\xB6" is the pilcrow.
    const Case cases[] = {
        {"a paragraph wrapped over three lines joins into one line",
         {"Alma a fa ", "alatt, nyitva ", "van a szeme.\xB6"},
         "Alma a fa\r\nalatt, nyitva\r\nvan a szeme.\r\n",
         "Alma a fa alatt, nyitva van a szeme.\r\n"},
        {"only one trailing space goes, then one pilcrow",
         {"two  ", "mark\xB6\xB6", "space after mark\xB6 "},
         "two \r\nmark\xB6\r\nspace after mark\r\n",
         "two  mark\xB6\r\nspace after mark\xB6 "},
        {"an empty line stays a line of its own",
         {"first\xB6", "", "second"},
         "first\r\n\r\nsecond\r\n",
         "first\r\n\r\nsecond"},
        {"a pilcrow before a space is not a line end without them",
         {"a \xB6 ", "b"},
         "a \r\nb\r\n",
         "a \xB6 b"},
        {"nothing", {}, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exportedText(c.lines, true), c.withEnds);
        EXPECT_EQ(exportedText(c.lines, false), c.withoutEnds);
    }
}

} // namespace
} // namespace kx

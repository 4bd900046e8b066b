// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/HeaderRule.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kx {
namespace {

struct Case
{
    const char *name;
    std::vector<std::string> lines;
    int firstLine;
    int expected;
};

std::vector<std::string> headerOf(int n)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) {
        lines.push_back("fejlec " + std::to_string(i));
    }
    lines.push_back("");
    lines.push_back("szoveg");
    lines.push_back("szoveg");
    return lines;
}

TEST(HeaderRule, FindHeaderEnd)
{
    const Case cases[] = {
        {"five header lines", {"a", "b", "c", "d", "e", "", "text", "more"}, 1, 7},
        {"empty second line", {"name", "", "text"}, 1, 3},
        {"single space counts as empty", {"name", " ", "text"}, 1, 3},
        {"two empty lines: the second one ends it", {"name", "", "", "text"}, 1, 4},
        {"no empty line", {"a", "b", "c"}, 1, 1},
        {"empty line followed by a space line", {"a", "", " ", "b"}, 1, 3},
        {"empty last line", {"a", "b", ""}, 1, 1},
        {"empty first line", {"", "text"}, 1, 2},
        {"13 header lines", headerOf(13), 1, 15},
        {"14 header lines are too many", headerOf(14), 1, 1},
        {"17 header lines", headerOf(17), 1, 1},
        {"search from a later line", {"kept", "", "name", "", "text"}, 3, 5},
        {"empty table", {}, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LineTable table;
        for (const std::string &line : c.lines) {
            table.append(line);
        }
        EXPECT_EQ(FindHeaderEnd(table, c.firstLine), c.expected);
    }
}

TEST(HeaderRule, LimitFollowsTheStartLine)
{
    LineTable table;
    for (const std::string &line : headerOf(14)) {
        table.append(line);
    }
    EXPECT_EQ(FindHeaderEnd(table, 1, 1 + 15), 16);
}

} // namespace
} // namespace kx

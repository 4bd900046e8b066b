// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/HeaderRule.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kx {
namespace {

// Checks where the body of a text begins after its header, as a line number counted from 1.
// headerOf makes plain lines in the shape header, empty line, body, and tableOf copies them in
// order into the LineTable that FindHeaderEnd searches. The limits passed along decide which
// headers are accepted, so the same lines can give different answers for a correction and for
// statistics.
LineTable tableOf(const std::vector<std::string> &lines)
{
    LineTable table;
    for (const std::string &line : lines) {
        table.append(line);
    }
    return table;
}

std::vector<std::string> headerOf(int headerLines, int bodyLines)
{
    std::vector<std::string> lines;
    for (int i = 0; i < headerLines; ++i) {
        lines.push_back("fejlec " + std::to_string(i + 1));
    }
    // Adds the empty separator line. Without it no header would be found.
    lines.emplace_back();
    for (int i = 0; i < bodyLines; ++i) {
        lines.push_back("szoveg " + std::to_string(i + 1));
    }
    return lines;
}

TEST(FindHeaderEnd, ReadsTheHeader)
{
    struct Case
    {
        const char *name;
        std::vector<std::string> lines;
        int firstLine;
        HeaderLimits limits;
        int expected;
    };

    const Case cases[] = {
        {"five header lines", headerOf(5, 3), 1, correctionHeaderLimits(1), 7},
        {"one-line header", headerOf(1, 3), 1, correctionHeaderLimits(1), 3},
        {"17 header lines are none", headerOf(17, 3), 1, correctionHeaderLimits(1), 1},
        {"body line 15 is the last allowed", headerOf(13, 3), 1, statisticsHeaderLimits(), 15},
        {"body line 16 is none", headerOf(14, 3), 1, statisticsHeaderLimits(), 1},
        {"kept text moves the limit", headerOf(14, 3), 2, correctionHeaderLimits(2), 16},
        {"a single space separates too",
         {"fejlec", " ", "szoveg"},
         1,
         correctionHeaderLimits(1),
         3},
        {"empty line before an empty line is passed",
         {"a", "", "", "b"},
         1,
         correctionHeaderLimits(1),
         4},
        {"no empty line", {"a", "b", "c"}, 1, correctionHeaderLimits(1), 1},
        {"empty last line", {"a", "b", ""}, 1, correctionHeaderLimits(1), 1},
        {"search starts at the first line given",
         {"a", "", "b", "", "c"},
         3,
         correctionHeaderLimits(3),
         5},
        {"body on the last line", headerOf(1, 1), 1, correctionHeaderLimits(1), 3},
        {"statistics want two lines after it", headerOf(1, 1), 1, statisticsHeaderLimits(), 1},
        {"statistics with two lines after it", headerOf(1, 3), 1, statisticsHeaderLimits(), 3},
        {"empty table", {}, 1, correctionHeaderLimits(1), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindHeaderEnd(tableOf(c.lines), c.firstLine, c.limits), c.expected);
    }
}

} // namespace
} // namespace kx

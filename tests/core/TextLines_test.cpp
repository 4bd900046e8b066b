// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextLines.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

// Checks the splitting of bytes into lines at LF, with or without a CR before it. An end closes a
// line and does not open a new one.
TEST(SplitLines, LineEnds)
{
    const struct
    {
        const char *name;
        std::string_view bytes;
        // In "a\n\n" the first LF closes "a" and the second closes an empty line, so there are two
        // lines. At most one CR is dropped, right before an LF or the end of the text.
        std::vector<std::string> lines;
    } cases[] = {
        {"CR LF, LF and no end", "a\r\nb\nc", {"a", "b", "c"}},
        {"the last line end starts no line", "a\r\n", {"a"}},
        {"blank lines are kept", "\r\n\r\n", {"", ""}},
        {"a blank line before the last end", "a\n\n", {"a", ""}},
        {"nothing", "", {}},
        {"a CR at the end of the text", "a\r", {"a"}},
        {"a lone CR inside a line stays", "a\rb\r\nc", {"a\rb", "c"}},
        {"a CR before CR LF stays", "a\r\r\n", {"a\r"}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitLines(c.bytes), c.lines);
    }
}

} // namespace
} // namespace kx

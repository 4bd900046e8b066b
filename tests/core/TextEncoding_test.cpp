// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextEncoding.h"

#include <gtest/gtest.h>

#include "core/Cp1250.h"

namespace kx {
namespace {

// Checks how a file's bytes are recognised as UTF-8 or code page 1250 and brought to code page
// 1250. A byte-order mark settles it; without one the bytes need at least one non-ASCII character
// and no malformed sequence to count as UTF-8.
TEST(TextEncoding, TellsUtf8FromCodePage1250)
{
    const struct
    {
        const char *name;
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"Hungarian in UTF-8", "Árvíztűrő tükörfúrógép", true},
        {"byte-order mark alone decides", "\xEF\xBB\xBFplain", true},
        {"the same text in code page 1250", cp1250::fromUtf8("Árvíztűrő tükörfúrógép"), false},
        {"plain ASCII is either: taken as it is", "alma fa", false},
        {"a sequence cut off at the end", "alma \xC3", false},
        {"an overlong form", "\xC0\xA1", false},
        {"a lone continuation byte", "fa\xA1", false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(looksLikeUtf8(c.bytes), c.utf8);
    }
    // The mark is dropped and C5 91 becomes the single byte F5. In the next check F5 is no valid
    // UTF-8, so the bytes pass through unchanged.
    EXPECT_EQ(textFileToCp1250("\xEF\xBB\xBF\xC5\x91sz"), cp1250::fromUtf8("ősz"));
    EXPECT_EQ(textFileToCp1250(cp1250::fromUtf8("ősz")), cp1250::fromUtf8("ősz"));
    // Characters code page 1250 lacks become "?".
    EXPECT_EQ(textFileToCp1250("\xE2\x82\xAC\xE2\x98\x83"), cp1250::fromUtf8("€?"));
}

} // namespace
} // namespace kx

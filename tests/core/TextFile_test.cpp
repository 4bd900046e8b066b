// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextFile.h"

#include <string>

#include <gtest/gtest.h>

#include "core/Cp1250.h"

namespace kx {
namespace {

// Checks the reading of text files whose encoding is unknown. decodeTextFile picks UTF-8 or code
// page 1250, returns the text in code page 1250 and reports the characters it could not hold.
// looksBinary tells from the bytes whether they are text at all, and describeCodePoint names a
// character in U+ form, such as one reported by the decoder.
TEST(TextFile, ReadsUtf8AndCodePage1250)
{
    struct Case
    {
        const char *name;
        std::string bytes;
        std::string text; // code page 1250
        // False for plain ASCII without a mark, where both readings give the same text.
        bool utf8;
        // Characters, not bytes, that became "?". The four bytes F0 9F 98 80 count once, so that
        // case has 2 in all.
        int unheld;
        // Code point of the first such character, or 0 if there is none. A damaged byte is
        // reported as 0xFFFD.
        char32_t firstUnheld;
        int firstUnheldLine;
    };

    // Written as bytes, so the test data does not depend on the encoding of the source.
    const std::string hungarianUtf8 =
        "\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p";
    const std::string hungarian1250 = cp1250::fromUtf8(hungarianUtf8);
    // Some literals are split because a hex escape takes every hex digit that follows: "\xBF" and
    // "abc" in one literal would be read as a single escape. Without a mark one malformed sequence
    // makes the whole text code page 1250; with a mark it stays UTF-8 and the bad byte becomes
    // "?".
    const Case cases[] = {
        {"plain ASCII is the same either way", "abc\r\ndef", "abc\r\ndef", false, 0, 0, 0},
        {"Linux editor: UTF-8 without a mark",
         hungarianUtf8 + "\n",
         hungarian1250 + "\n",
         true,
         0,
         0,
         0},
        {"byte order mark", "\xEF\xBB\xBF" + hungarianUtf8, hungarian1250, true, 0, 0, 0},
        {"byte order mark, ASCII after it",
         "\xEF\xBB\xBF"
         "abc",
         "abc",
         true,
         0,
         0,
         0},
        {"Windows editor: code page 1250", hungarian1250, hungarian1250, false, 0, 0, 0},
        // 0xE1 0xBA 0xB6 would be valid UTF-8; "á" "ş" "¶" of code page 1250 stay as they are
        // once one byte in the text is no UTF-8.
        {"code page 1250 that happens to hold a UTF-8 sequence",
         "\xE1\xBA\xB6 \xF5",
         "\xE1\xBA\xB6 \xF5",
         false,
         0,
         0,
         0},
        {"curly quotes and dashes fit code page 1250",
         "\xE2\x80\x9E"
         "a\xE2\x80\x9D \xE2\x80\x93 \xE2\x80\xA6",
         "\x84"
         "a\x94 \x96 \x85",
         true,
         0,
         0,
         0},
        {"characters code page 1250 cannot hold",
         "Alma\r\nK\xC3\xB6rte \xE2\x98\xBA \xF0\x9F\x98\x80\r\n",
         "Alma\r\nK\xF6rte ? ?\r\n",
         true,
         2,
         U'\u263A',
         2},
        {"overlong form is no UTF-8",
         "\xC0\xAF"
         "a \xC3\xA1",
         "\xC0\xAF"
         "a \xC3\xA1",
         false,
         0,
         0,
         0},
        {"surrogate is no UTF-8", "\xED\xA0\x80 \xC3\xA1", "\xED\xA0\x80 \xC3\xA1", false, 0, 0, 0},
        {"cut sequence at the end is no UTF-8", "\xC3\xA1 \xC3", "\xC3\xA1 \xC3", false, 0, 0, 0},
        {"damaged sequence after a byte order mark",
         "\xEF\xBB\xBF"
         "a\xFF",
         "a?",
         true,
         1,
         0xFFFD,
         1},
        {"empty", "", "", false, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TextFileText read = decodeTextFile(c.bytes);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(read.utf8, c.utf8);
        EXPECT_EQ(read.unheldCount, c.unheld);
        EXPECT_EQ(read.firstUnheld, c.firstUnheld);
        EXPECT_EQ(read.firstUnheldLine, c.firstUnheldLine);
    }
}

TEST(TextFile, TellsBinaryFromText)
{
    struct Case
    {
        const char *name;
        std::string bytes;
        bool binary;
    };

    // Strings with a NUL are given a length, since a plain literal would end at the first NUL.
    // Control bytes are weighed against the rest: 6 of 7 make a file binary, while a single one in
    // a sentence does not.
    const Case cases[] = {
        {"text", "Alma a fa alatt.\r\n\tK\xF6rte\f", false},
        {"a NUL byte", std::string("abc\0def", 7), true},
        {"mostly control bytes", "\x01\x02\x03\x04x\x05\x06", true},
        {"a picture's head", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), true},
        {"one control byte in a long text", "Alma a fa alatt, k\xF6rte a fa mellett.\x1b", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(looksBinary(c.bytes), c.binary);
    }
}

TEST(TextFile, NamesCodePoints)
{
    // Four hex digits are enough here; a code point above FFFF takes five.
    EXPECT_EQ(describeCodePoint(U'\u263A'), "U+263A");
    EXPECT_EQ(describeCodePoint(U'\U0001F600'), "U+1F600");
}

} // namespace
} // namespace kx

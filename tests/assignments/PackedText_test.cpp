// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assignments/PackedText.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Cp1250.h"
#include "core/InternetText.h"

namespace kx::internet {
namespace {

using Lines = std::vector<std::string>;

// Packing and unpacking must give back the same bytes at three sizes: nothing, one byte and
// 100,000 bytes, the last still under the limit of inflateCapped.
TEST(PackedText, InflatesWhatWasDeflated)
{
    std::string big;
    for (int i = 0; i < 100000; ++i) {
        // 7919 leaves 15 when divided by 26, so the letters step by 15: a, p, e, t. They run
        // through the whole alphabet before repeating. The largest product, 99,999 * 7919, still
        // fits a 32-bit int.
        big += static_cast<char>('a' + (i * 7919) % 26);
    }
    for (const std::string &bytes : {std::string(), std::string("x"), big}) {
        SCOPED_TRACE(bytes.size());
        // Deflating an empty string gives a real stream that inflates to an empty string. Zero
        // bytes of input are something else: the next test wants them refused.
        const std::optional<std::string> back = inflateCapped(deflateBytes(bytes));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, bytes);
    }
}

TEST(PackedText, RefusesDamagedAndOversizedStreams)
{
    const std::string good = deflateBytes(std::string(5000, 'q') + "end");
    std::string flipped = good;
    // XOR with a value other than zero changes the byte whatever it was, so this stream surely
    // differs from the good one.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x55);
    // A zip bomb: a few kilobytes that would inflate to 16 MB.
    const std::string bomb = deflateBytes(std::string(16u * 1024u * 1024u, '\0'));
    // The packed bomb has to be small, or a check of the input size alone could refuse it and the
    // limit on the output would go untested.
    ASSERT_LT(bomb.size(), 100000u);

    struct Case
    {
        const char *name;
        std::string bytes;
    };

    const Case cases[] = {
        {"not zlib at all", "Hello, this is a web page"},
        {"empty", ""},
        {"cut short", good.substr(0, good.size() - 6)},
        {"a byte changed", flipped},
        {"other bytes after the stream", good + "tail"},
        {"inflates beyond 4 MB", bomb},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(inflateCapped(c.bytes));
        EXPECT_FALSE(unpackText(c.bytes));
    }
    // Just at the limit is fine.
    EXPECT_TRUE(inflateCapped(deflateBytes(std::string(kMaxUnpackedBytes, 'z'))));
    // The limit is inclusive: kMaxUnpackedBytes bytes inflate, one more gives no result.
    EXPECT_FALSE(inflateCapped(deflateBytes(std::string(kMaxUnpackedBytes + 1, 'z'))));
}

TEST(PackedText, UnpacksCheckedTextsOnly)
{
    // The empty second line shows that unpackText keeps empty lines inside a text, and the
    // accented letters that code page 1250 bytes pass unchanged.
    const Lines lines = {
        "Cim", "", "*Az alma " + cp1250::fromUtf8("piros, a körte sárga."), "Vege"};
    const std::optional<Lines> back = unpackText(packText(lines));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, lines);

    struct Case
    {
        const char *name;
        std::string plain;
    };

    // These texts are deflated properly, so the stream itself inflates; what gets them refused is
    // the text inside.
    const Case damaged[] = {
        {"wrong check value", packedLines(lines) + "1"},
        {"no text, only a check", "0"},
        {"only empty lines", "\r\n\r\n0"},
    };
    for (const Case &c : damaged) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(unpackText(deflateBytes(c.plain)));
    }
    // A text without a number as its last line is taken without a check.
    EXPECT_TRUE(unpackText(deflateBytes("xyz\r\nnincs")));
}

} // namespace
} // namespace kx::internet

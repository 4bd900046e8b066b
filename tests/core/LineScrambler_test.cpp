// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LineScrambler.h"

#include <string>

#include <gtest/gtest.h>

#include "core/Cp1250.h"

namespace kx {
namespace {

// Checks that a line of bytes survives being scrambled and unscrambled. Scrambling shifts the
// characters, the first one differently from the rest, and turns their order round; unscrambling
// undoes both. The ranges 33 to 126 and 192 to 255 are shifted within themselves. Lines are cut at
// 60 characters, and an empty line becomes a fixed four-character placeholder.
TEST(LineScrambler, RoundTrips)
{
    // Reversing "x" changes nothing, so that case differs from its input through the shift alone.
    // The 60 z's sit right at the length limit.
    const std::string cases[] = {
        "1.3_188/190-2=(95)1214KE.RTF=0*412*N",
        "-1.2_59/40-7=1214KE.RTF=413*900*J",
        cp1250::fromUtf8("Sz:GÉP-12F:Kovács Ödön űŰ~{}!"),
        "x",
        std::string(60, 'z'),
        std::string("a\tb\x85\xA0\xAD\xFF"),
    };
    for (const std::string &line : cases) {
        SCOPED_TRACE(line);
        const std::string scrambled = scrambler::scramble(line);
        EXPECT_NE(scrambled, line);
        EXPECT_EQ(scrambled.size(), line.size());
        EXPECT_EQ(scrambler::unscramble(scrambled), line);
    }
}

TEST(LineScrambler, ShiftsFirstAndOtherCharactersDifferentlyAndReverses)
{
    // The last character of the output is the first of the input.
    const std::string s = scrambler::scramble("aaa");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0], s[1]);
    EXPECT_NE(s[2], s[1]);
    EXPECT_NE(scrambler::scramble("ab"), scrambler::scramble("ba"));
}

TEST(LineScrambler, NeverMakesLineBreaksOrSpacesOrUndefinedBytes)
{
    std::string all;
    for (int c = 33; c < 256; ++c) {
        all.push_back(static_cast<char>(c));
    }
    // Pieces of 60 keep within the length limit; a longer piece would lose its tail and fail the
    // round trip.
    for (std::size_t from = 0; from < all.size(); from += 60) {
        const std::string line = all.substr(from, 60);
        const std::string s = scrambler::scramble(line);
        EXPECT_EQ(scrambler::unscramble(s), line);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const auto out = static_cast<unsigned char>(s[i]);
            // The order is reversed, so output 0 of a 60-byte piece belongs to input 59.
            const auto in = static_cast<unsigned char>(line[line.size() - 1 - i]);
            EXPECT_NE(out, ' ');
            // Bytes outside the two shifted ranges stay what they were.
            EXPECT_EQ(out >= 33 && out <= 126, in >= 33 && in <= 126);
            EXPECT_EQ(out >= 192, in >= 192);
        }
    }
}

TEST(LineScrambler, PlaceholderAndLimits)
{
    // An empty line does not come back empty: both directions turn it into the placeholder, and
    // the placeholder maps to itself.
    const std::string placeholder(scrambler::kPlaceholder);
    ASSERT_EQ(placeholder.size(), 4u);
    EXPECT_EQ(scrambler::scramble(""), placeholder);
    EXPECT_EQ(scrambler::scramble(placeholder), placeholder);
    EXPECT_EQ(scrambler::unscramble(""), placeholder);
    EXPECT_EQ(scrambler::unscramble(placeholder), placeholder);

    const std::string longLine = std::string(60, 'k') + "LOST";
    EXPECT_EQ(scrambler::scramble(longLine).size(), 60u);
    // The cut comes before the reversal; the other way round, the reversed "LOST" would be kept
    // and four k's dropped.
    EXPECT_EQ(scrambler::unscramble(scrambler::scramble(longLine)), std::string(60, 'k'));
    // The inverse cuts its input too: only the first 60 scrambled characters count.
    const std::string scrambled = scrambler::scramble(std::string(60, 'k'));
    EXPECT_EQ(scrambler::unscramble(scrambled + "extra"), std::string(60, 'k'));
}

} // namespace
} // namespace kx

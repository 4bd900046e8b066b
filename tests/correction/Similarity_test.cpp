// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/Similarity.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

// Checks how similarity rates an etalon line against a work line. The result is a score together
// with the threshold it is weighed against; two methods then compare the pair, one strictly and
// one allowing equality.
TEST(Similarity, ScoresCharactersWithTwoCharacterResync)
{
    struct Case
    {
        const char *name;
        const char *etalon;
        const char *work;
        int score;
        int threshold;
    };

    // The score is tested with its threshold because both change with the input: equal lines of
    // two characters give 15 against 12, and long equal beginnings 16 against 12.
    const Case cases[] = {
        {"short etalon line that differs", "ab", "ac", 0, 5},
        {"equal lines", "ab", "ab", 15, 12},
        {"one wrong character lines up again at once", "abcdefgh", "abXdefgh", 5, 1},
        {"left-out character moves the etalon on", "abcdefghij", "abdefghij", 6, 2},
        {"two characters further on", "aXXbcdefgh", "abcdefgh", 5, 1},
        {"nothing lines up: the resync point is taken back", "abcdefgh", "zyxwvuts", 0, 1},
        {"too short to walk far", "abcd", "abcdefgh", 1, 1},
        {"at most 16 characters are walked",
         "The quick brown fox jumps",
         "The quick brown fox jumps over",
         16,
         12},
        {"empty work line", "The quick brown fox", "", 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Similarity result = similarity(c.etalon, c.work);
        EXPECT_EQ(result.score, c.score);
        EXPECT_EQ(result.threshold, c.threshold);
    }
}

TEST(Similarity, CorrespondsAboveAndReachesAtTheThreshold)
{
    // Score and threshold are both 1, the one point where the two methods differ.
    const Similarity atThreshold = similarity("abcd", "abcdefgh");
    EXPECT_FALSE(atThreshold.corresponds());
    EXPECT_TRUE(atThreshold.reachesThreshold());
    EXPECT_TRUE(similarity("abcdefgh", "abXdefgh").corresponds());
}

} // namespace
} // namespace kx

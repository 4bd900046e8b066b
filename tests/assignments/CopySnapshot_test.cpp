// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assignments/CopySnapshot.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

// Turns a snapshot of a running copy into bytes and back, and feeds the reader altered bytes that
// it has to refuse. The sample built here serves both the round trip and the damaged cases. The
// latter search the written bytes for its literal values, so changing minutes, elapsedMs,
// typedKeystrokes or the first minute's mark means changing those cases too.
CopySnapshot aRunningCopy()
{
    CopySnapshot s;
    s.etalonPath = QStringLiteral(u"/srv/kopirex/ETALON/Duna árvíz.txt");
    s.timedCopy = true;
    s.running = true;
    s.minutes = 3;
    s.elapsedMs = 125'400;
    s.typingMs = 125'100;
    s.typedKeystrokes = 412;
    s.correctionPresses = 4;
    s.correctionKeys = true;
    s.copyWithEnters = false;
    s.editorFontHeight = 15;
    s.currentIndent = 120;
    s.copyingIndent = 33;
    s.leftMargin = 2.25;
    s.rightMargin = 1.5;
    s.marks[0].recorded = true;
    // The order is recorded, then keystrokes in line mode and in free flow, then correction
    // presses; the file writes this one as [180,175,1].
    s.marks[1] = {true, {180, 175}, 1};
    s.marks[2] = {true, {366, 355}, 4};
    return s;
}

TEST(CopySnapshot, WhatIsWrittenIsReadBack)
{
    const CopySnapshot s = aRunningCopy();
    const std::optional<CopySnapshot> read = readCopySnapshot(copySnapshotBytes(s));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->etalonPath, s.etalonPath);
    EXPECT_TRUE(read->timedCopy);
    EXPECT_TRUE(read->running);
    EXPECT_EQ(read->minutes, 3);
    EXPECT_EQ(read->elapsedMs, 125'400);
    EXPECT_EQ(read->typingMs, 125'100);
    EXPECT_EQ(read->typedKeystrokes, 412);
    EXPECT_EQ(read->correctionPresses, 4);
    EXPECT_TRUE(read->correctionKeys);
    EXPECT_FALSE(read->copyWithEnters);
    EXPECT_EQ(read->editorFontHeight, 15);
    EXPECT_EQ(read->currentIndent, 120);
    EXPECT_EQ(read->copyingIndent, 33);
    EXPECT_DOUBLE_EQ(read->leftMargin, 2.25);
    EXPECT_DOUBLE_EQ(read->rightMargin, 1.5);
    // Entries 0, 1 and 2 are recorded, yet the count is 2: entry 0 does not count as a minute.
    EXPECT_EQ(stopwatch::recordedMinuteCount(read->marks), 2);
    EXPECT_EQ(read->marks[2].keystrokes.lineMode, 366);
    EXPECT_EQ(read->marks[2].keystrokes.freeFlow, 355);
    EXPECT_EQ(read->marks[2].correctionPresses, 4);
    EXPECT_FALSE(read->marks[3].recorded);
}

// A damaged or foreign file is no snapshot at all: the text of the copy then comes back
// alone rather than with half its settings.
TEST(CopySnapshot, AnythingElseIsNoSnapshot)
{
    const QByteArray good = copySnapshotBytes(aRunningCopy());

    struct Case
    {
        const char *name;
        QByteArray bytes;
    };

    // Works on a copy, so each case differs from the good bytes in one place. If the searched text
    // did not occur, replace() would change nothing, the snapshot would be read and the case would
    // fail; the patterns therefore depend on JSON written without spaces.
    const auto replaced = [&good](const char *from, const char *to) {
        return QByteArray(good).replace(from, to);
    };
    // The last case adds only spaces, which JSON allows after a value, so its length alone is the
    // reason to refuse it.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"not JSON", QByteArray("{\\rtf1 nothing}")},
        {"an array", QByteArray("[1,2,3]")},
        {"cut short", good.left(good.size() / 2)},
        {"a field missing", replaced("\"minutes\":3,", "")},
        {"a field of another type", replaced("\"minutes\":3", "\"minutes\":\"3\"")},
        {"minutes out of range", replaced("\"minutes\":3", "\"minutes\":0")},
        {"a negative stopwatch time", replaced("\"elapsedMs\":125400", "\"elapsedMs\":-5")},
        {"a fractional count", replaced("\"typedKeystrokes\":412", "\"typedKeystrokes\":4.5")},
        {"a huge count", replaced("\"typedKeystrokes\":412", "\"typedKeystrokes\":1e300")},
        {"a minute of two fields", replaced("[180,175,1]", "[180,175]")},
        {"a minute that is no list", replaced("[180,175,1]", "7")},
        {"too large", good + QByteArray(kCopySnapshotMaxBytes, ' ')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(readCopySnapshot(c.bytes));
    }
}

TEST(CopySnapshot, LivesBesideItsRecoveryFile)
{
    // Only the extension changes; a number at the end of the name stays, so each recovery file has
    // its own snapshot.
    EXPECT_EQ(copySnapshotPath(QStringLiteral("/tmp/Kopirex/9A/KA/KA_masolas.rtf")),
              QStringLiteral("/tmp/Kopirex/9A/KA/KA_masolas.json"));
    EXPECT_EQ(copySnapshotPath(QStringLiteral("/tmp/Kopirex/9A/KA/KA_masolas_2.rtf")),
              QStringLiteral("/tmp/Kopirex/9A/KA/KA_masolas_2.json"));
}

} // namespace
} // namespace kx

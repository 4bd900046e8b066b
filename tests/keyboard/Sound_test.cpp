// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/Sound.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../support/QtPrinters.h"
#include "SoundTestSupport.h"

namespace kx {
namespace {

// Checks the rules behind the sound settings: how a SoundChoice becomes its stored line and is
// read back, how a pace becomes a beat interval and back, and which entries of a folder count as
// wave files. The tests don't depend on each other and need neither a player nor a dialog. Cases
// about files use real entries in a temporary folder, made empty by a small helper.
void touch(const QString &path)
{
    QFile file(path);
    // Opening for writing is enough to create the file. A failure ends this helper and marks the
    // test failed, but the calling test runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(SoundChoice, StoredTextIsLineThreeOfTheStudentState)
{
    struct Case
    {
        const char *name;
        SoundChoice choice;
        QString expected;
    };

    // An empty path stored as it is would leave an empty line, and that reads back as the system
    // beep; the embedded click's name is stored instead.
    const Case cases[] = {
        {"system beep", SoundChoice::systemBeep(), QStringLiteral("PC hangszóró")},
        {"embedded click", SoundChoice::embedded(), QStringLiteral("Alapértelmezett")},
        {"wave file by full path",
         SoundChoice::waveFile(QStringLiteral("/data/csengő.wav")),
         QStringLiteral("/data/csengő.wav")},
        {"wave file without a path is the embedded click",
         SoundChoice::waveFile(QString()),
         QStringLiteral("Alapértelmezett")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.choice.storedText(), c.expected);
    }
}

TEST(SoundChoice, ReadsLineThreeBackFallingBackToTheSystemBeep)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString existing = folder.filePath(QStringLiteral("kattanás.wav"));
    touch(existing);

    struct Case
    {
        const char *name;
        QString line;
        SoundChoice expected;
    };

    // A path counts just when it names an existing file, so a vanished file and a folder both end
    // at the system beep. The embedded name has to match in its exact case.
    const Case cases[] = {
        {"embedded", QStringLiteral("Alapértelmezett"), SoundChoice::embedded()},
        {"existing wave file", existing, SoundChoice::waveFile(existing)},
        {"vanished wave file",
         folder.filePath(QStringLiteral("nincs.wav")),
         SoundChoice::systemBeep()},
        {"a folder is no wave file", folder.path(), SoundChoice::systemBeep()},
        {"system beep", QStringLiteral("PC hangszóró"), SoundChoice::systemBeep()},
        {"empty or missing line", QString(), SoundChoice::systemBeep()},
        {"embedded name in another case",
         QStringLiteral("alapértelmezett"),
         SoundChoice::systemBeep()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SoundChoice::fromStoredText(c.line), c.expected);
    }
}

TEST(Pace, BeatIntervalIsSixtyThousandByPace)
{
    struct Case
    {
        int pace;
        int intervalMs;
    };

    // 60000 / 199 is 301.5 and gives 301, which shows that the fraction is cut, not rounded.
    const Case cases[] = {{200, 300}, {30, 2000}, {70, 857}, {60, 1000}, {199, 301}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pace);
        EXPECT_TRUE(isValidPace(c.pace));
        EXPECT_EQ(beatIntervalForPace(c.pace), c.intervalMs);
    }
    EXPECT_FALSE(isValidPace(29));
    EXPECT_FALSE(isValidPace(201));
    // Matters beyond the range check, since the pace is a divisor.
    EXPECT_FALSE(isValidPace(0));
    // The pace dialog starts from the interval; 857 ms reads back as 70.
    EXPECT_EQ(paceForBeatInterval(857), 70);
    EXPECT_EQ(paceForBeatInterval(DefaultBeatIntervalMs), 60);
}

TEST(WaveFileNames, ListsWaveFilesOfTheFolderByName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Each name tries one rule: Bumm.WAV a capital extension, wav a name without a dot, a.wav.txt
    // a .wav that isn't at the end.
    for (const char *name :
         {"csengo.wav", "Bumm.WAV", "alma.wav", "zene.mp3", "wav", "a.wav.txt"}) {
        touch(folder.filePath(QString::fromUtf8(name)));
    }
    // A folder is left out even if its name ends in .wav.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("mappa.wav")));

    // Sorted without regard to case; by character code Bumm.WAV would come before alma.wav.
    const QStringList expected = {
        QStringLiteral("alma.wav"), QStringLiteral("Bumm.WAV"), QStringLiteral("csengo.wav")};
    EXPECT_EQ(waveFileNames(folder.path()), expected);
    EXPECT_EQ(waveFileNames(folder.path() + QDir::separator()), expected);
}

TEST(WaveFileNames, MissingFolderGivesNone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_TRUE(waveFileNames(folder.filePath(QStringLiteral("nincs"))).isEmpty());
    // QDir takes an empty path as the current directory, whose files must not be listed here.
    EXPECT_TRUE(waveFileNames(QString()).isEmpty());
}

} // namespace
} // namespace kx

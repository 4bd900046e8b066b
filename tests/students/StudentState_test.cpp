// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/StudentState.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "QtApp.h"

namespace kx {
namespace {

using test::u;

// Checks how a student's settings are written to and read from the small state file in the
// student's folder. The fixture builds a data folder with one student folder and a wave file, and
// readWith puts chosen bytes in place before reading them. Reading yields usable settings in each
// case here: what the file lacks, or cannot supply, is filled with defaults built from the data
// folder. The found and error fields of the result tell a missing file from an unreadable one.
class StudentStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both paths end in a slash because later code and tests append names to them directly.
        // folder is built from data, so data comes first.
        data = dir.path() + u("/data/");
        folder = data + u("DOLGOZAT/9._a/TóthAnna/");
        QDir().mkpath(folder);
        wave = dir.path() + u("/kattan.wav");
        // Four bytes are enough, as the tests need a wave file that exists, not one that plays.
        test::writeAll(wave, "RIFF");
    }

    StudentStateRead readWith(const QByteArray &bytes)
    {
        // The file is replaced on each call, so no case sees the bytes of the one before.
        test::writeAll(studentStatePath(folder), bytes);
        return ReadStudentState(folder, data);
    }

    QTemporaryDir dir;
    QString data;
    QString folder;
    QString wave;
};

TEST_F(StudentStateTest, MissingFileGivesTheDataFolderDefaults)
{
    const StudentStateRead read = ReadStudentState(folder, data);
    EXPECT_FALSE(read.found);
    // A missing file is the normal state of a new student, hence no error text.
    EXPECT_FALSE(read.error);
    EXPECT_EQ(read.settings.etalonDialogFolder, data + u("ETALON"));
    EXPECT_EQ(read.settings.workDialogFolder, data + u("DOLGOZAT"));
    EXPECT_EQ(read.settings.etalonPath, data + u("ETALON/Névtelen"));
    EXPECT_EQ(read.settings.workPath, data + u("DOLGOZAT/Névtelen"));
    EXPECT_EQ(read.settings.sound, SoundChoice::systemBeep());
    EXPECT_TRUE(read.settings.showAll);
}

TEST_F(StudentStateTest, WrittenAsFourCodePage1250LinesAndReadBack)
{
    StudentSettings s;
    s.workPath = data + u("DOLGOZAT/9._a/TóthAnna/gépírás.rtf");
    // The letter ő exists in code page 1250 but not in Latin-1, so reading this path back
    // unchanged shows which of the two is used.
    s.etalonPath = data + u("ETALON/őszi szöveg.rtf");
    s.sound = SoundChoice::waveFile(wave);
    s.showAll = false;
    ASSERT_FALSE(WriteStudentState(folder, s));
    const QByteArray bytes = test::readAll(studentStatePath(folder));
    // The four lines are, in order, the work path, the etalon path, the sound and the show-all
    // word.
    EXPECT_EQ(bytes.count("\r\n"), 4);
    EXPECT_TRUE(bytes.contains("g\xE9p\xEDr\xE1s.rtf\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\nRejt\r\n"));

    const StudentStateRead read = ReadStudentState(folder, data);
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.settings.workPath, s.workPath);
    EXPECT_EQ(read.settings.etalonPath, s.etalonPath);
    // The dialog folders have no line of their own in the file; they are taken from the folder
    // part of the two paths.
    EXPECT_EQ(read.settings.workDialogFolder, data + u("DOLGOZAT/9._a/TóthAnna"));
    EXPECT_EQ(read.settings.etalonDialogFolder, data + u("ETALON"));
    EXPECT_EQ(read.settings.sound, SoundChoice::waveFile(wave));
    EXPECT_FALSE(read.settings.showAll);
}

TEST_F(StudentStateTest, SoundAndShowAllLines)
{
    // The words are matched after decoding as code page 1250, so the UTF-8 spelling is an unknown
    // word and ends as the beep, like a wave file that does not exist. Missing lines keep their
    // defaults, bare LF also ends a line, and lines after the fourth are ignored.
    const struct
    {
        const char *name;
        QByteArray bytes;
        SoundChoice sound;
        bool showAll;
    } cases[] = {
        {"UTF-8 is not the embedded sound",
         "/w\r\n/e\r\nAlapértelmezett\r\nMutat\r\n",
         SoundChoice::systemBeep(),
         true},
        {"embedded cp1250",
         "/w\r\n/e\r\nAlap\xE9rtelmezett\r\nMutat\r\n",
         SoundChoice::embedded(),
         true},
        {"beep", "/w\r\n/e\r\nPC hangsz\xF3r\xF3\r\nRejt\r\n", SoundChoice::systemBeep(), false},
        {"missing wave",
         "/w\r\n/e\r\n/nincs/ilyen.wav\r\nRejt\r\n",
         SoundChoice::systemBeep(),
         false},
        {"two lines", "/w\r\n/e\r\n", SoundChoice::systemBeep(), true},
        {"lf only, extra lines",
         "/w\n/e\nAlap\xE9rtelmezett\nRejt\nmore\nlines\n",
         SoundChoice::embedded(),
         false},
        {"empty", "", SoundChoice::systemBeep(), true},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const StudentStateRead read = readWith(c.bytes);
        EXPECT_FALSE(read.error);
        EXPECT_EQ(read.settings.sound, c.sound);
        EXPECT_EQ(read.settings.showAll, c.showAll);
    }
    // Two lines are enough for both paths to be used, although sound and show-all are absent.
    const StudentStateRead two = readWith("/w/x.rtf\r\n/e/y.rtf\r\n");
    EXPECT_EQ(two.settings.workPath, u("/w/x.rtf"));
    EXPECT_EQ(two.settings.etalonDialogFolder, u("/e"));
}

TEST_F(StudentStateTest, GarbageBytesGiveSettingsNotACrash)
{
    QByteArray garbage;
    for (int i = 0; i < 5000; ++i) {
        // 7919 is odd, so i * 7919 runs through all 256 byte values before repeating. The 5000
        // bytes hold each value at least 19 times, zero, CR and LF among them.
        garbage.append(static_cast<char>((i * 7919) % 256));
    }
    const StudentStateRead read = readWith(garbage);
    EXPECT_TRUE(read.found);
    EXPECT_FALSE(read.error);
    // A file far above what the state holds is not read: the defaults stand.
    const StudentStateRead huge = readWith(QByteArray(1 << 20, '\n'));
    // Had the 1,048,576 newlines been read, the first line would have given an empty work path
    // instead of this default.
    EXPECT_EQ(huge.settings.workPath, data + u("DOLGOZAT/Névtelen"));
    EXPECT_TRUE(huge.settings.showAll);
}

TEST_F(StudentStateTest, UnreadableFileIsReportedWithTheDefaults)
{
    ASSERT_TRUE(QDir(folder).mkdir(u("TANULO.DAT"))); // a folder cannot be read as a file
    const StudentStateRead read = ReadStudentState(folder, data);
    ASSERT_TRUE(read.error);
    EXPECT_EQ(*read.error, studentStatePath(folder) + u(" fájl nem hozzáférhető!"));
    EXPECT_EQ(read.settings.workPath, data + u("DOLGOZAT/Névtelen"));
    // Writing meets the same folder in the way and reports it with the same text as reading.
    const std::optional<QString> written = WriteStudentState(folder, read.settings);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, studentStatePath(folder) + u(" fájl nem hozzáférhető!"));
}

} // namespace
} // namespace kx

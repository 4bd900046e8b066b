// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every place that reads a file pupils can replace, against each thing a pupil can put there.
#include <functional>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../support/HostileFiles.h"
#include "app/editor/RichEditor.h"
#include "app/editor/WorkDocument.h"
#include "app/records/SeriesFiles.h"
#include "assignments/InternetAddresses.h"
#include "platform/SafeFile.h"
#include "students/ClassList.h"
#include "students/StudentState.h"

namespace kx {
namespace {

using test::Hostile;

// Runs the readers and one writer of files below the data folder against real files in a temporary
// folder. The fixture keeps two sibling paths, the data folder announced to the program and a
// folder standing for the teacher's files outside it. The first test takes a table of readers
// through one sound file and then through the hostile kinds, rebuilding both folders in between.
// The second plants something under the settings name, saves the addresses, reads them back and
// looks at what became of the teacher's file.
class SharedDataFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        data = m_dir.path() + QStringLiteral("/data/");
        // Only the path is set here. A case that needs the folder makes it, so its absence means
        // that nothing was planted outside.
        outside = m_dir.path() + QStringLiteral("/teacher");
        ASSERT_TRUE(QDir().mkpath(data));
        setSharedDataFolder(data);
    }

    // The setting outlives the fixture object, so it is emptied here; otherwise a later test in
    // the same process would inherit the path of a deleted temporary folder.
    void TearDown() override { setSharedDataFolder({}); }

    QTemporaryDir m_dir;
    QString data;
    QString outside;
};

// Each reader takes a sound file and refuses, without waiting, each hostile one: a FIFO, a
// link (to someone else's file or to /dev/zero), a file above its cap, a folder made a link.
TEST_F(SharedDataFolder, EveryReaderRefusesEveryHostileFile)
{
    const QString student = QStringLiteral("DOLGOZAT/9A/Kiss Eva/");

    const struct
    {
        const char *name;
        QString file; // below the data folder
        QByteArray sound;
        FileKind kind;
        // Must give true for the sound bytes and false for a refusal. The settings and student
        // state readers ignore the path and take a folder, so `file` has to be the very name they
        // look up in it.
        std::function<bool(const QString &path)> took; // whether the reader used the bytes
    } places[] = {
        {"Kopirex.ini, read when the Etalon menu opens",
         QStringLiteral("ETALON/Kopirex.ini"),
         "[internet]\nlist=http://example.org/lista.txt\n",
         FileKind::Settings,
         [this](const QString &) {
             return !readInternetAddresses(data + QStringLiteral("ETALON/")).list.isEmpty();
         }},
        {"student state",
         student + QStringLiteral("TANULO.DAT"),
         "1\r\n",
         FileKind::StudentState,
         [this, student](const QString &) {
             const StudentStateRead read = ReadStudentState(data + student, data);
             // A student file that is found but reported with an error counts as refused, not as
             // read.
             return read.found && !read.error;
         }},
        {"class list",
         QStringLiteral("LISTA/Nevsor.txt"),
         "-9A-\r\nKiss Eva, KE\r\n",
         FileKind::ClassList,
         [](const QString &path) {
             const ClassListFile list = readClassList(path);
             return list.readable && !list.lines.isEmpty();
         }},
        {"series results",
         student + QStringLiteral("SOR1.FSR"),
         "line\r\n",
         FileKind::SeriesResults,
         [](const QString &path) {
             return !readResultLines(path).empty();
         }},
        {"etalon or work document",
         QStringLiteral("ETALON/szoveg.txt"),
         "Az alma piros.\r\n",
         FileKind::Document,
         [](const QString &path) {
             RichEditor editor;
             return loadDocument(path, editor) && !editor.document()->isEmpty();
         }},
    };

    for (const auto &place : places) {
        SCOPED_TRACE(place.name);
        const QString path = data + place.file;
        QDir(data).removeRecursively();
        QDir(outside).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        test::writeBytesTo(path.toStdString(), place.sound.toStdString());
        // Shows that the reader works at all: one that refused everything would pass the whole
        // hostile loop below. A failure therefore ends the test.
        ASSERT_TRUE(place.took(path)) << "a sound file is read";
        for (const Hostile hostile : test::kEveryHostile) {
            SCOPED_TRACE(test::hostileName(hostile));
            // The round before may have left a link or a FIFO on this path, so both trees are
            // built anew before planting.
            QDir(data).removeRecursively();
            QDir(outside).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
            // The cap belongs to the kind of file being read, so the oversized file exceeds the
            // limit of this very reader. The result may be null, hence the test before stop().
            auto watchdog = test::plantHostile(hostile,
                                               path.toStdString(),
                                               place.sound.toStdString(),
                                               files::sizeCap(place.kind),
                                               outside.toStdString());
            EXPECT_FALSE(place.took(path));
            if (watchdog) {
                EXPECT_FALSE(watchdog->stop()) << "the reader waited on the FIFO";
            }
        }
    }
}

// Saving the internet addresses with Kopirex.ini linked to a file of the teacher's replaces the
// link and leaves the file alone; a save that wrote says so.
TEST_F(SharedDataFolder, SettingsAreNeverSavedThroughALink)
{
    const QString ini = data + QStringLiteral("Kopirex.ini");

    const struct
    {
        const char *name;
        std::function<void()> plant;
    } cases[] = {
        {"link to a teacher's file",
         [&] {
             QDir().mkpath(outside);
             test::writeBytesTo(QString(outside + QStringLiteral("/jegyek.txt")).toStdString(),
                                "jegyek");
             QFile::link(outside + QStringLiteral("/jegyek.txt"), ini);
         }},
        {"FIFO",
         [&] {
             ::mkfifo(QFile::encodeName(ini).constData(), 0600);
         }},
        {"earlier settings",
         [&] {
             // Has to stay the last case: the check after the loop reads the file as this round
             // left it and looks for this key.
             test::writeBytesTo(ini.toStdString(), "[other]\nkey=kept\n");
         }},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes a link itself, not the file it points to. The name must be free, since neither a
        // link nor a FIFO can be made over an existing entry.
        QFile::remove(ini);
        QDir(outside).removeRecursively();
        c.plant();
        InternetAddresses addresses;
        addresses.list = QStringLiteral("http://example.org/lista.txt");
        QString error;
        EXPECT_TRUE(writeInternetAddresses(data, addresses, &error)) << error.toStdString();
        EXPECT_FALSE(QFileInfo(ini).isSymLink());
        EXPECT_EQ(readInternetAddresses(data).list, addresses.list);
        // Only the link case makes this file, and the folder is removed before each round, so the
        // other cases skip the comparison.
        if (QFileInfo::exists(outside + QStringLiteral("/jegyek.txt"))) {
            QFile teacher(outside + QStringLiteral("/jegyek.txt"));
            ASSERT_TRUE(teacher.open(QIODevice::ReadOnly));
            EXPECT_EQ(teacher.readAll(), QByteArray("jegyek"));
        }
    }
    // The save put its list beside the foreign section instead of writing the file from nothing:
    // [other] with its key is still there.
    const FileRead kept = readDataFile(ini, FileKind::Settings);
    EXPECT_TRUE(kept.bytes.contains("key=kept")) << kept.bytes.toStdString();
}

} // namespace
} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SafeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kx {
namespace {

// Checks atomic writing, atomic copying and guarded reading against real files on disk, looking at
// contents, permissions and folder listings. Each test builds its own temporary folder, so no
// state passes between tests and their order does not matter. Fixtures are mostly made with
// writeFileAtomically, itself under test, and asserted so that a failed setup ends the test before
// later checks can mislead. Contents are then read back independently through readAll, except in
// the last test, where readDataFile is what is being checked.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A failed open and an empty file both give an empty array. Callers compare with non-empty
    // text, so either one fails their check.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SafeFile, ReplacesTheWholeFileAndLeavesNoTemporaryBehind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.dat"));
    // The first content is longer on purpose: overwriting in place without truncating would leave
    // "shorth longer first content" instead of "short".
    ASSERT_TRUE(writeFileAtomically(path, "a much longer first content"));
    ASSERT_TRUE(writeFileAtomically(path, "short"));
    EXPECT_EQ(readAll(path), QByteArray("short"));
    // Hidden is needed because entryList otherwise skips dot files, and a leftover temporary file
    // could be one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("a.dat")}));

    ASSERT_TRUE(writeFileAtomically(path, "secret", nullptr, true));
    // Qt may report the current user's access as User bits beside the Owner bits. Masking read and
    // write for User leaves an exact comparison with mode 0600, so any group, other or execute bit
    // fails.
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(SafeFile, FailureReportsAnErrorAndWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder "missing" is never created, so the write has nowhere to put its file.
    const QString path = dir.filePath(QStringLiteral("missing/a.dat"));
    QString error;
    EXPECT_FALSE(writeFileAtomically(path, "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(SafeFile, CopyReplacesTheTargetOrLeavesItWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString from = dir.filePath(QStringLiteral("from.rtf"));
    const QString to = dir.filePath(QStringLiteral("to.rtf"));
    ASSERT_TRUE(writeFileAtomically(from, "new"));
    ASSERT_TRUE(writeFileAtomically(to, "the old copy"));
    EXPECT_TRUE(copyFileAtomically(from, to));
    EXPECT_EQ(readAll(to), QByteArray("new"));

    // A source that cannot be read leaves the target as it was.
    QString error;
    // The target holds "new" from the copy above, so emptying it before opening the source would
    // show in the last check.
    EXPECT_FALSE(copyFileAtomically(dir.filePath(QStringLiteral("gone.rtf")), to, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(to), QByteArray("new"));
}

// A link in a shared folder must not aim a write at another file: the link is replaced by the
// file, and its target keeps its bytes and its mode.
TEST(SafeFile, WriteReplacesASymbolicLinkAndLeavesItsTargetAlone)
{
    const struct
    {
        const char *name;
        bool ownerOnly;
        bool dangling;
    } cases[] = {
        {"link to a file", false, false},
        {"owner-only write through a link", true, false},
        {"dangling link", false, true},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString target = dir.filePath(QStringLiteral("elsewhere/victim.txt"));
        // The folder exists even for the dangling link, so a write that followed the link could
        // create the target and be caught.
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("elsewhere"))));
        if (!c.dangling) {
            ASSERT_TRUE(writeFileAtomically(target, "the teacher's own file"));
            // The mode is set explicitly to 0644 so that the later ReadOther check does not depend
            // on the umask. An owner-only write that changed the mode through the link would clear
            // that bit.
            ASSERT_TRUE(QFile::setPermissions(target,
                                              QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ReadGroup
                                                  | QFileDevice::ReadOther));
        }
        const QString link = dir.filePath(QStringLiteral("KXPASSWD.DAT"));
        ASSERT_TRUE(QFile::link(target, link));

        ASSERT_TRUE(writeFileAtomically(link, "new", nullptr, c.ownerOnly));
        EXPECT_FALSE(QFileInfo(link).isSymLink());
        EXPECT_EQ(readAll(link), QByteArray("new"));
        if (c.dangling) {
            EXPECT_FALSE(QFileInfo::exists(target));
        } else {
            EXPECT_EQ(readAll(target), QByteArray("the teacher's own file"));
            EXPECT_TRUE(QFile::permissions(target) & QFileDevice::ReadOther);
        }
        EXPECT_EQ(bool(QFile::permissions(link) & QFileDevice::ReadOther), !c.ownerOnly);
        // System makes the listing include broken links and special files too. The target sits in
        // a subfolder, so it does not appear here.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList({QStringLiteral("KXPASSWD.DAT")}));
    }
}

// Only regular files are read, and nothing waits on a FIFO; a refusal names the file.
TEST(SafeFile, ReadsOnlyRegularFilesWithoutBlocking)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    const QString link = dir.filePath(QStringLiteral("link"));
    const QString huge = dir.filePath(QStringLiteral("TANULO.DAT"));
    ASSERT_TRUE(writeFileAtomically(file, "text"));
    // No process ever opens this FIFO for writing, so an ordinary blocking open for reading would
    // hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(file, link));
    ASSERT_TRUE(writeFileAtomically(huge, "x"));
    // This gives 65537 bytes, one more than the 64 KB cap, to test the boundary from above.
    ASSERT_TRUE(QFile(huge).resize(64 * 1024 + 1));

    const struct
    {
        const char *name;
        QString path;
        OpenResult result;
        const char16_t *message;
    } cases[] = {
        {"regular file", file, OpenResult::Ok, u""},
        {"link to a regular file outside the data folder", link, OpenResult::Ok, u""},
        {"FIFO", fifo, OpenResult::NotRegular, u"Nem közönséges fájl"},
        {"folder", dir.path(), OpenResult::NotRegular, u"Nem közönséges fájl"},
        {"device", QStringLiteral("/dev/zero"), OpenResult::NotRegular, u"Nem közönséges fájl"},
        {"above the cap", huge, OpenResult::TooLarge, u"A fájl túl nagy (legfeljebb 64 KB)"},
        {"missing", dir.filePath(QStringLiteral("gone")), OpenResult::Missing, u"nem található"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case is read as StudentState, so the same 64 KB cap applies whatever the file is
        // called.
        const FileRead read = readDataFile(c.path, FileKind::StudentState);
        EXPECT_EQ(read.status, c.result);
        // Only a fragment is matched because a refusal's message also carries the path, checked
        // separately below.
        EXPECT_TRUE(read.error.contains(QString::fromUtf16(c.message))) << read.error.toStdString();
        if (c.result == OpenResult::Ok) {
            EXPECT_EQ(read.bytes, QByteArray("text"));
        } else {
            EXPECT_TRUE(read.error.contains(QDir::toNativeSeparators(c.path)));
        }
    }
    // A copy from a FIFO fails instead of waiting for a writer.
    QString error;
    EXPECT_FALSE(copyFileAtomically(fifo, dir.filePath(QStringLiteral("copy")), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace kx

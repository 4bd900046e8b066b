// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SafeFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kx {
namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SafeFile, ReplacesTheWholeFileAndLeavesNoTemporaryBehind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.dat"));
    ASSERT_TRUE(writeFileAtomically(path, "a much longer first content"));
    ASSERT_TRUE(writeFileAtomically(path, "short"));
    EXPECT_EQ(readAll(path), QByteArray("short"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("a.dat")}));

    ASSERT_TRUE(writeFileAtomically(path, "secret", nullptr, true));
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(SafeFile, FailureReportsAnErrorAndWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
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
    EXPECT_FALSE(copyFileAtomically(dir.filePath(QStringLiteral("gone.rtf")), to, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(to), QByteArray("new"));
}

} // namespace
} // namespace kx

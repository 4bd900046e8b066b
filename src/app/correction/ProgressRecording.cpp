// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/correction/ProgressRecording.h"

#include <QDir>
#include <QFileInfo>

namespace kx {

// Picks the student folder for a correction's progress record, with an empty string meaning there
// is none. A stored work's folder is derived from its path, which must sit exactly two folders
// below DOLGOZAT: with data folder /d, /d/DOLGOZAT/9a/s1/w.txt gives /d/DOLGOZAT/9a/s1/.
QString studentFolderOfWork(const QString &dataFolder, const QString &workPath)
{
    if (dataFolder.isEmpty() || workPath.isEmpty()) {
        return {};
    }
    const QFileInfo work(workPath);
    const QDir student = work.absoluteDir();
    QDir classFolder = student;
    if (!classFolder.cdUp()) {
        return {};
    }
    QDir works = classFolder;
    if (!works.cdUp()) {
        return {};
    }
    const QString expected =
        QFileInfo(QDir(dataFolder).absoluteFilePath(QStringLiteral("DOLGOZAT")))
            .canonicalFilePath();
    // Canonical paths resolve links and dots, so different spellings of one folder still match. A
    // missing DOLGOZAT yields an empty path, which must not count as a match.
    if (expected.isEmpty() || works.canonicalPath() != expected || !student.exists()) {
        return {};
    }
    return student.canonicalPath() + QLatin1Char('/');
}

QString progressFolderFor(bool teacherMode,
                          bool storedWork,
                          const QString &studentFolder,
                          const QString &dataFolder,
                          const QString &workPath)
{
    // The path decides even in teacher mode; if it fails the check, studentFolder is not used
    // instead.
    if (storedWork) {
        return studentFolderOfWork(dataFolder, workPath);
    }
    return teacherMode ? QString() : studentFolder;
}

} // namespace kx

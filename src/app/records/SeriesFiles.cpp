// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/records/SeriesFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/SafeFile.h"
#include "records/ExerciseSeries.h"

namespace kx {

std::vector<std::string> readResultLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    return splitLines(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool copyResultsFile(const QString &from, const QString &to)
{
    const QDateTime modified = QFileInfo(from).lastModified();
    if (!copyFileAtomically(from, to)) {
        return false;
    }
    QFile copy(to);
    if (copy.open(QIODevice::ReadWrite)) {
        copy.setFileTime(modified, QFileDevice::FileModificationTime);
    }
    return true;
}

QString seriesRestoredMessage(const QString &restoredPath, const QString &studentFolder)
{
    return QStringLiteral("\r\n") + QFileInfo(restoredPath).fileName()
        + QStringLiteral(u" fájl helyreállítva az alábbi mappából:") + QStringLiteral("\r\n\r\n")
        + QDir::toNativeSeparators(studentFolder);
}

} // namespace kx

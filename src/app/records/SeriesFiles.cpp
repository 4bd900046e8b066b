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

// Reads series results files as lines, copies them, and words the message shown after one was
// restored. Both file operations use the SeriesResults kind.
std::vector<std::string> readResultLines(const QString &path)
{
    const FileRead read = readDataFile(path, FileKind::SeriesResults);
    if (!read.ok()) {
        // The reason is dropped here: a caller cannot tell a missing file from one that failed to
        // read.
        return {};
    }
    const QByteArray &bytes = read.bytes;
    return splitLines(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool copyResultsFile(const QString &from, const QString &to)
{
    return copyFileAtomically(from, to, nullptr, FileKind::SeriesResults, true);
}

QString seriesRestoredMessage(const QString &restoredPath, const QString &studentFolder)
{
    // Names the restored file without its path, but gives the student folder in full.
    return QStringLiteral("\r\n") + QFileInfo(restoredPath).fileName()
        + QStringLiteral(u" fájl helyreállítva az alábbi mappából:") + QStringLiteral("\r\n\r\n")
        + QDir::toNativeSeparators(studentFolder);
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SeriesFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "records/ExerciseSeries.h"

namespace kx {

// Reads a result file into lines, and words the message that names a restored file and the folder
// it came from. A file that cannot be opened gives an empty list, with no error reported to the
// caller.
std::vector<std::string> readResultLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    return splitLines(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString seriesRestoredMessage(const QString &restoredPath, const QString &studentFolder)
{
    return QStringLiteral("\r\n") + QFileInfo(restoredPath).fileName()
        + QStringLiteral(u" fájl helyreállítva az alábbi mappából:") + QStringLiteral("\r\n\r\n")
        + QDir::toNativeSeparators(studentFolder);
}

} // namespace kx

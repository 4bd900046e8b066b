// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/TextLines.h"
#include "platform/Cp1250Codec.h"
#include "platform/SafeFile.h"

namespace kx::textfile {

QStringList splitLines(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QStringList lines;
    for (const std::string &line : kx::splitLines(
             std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())))) {
        lines << QString::fromStdString(line);
    }
    return lines;
}

QByteArray joinLinesCrLf(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines) {
        out += toCp1250Bytes(line);
        out += "\r\n";
    }
    return out;
}

ReadResult readBounded(const QString &path, qint64 maxBytes)
{
    ReadResult result;
    QFile file;
    switch (openRegularFile(file, path)) {
    case OpenResult::Ok:
        break;
    case OpenResult::Missing:
        return result;
    case OpenResult::NotRegular:
    case OpenResult::Failed:
        result.status = ReadStatus::Unreadable;
        return result;
    }
    // Read one byte past the limit, so that a file growing while it is read is caught too.
    result.bytes = file.read(maxBytes + 1);
    if (result.bytes.size() > maxBytes) {
        result.bytes.clear();
        result.status = ReadStatus::TooLarge;
        return result;
    }
    result.status = file.error() == QFileDevice::NoError ? ReadStatus::Ok : ReadStatus::Unreadable;
    return result;
}

QString withSlash(const QString &folder)
{
    QString out = QDir::fromNativeSeparators(folder);
    if (!out.endsWith(QLatin1Char('/'))) {
        out.append(QLatin1Char('/'));
    }
    return out;
}

} // namespace kx::textfile

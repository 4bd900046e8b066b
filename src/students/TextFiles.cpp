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

// Goes through UTF-8 because the shared splitter works on std::string. `utf8` must stay a named
// local: the string_view only borrows its buffer while the splitter runs.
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

// The list {"a", "b"} gives "a\r\nb\r\n"; an empty list gives no bytes at all.
QByteArray joinLinesCrLf(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines) {
        out += toCp1250Bytes(line);
        out += "\r\n";
    }
    return out;
}

// `maxBytes` must not be negative: the cast to unsigned would turn -1 into an enormous limit.
ReadResult readBounded(const QString &path, qint64 maxBytes)
{
    ReadResult result;
    files::ReadResult read = files::readFile(QFile::encodeName(path).toStdString(),
                                             static_cast<std::uint64_t>(maxBytes));
    switch (read.status) {
    case files::Status::Ok:
        result.status = ReadStatus::Ok;
        result.bytes = QByteArray::fromStdString(read.bytes);
        break;
    // Nothing to set: `result` starts as Missing with no bytes.
    case files::Status::Missing:
        break;
    case files::Status::TooLarge:
        result.status = ReadStatus::TooLarge;
        break;
    // A file that is there but cannot be used is kept apart from a missing one, so callers can
    // tell the two cases.
    case files::Status::NotRegular:
    case files::Status::Link:
    case files::Status::Failed:
        result.status = ReadStatus::Unreadable;
        break;
    }
    return result;
}

// "a/b" becomes "a/b/", while "a/b/" stays as it is.
QString withSlash(const QString &folder)
{
    QString out = QDir::fromNativeSeparators(folder);
    if (!out.endsWith(QLatin1Char('/'))) {
        out.append(QLatin1Char('/'));
    }
    return out;
}

} // namespace kx::textfile

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Small text-file helpers for the class list and the student state: bounded reads and CR LF
// lines in code page 1250 (converted by platform/Cp1250Codec.h). Writes that never leave a
// torn file are platform/SafeFile.h.
namespace kx::textfile {

// Lines split at LF with one CR before it dropped; a final line end gives no extra line.
QStringList splitLines(const QString &text);
// Every line followed by CR LF.
QByteArray joinLinesCrLf(const QStringList &lines);

enum class ReadStatus {
    Ok,
    Missing,
    Unreadable,
    TooLarge
};

struct ReadResult
{
    ReadStatus status = ReadStatus::Missing;
    QByteArray bytes;
};

// Reads a whole file of at most `maxBytes`; a bigger one is refused, so a damaged or hostile
// file cannot take the memory.
ReadResult readBounded(const QString &path, qint64 maxBytes);

// `folder` with one trailing "/" (native separators are converted).
QString withSlash(const QString &folder);

} // namespace kx::textfile

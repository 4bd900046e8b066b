// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QString>
#include <QVariantMap>

#include "platform/SafeFile.h"

namespace kx {

// Settings in Qt's INI format ("group/key" names), read through the one reader and saved
// through the one writer: a link, a FIFO or a huge file in the data folder is neither followed
// nor read. QSettings itself would open the file by name and save through QSaveFile, which
// writes through a link.
struct IniRead
{
    OpenResult status = OpenResult::Failed;
    QVariantMap values; // every key of the file
    QString error;
};

IniRead readIniFile(const QString &path);

// Every key of settings text in Qt's INI format; any bytes give a map.
QVariantMap iniValues(const QByteArray &bytes);

// Sets `values` in the file at `path`, keeping its other keys. A link, FIFO or device at
// `path` is replaced; false with `error` when the file cannot be read or written.
bool writeIniValues(const QString &path, const QVariantMap &values, QString *error = nullptr);

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/IniFile.h"

#include <memory>

#include <QDir>
#include <QSettings>
#include <QTemporaryFile>

namespace kx {

namespace {

// A private copy that QSettings can parse and write; it lives in the user's own temporary
// folder, never in the data folder.
std::unique_ptr<QTemporaryFile> privateCopy(const QByteArray &bytes, QString *error)
{
    auto copy = std::make_unique<QTemporaryFile>(QDir::tempPath()
                                                 + QStringLiteral("/kopirex-ini-XXXXXX.ini"));
    if (!copy->open() || copy->write(bytes) != bytes.size() || !copy->flush()) {
        if (error != nullptr) {
            *error = copy->errorString();
        }
        return nullptr;
    }
    copy->close();
    return copy;
}

QVariantMap allValues(QSettings &settings)
{
    QVariantMap values;
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys) {
        values.insert(key, settings.value(key));
    }
    return values;
}

} // namespace

IniRead readIniFile(const QString &path)
{
    IniRead result;
    const FileRead read = readDataFile(path, FileKind::Settings);
    result.status = read.status;
    result.error = read.error;
    if (!read.ok()) {
        return result;
    }
    result.values = iniValues(read.bytes);
    return result;
}

QVariantMap iniValues(const QByteArray &bytes)
{
    const std::unique_ptr<QTemporaryFile> copy = privateCopy(bytes, nullptr);
    if (!copy) {
        return {};
    }
    QSettings settings(copy->fileName(), QSettings::IniFormat);
    return allValues(settings);
}

bool writeIniValues(const QString &path, const QVariantMap &values, QString *error)
{
    const FileRead read = readDataFile(path, FileKind::Settings);
    // A link or a FIFO holds no settings of ours: it is replaced. A file that cannot be read
    // is kept, so that no setting in it is lost.
    if (read.status == OpenResult::TooLarge || read.status == OpenResult::Failed) {
        if (error != nullptr) {
            *error = read.error;
        }
        return false;
    }
    const std::unique_ptr<QTemporaryFile> copy = privateCopy(read.bytes, error);
    if (!copy) {
        return false;
    }
    {
        QSettings settings(copy->fileName(), QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            settings.setValue(it.key(), it.value());
        }
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            if (error != nullptr) {
                *error = QStringLiteral(u"a beállítások nem alakíthatók szöveggé");
            }
            return false;
        }
    }
    const FileRead written = readDataFile(copy->fileName(), FileKind::Settings);
    if (!written.ok()) {
        if (error != nullptr) {
            *error = written.error;
        }
        return false;
    }
    return writeFileAtomically(path, written.bytes, error);
}

} // namespace kx

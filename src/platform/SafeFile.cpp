// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SafeFile.h"

#include <QFile>
#include <QSaveFile>

namespace kx {

bool writeFileAtomically(const QString &path,
                         const QByteArray &bytes,
                         QString *error,
                         bool ownerOnly)
{
    QSaveFile file(path);
    // The temporary file lives in the same folder, so the final rename cannot cross devices.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error != nullptr) {
            *error = file.errorString();
        }
        return false;
    }
    if (ownerOnly) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // commit() syncs the temporary file before renaming it over the target.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error != nullptr) {
            *error = file.errorString();
        }
        file.cancelWriting();
        return false;
    }
    return true;
}

bool copyFileAtomically(const QString &from, const QString &to, QString *error)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        if (error) {
            *error = source.errorString();
        }
        return false;
    }
    return writeFileAtomically(to, source.readAll(), error);
}

} // namespace kx

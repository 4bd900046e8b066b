// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class QFile;

namespace kx {

// Writes `bytes` to a temporary file beside `path`, syncs it and renames it over `path`, so a
// crash or a full disk leaves the old file or the new one. `ownerOnly` gives mode 0600.
// A symbolic link at `path` is replaced by the file: nothing is ever written through a link,
// so a link planted in a shared folder cannot aim the write at another file.
// Returns false with `error` set when anything fails; the old file then stays as it was.
bool writeFileAtomically(const QString &path,
                         const QByteArray &bytes,
                         QString *error = nullptr,
                         bool ownerOnly = false);

// Copies `from` over `to` the same safe way; false (with `error`) when `from` cannot be read
// or `to` cannot be written, and the old `to` then stays whole.
bool copyFileAtomically(const QString &from, const QString &to, QString *error = nullptr);

enum class OpenResult {
    Ok,
    Missing,
    NotRegular, // a folder, FIFO, socket or device
    Failed
};

// Opens `path` for reading only when it is a regular file (a link to one is fine), and never
// blocks: a FIFO in a shared folder would hang an ordinary open until someone writes to it.
// `file` is left open on Ok; `error` says why otherwise.
OpenResult openRegularFile(QFile &file, const QString &path, QString *error = nullptr);

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/files/SharedFiles.h"

namespace kx {

using FileKind = files::Kind;

// Makes `dataFolder` the shared folder below which no link is followed (platform/files).
void setSharedDataFolder(const QString &dataFolder);

// Writes `bytes` to a temporary file created in the folder of `path` without following a link,
// syncs it and renames it over `path`, so a kill or a full disk leaves the old file or the
// new one. `ownerOnly` gives mode 0600. A link, FIFO or device at `path` is replaced, never
// written through. Returns false with `error` (the reason) set when anything fails; the old
// file then stays as it was.
bool writeFileAtomically(const QString &path,
                         const QByteArray &bytes,
                         QString *error = nullptr,
                         bool ownerOnly = false);

// Adds `bytes` to the end of `path` the same way; the old content is read as `kind` is read.
bool appendFileAtomically(const QString &path,
                          const QByteArray &bytes,
                          FileKind kind,
                          QString *error = nullptr);

// Copies `from` (read as `kind`) over `to` the same safe way; false (with `error`) when `from`
// cannot be read or `to` cannot be written, and the old `to` then stays whole. With `keepTime`
// the copy keeps the modification time of `from`.
bool copyFileAtomically(const QString &from,
                        const QString &to,
                        QString *error = nullptr,
                        FileKind kind = FileKind::Document,
                        bool keepTime = false);

enum class OpenResult {
    Ok,
    Missing,
    NotRegular, // a folder, FIFO, socket, device, or a link below the data folder
    TooLarge, // above the cap of the file's kind
    Failed
};

struct FileRead
{
    OpenResult status = OpenResult::Failed;
    QByteArray bytes;
    QString error; // a Hungarian sentence naming the file, for a message box

    bool ok() const { return status == OpenResult::Ok; }
};

// Reads a whole file of `kind` through the one reader: no link below the data folder, no
// blocking open, a regular file only, at most the cap of its kind.
FileRead readDataFile(const QString &path, FileKind kind);

// The first `count` bytes of a file the reader accepts (fewer when it is shorter), whatever
// its size; with 0, whether the file could be read at all.
FileRead readDataFileStart(const QString &path, qsizetype count);

// The sentence readDataFile gives for `status` at `path`.
QString readFailureText(const QString &path, OpenResult status, FileKind kind, int error = 0);

// Whether `name` is a temporary file the writer made for the target named `targetName`.
bool isTemporaryFileOf(const QString &targetName, const QString &name);

} // namespace kx

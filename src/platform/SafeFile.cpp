// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace kx {

namespace {

void setError(QString *error, const QString &text)
{
    if (error != nullptr) {
        *error = text;
    }
}

// QSaveFile resolves a link and writes its target; here the link itself is renamed over.
bool replaceLink(const QString &path, const QByteArray &bytes, QString *error, bool ownerOnly)
{
    QTemporaryFile temp(path + QStringLiteral(".XXXXXX"));
    if (!temp.open()) {
        setError(error, temp.errorString());
        return false;
    }
    const QFileDevice::Permissions mode = ownerOnly
        ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
            | QFileDevice::ReadOther;
    if (temp.write(bytes) != bytes.size() || !temp.flush() || ::fsync(temp.handle()) != 0
        || !temp.setPermissions(mode)) {
        setError(error, temp.errorString());
        return false;
    }
    if (std::rename(QFile::encodeName(temp.fileName()).constData(),
                    QFile::encodeName(path).constData())
        != 0) {
        setError(error, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    temp.setAutoRemove(false);
    return true;
}

} // namespace

bool writeFileAtomically(const QString &path,
                         const QByteArray &bytes,
                         QString *error,
                         bool ownerOnly)
{
    if (QFileInfo(path).isSymLink()) {
        return replaceLink(path, bytes, error, ownerOnly);
    }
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
    QFile source;
    if (openRegularFile(source, from, error) != OpenResult::Ok) {
        return false;
    }
    return writeFileAtomically(to, source.readAll(), error);
}

OpenResult openRegularFile(QFile &file, const QString &path, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        setError(error, QString::fromLocal8Bit(std::strerror(code)));
        return code == ENOENT || code == ENOTDIR ? OpenResult::Missing : OpenResult::Failed;
    }
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        setError(error, QStringLiteral(u"nem közönséges fájl"));
        return OpenResult::NotRegular;
    }
    // Reads of a regular file never block; the flag goes only so nothing sees EAGAIN.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        setError(error, file.errorString());
        return OpenResult::Failed;
    }
    return OpenResult::Ok;
}

} // namespace kx

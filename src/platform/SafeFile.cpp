// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SafeFile.h"

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>

namespace kx {

namespace {

// Puts a Qt face on the byte-level file functions in kx::files: paths are encoded to the
// platform's file name bytes, contents pass as raw bytes, and results come back as Qt types with
// Hungarian error texts. Writes and copies end in a bool, with writeFailed wording the reason.
// Reads end in a FileRead, whose status comes from openResultOf and whose error from
// readFailureText.
std::string encoded(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

QString errnoText(int error)
{
    return QString::fromStdString(files::errorText(error));
}

// Link joins NotRegular because readers are told about both in one sentence. The switch has no
// default, so a compiler that checks enum switches can point out a newly added status; until it is
// handled, such a status reads as Failed.
OpenResult openResultOf(files::Status status)
{
    switch (status) {
    case files::Status::Ok:
        return OpenResult::Ok;
    case files::Status::Missing:
        return OpenResult::Missing;
    case files::Status::NotRegular:
    case files::Status::Link:
        return OpenResult::NotRegular;
    case files::Status::TooLarge:
        return OpenResult::TooLarge;
    case files::Status::Failed:
        break;
    }
    return OpenResult::Failed;
}

// Integer division rounds down: 1536 KiB gives "1 MB", 512 KiB gives "512 KB", and a cap under
// 1024 bytes would show as "0 KB".
QString capText(std::uint64_t cap)
{
    constexpr std::uint64_t kib = 1024;
    if (cap >= kib * kib) {
        return QString::number(cap / (kib * kib)) + QStringLiteral(" MB");
    }
    return QString::number(cap / kib) + QStringLiteral(" KB");
}

// The result is false in every case, so callers can return `ok() || writeFailed(...)`; the short
// circuit leaves `error` untouched on success.
bool writeFailed(const files::WriteResult &written, QString *error)
{
    if (error != nullptr) {
        switch (written.status) {
        case files::Status::Link:
            *error = QStringLiteral(u"a mappa útvonalán hivatkozás (link) van");
            break;
        case files::Status::NotRegular:
            *error = QStringLiteral(u"a cél nem közönséges fájl");
            break;
        case files::Status::TooLarge:
            *error = QStringLiteral(u"a fájl túl nagy lenne");
            break;
        // Other statuses are explained by the system's error number, the only detail left to show.
        default:
            *error = errnoText(written.error);
            break;
        }
    }
    return false;
}

} // namespace

void setSharedDataFolder(const QString &dataFolder)
{
    // Separators are normalised to '/' before encoding, so a folder given in native Windows form
    // is stored with forward slashes.
    files::setSharedFolder(encoded(QDir::fromNativeSeparators(dataFolder)));
}

bool writeFileAtomically(const QString &path,
                         const QByteArray &bytes,
                         QString *error,
                         bool ownerOnly)
{
    files::WriteOptions options;
    options.ownerOnly = ownerOnly;
    const files::WriteResult written = files::writeFile(
        encoded(path),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
        options);
    return written.ok() || writeFailed(written, error);
}

bool appendFileAtomically(const QString &path,
                          const QByteArray &bytes,
                          FileKind kind,
                          QString *error)
{
    const files::WriteResult written = files::appendFile(
        encoded(path),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
        kind);
    return written.ok() || writeFailed(written, error);
}

bool copyFileAtomically(
    const QString &from, const QString &to, QString *error, FileKind kind, bool keepTime)
{
    const files::WriteResult copied = files::copyFile(encoded(from), encoded(to), kind, keepTime);
    return copied.ok() || writeFailed(copied, error);
}

FileRead readDataFile(const QString &path, FileKind kind)
{
    files::ReadResult read = files::readFile(encoded(path), kind);
    FileRead result;
    result.status = openResultOf(read.status);
    // Exactly one of `bytes` and `error` is filled: a failed read leaves the bytes empty, even if
    // the reader returned some.
    if (result.ok()) {
        result.bytes = QByteArray::fromStdString(read.bytes);
    } else {
        result.error = readFailureText(path, result.status, kind, read.error);
    }
    return result;
}

FileRead readDataFileStart(const QString &path, qsizetype count)
{
    files::ReadResult read = files::readStart(encoded(path), static_cast<std::size_t>(count));
    FileRead result;
    result.status = openResultOf(read.status);
    if (result.ok()) {
        result.bytes = QByteArray::fromStdString(read.bytes);
    } else {
        // This call has no kind of its own; Document is passed only to fill the parameter, which
        // matters solely for the cap named in the TooLarge sentence.
        result.error = readFailureText(path, result.status, FileKind::Document, read.error);
    }
    return result;
}

// `error` is used only for Failed; the other statuses explain themselves, and Ok gives an empty
// text.
QString readFailureText(const QString &path, OpenResult status, FileKind kind, int error)
{
    const QString name = QDir::toNativeSeparators(path);
    switch (status) {
    case OpenResult::Ok:
        return {};
    case OpenResult::Missing:
        return QStringLiteral(u"A fájl nem található: ") + name;
    case OpenResult::NotRegular:
        return QStringLiteral(u"Nem közönséges fájl (mappa, csővezeték, eszköz vagy hivatkozás), "
                              u"nem olvasható be: ")
            + name;
    case OpenResult::TooLarge:
        return QStringLiteral(u"A fájl túl nagy (legfeljebb ") + capText(files::sizeCap(kind))
            + QStringLiteral(u"), nem olvasható be: ") + name;
    case OpenResult::Failed:
        break;
    }
    // Zero means no error number is known, so the bracketed reason is dropped rather than
    // describing error 0.
    return QStringLiteral(u"A fájl nem olvasható: ") + name
        + (error != 0 ? QStringLiteral(" (") + errnoText(error) + QLatin1Char(')') : QString());
}

bool isTemporaryFileOf(const QString &targetName, const QString &name)
{
    return files::isTemporaryFileOf(encoded(targetName), encoded(name));
}

} // namespace kx

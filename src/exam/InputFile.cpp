// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/InputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <utility>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "core/TextFile.h"
#include "platform/files/SharedFiles.h"
#include "platform/OfficeSession.h"
#include "platform/rtf/RtfReader.h"

namespace kx {
namespace {

// Far above any text a student types in one lesson (the tables hold 540 lines).
constexpr std::size_t kMaxFileBytes = 4u * 1024u * 1024u;

// An RTF document (not named as a text file, beginning "{\rtf"), as the program's own
// test of document kinds decides.
bool isRtfDocument(const std::string &path, const std::string &bytes)
{
    const std::filesystem::path extension = std::filesystem::path(path).extension();
    return extension != ".txt" && extension != ".TXT" && bytes.size() > 10
        && kx::rtf::looksLikeRtf(bytes);
}

// The paragraphs of an RTF document separated by CR LF; a line break inside a paragraph
// ends a line as well.
std::string documentText(const kx::rtf::ReadResult &read)
{
    std::string text = read.document.plainText();
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\v') {
            out += "\r\n";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// A word-processor document by its name, or by the signature of a zipped (.docx, .odt) or
// compound (.doc) file.
bool isOfficeDocument(const std::string &path, const std::string &bytes)
{
    return kx::isWordProcessorName(QString::fromLocal8Bit(path))
        || kx::hasWordProcessorSignature(bytes);
}

// The document as RTF, converted by LibreOffice; one LibreOffice serves both files of a run.
std::string officeRtf(const std::string &path, const std::string &name, std::string &error)
{
    static std::unique_ptr<QTemporaryDir> folder;
    static std::unique_ptr<kx::OfficeSession> session;
    if (!kx::OfficeSession::available()) {
        error = name
            + " szövegszerkesztő-dokumentum; olvasásához LibreOffice (soffice) és annak Python "
              "UNO hídja (python3-uno) kell";
        return {};
    }
    if (!session) {
        folder = std::make_unique<QTemporaryDir>();
        session = std::make_unique<kx::OfficeSession>(folder->filePath(QStringLiteral("profile")));
    }
    kx::OfficeRequest request;
    request.source = QString::fromLocal8Bit(path);
    request.targetRtf = folder->filePath(QStringLiteral("converted.rtf"));
    QFile::remove(request.targetRtf);
    QString why;
    if (!session->convert(request, &why)) {
        error = "a LibreOffice nem tudja átalakítani: " + name + ": " + why.toStdString();
        return {};
    }
    QFile file(request.targetRtf);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "a LibreOffice nem tudja átalakítani: " + name;
        return {};
    }
    return file.readAll().toStdString();
}

} // namespace

InputFile readInputFile(const std::string &path, const char *role)
{
    InputFile result;
    const std::string name = std::string(role) + " fájl ('" + path + "')";
    // Checked on the open descriptor, never by name first: a FIFO swapped in between would
    // hold the open.
    files::ReadResult file = files::readFile(path, kMaxFileBytes);
    switch (file.status) {
    case files::Status::Ok:
        break;
    case files::Status::NotRegular:
    case files::Status::Link:
        result.error = name + ": nem közönséges fájl";
        return result;
    case files::Status::TooLarge:
        result.error = name + ": nagyobb 4 MB-nál; elutasítva";
        return result;
    case files::Status::Missing:
    case files::Status::Failed:
        result.error = "nem nyitható meg: " + name + ": " + kx::files::errorText(file.error);
        return result;
    }
    std::string bytes = std::move(file.bytes);
    if (!isRtfDocument(path, bytes) && isOfficeDocument(path, bytes)) {
        bytes = officeRtf(path, name, result.error);
        if (!result.error.empty()) {
            return result;
        }
        bytes = documentText(kx::rtf::readRtf(bytes));
    } else if (isRtfDocument(path, bytes)) {
        const kx::rtf::ReadResult read = kx::rtf::readRtf(bytes);
        if (read.cutOff) {
            result.error = name + ": sérült, az RTF dokumentum a vége előtt megszakad";
            return result;
        }
        bytes = documentText(read);
    } else if (!bytes.empty() && !looksBinary(bytes)) {
        TextFileText decoded = decodeTextFile(bytes);
        if (decoded.unheldCount > 0) {
            result.error = name + ": " + std::to_string(decoded.unheldCount)
                + " olyan karaktert tartalmaz, amelyet az 1250-es kódlap nem ismer; az első: "
                + describeCodePoint(decoded.firstUnheld) + ", a(z) "
                + std::to_string(decoded.firstUnheldLine) + ". sorban; elutasítva";
            return result;
        }
        bytes = std::move(decoded.text);
    }
    if (bytes.empty()) {
        result.error = name + ": üres";
        return result;
    }
    if (looksBinary(bytes)) {
        result.error = name + ": nem szövegfájl (bináris tartalom)";
        return result;
    }
    result.text = std::move(bytes);
    return result;
}

} // namespace kx

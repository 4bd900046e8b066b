// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assignments/LibreOfficeConverter.h"

#include <cmath>

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include "assignments/HeaderGroup.h"
#include "assignments/WorkFileNames.h"
#include "platform/BusyCursor.h"
#include "platform/OfficeSession.h"
#include "platform/SafeFile.h"

namespace kx {
namespace {

// Converts documents to RTF through one LibreOffice session and keeps what each conversion
// learned. Both public conversions go through run, which clears the last result and error first,
// so lastDocument and lastError speak of the latest call only. convertFor also leaves the plain
// text and a copy with its page header opened beside the RTF. The session is created at first use
// and shared by the calls that follow.
constexpr double kTypewriterPoints = 12.0;

} // namespace

QStringList pageHeaderLines(const QString &headerText)
{
    if (headerText.isEmpty()) {
        return {};
    }
    // Every paragraph of the header ends with a paragraph mark, the last one too.
    const QString text = headerText + QLatin1Char('\n');
    QStringList lines;
    QString line;
    bool anyText = false;
    for (const QChar c : text) {
        // Every character below 32 ends a line, a tab too. "A\n\nB" gets its closing mark and
        // gives "A", "" and "B"; a header of "\n" makes two empty lines, and the result is then an
        // empty list.
        if (c.unicode() >= 32) {
            line += c;
            anyText = true;
        } else {
            lines << line;
            line.clear();
        }
    }
    return anyText ? lines : QStringList();
}

bool isTypewriterFont(const QString &fontName, double pointSize)
{
    const bool face = fontName.contains(QStringLiteral("Courier New"))
        || fontName == QStringLiteral("Liberation Mono");
    return face && std::abs(pointSize - kTypewriterPoints) < 0.01;
}

LibreOfficeConverter::LibreOfficeConverter(QString tempFolder)
    : m_tempFolder(std::move(tempFolder))
{
}

// Defined here because the header only declares OfficeSession, and unique_ptr needs the whole type
// to delete it.
LibreOfficeConverter::~LibreOfficeConverter() = default;

OfficeSession &LibreOfficeConverter::session()
{
    if (!m_session) {
        m_session = std::make_unique<OfficeSession>(
            officeProfileFolder(m_tempFolder, QStringLiteral("lo-convert-profile")));
    }
    return *m_session;
}

void LibreOfficeConverter::prepare()
{
    session().warmUp();
}

bool LibreOfficeConverter::convert(const QString &source, const QString &targetRtf)
{
    return run(source, targetRtf, QString(), false);
}

bool LibreOfficeConverter::convertFor(const QString &source,
                                      const QString &targetRtf,
                                      ConversionPurpose purpose)
{
    const QString textPath = QFileInfo(targetRtf).dir().filePath(QStringLiteral("tmp.txt"));
    // Only a work asks for laid-out lines; an etalon gets one line per paragraph.
    if (!run(source, targetRtf, textPath, purpose == ConversionPurpose::Work)) {
        return false;
    }
    // The header-opened form, which a work in typewriter layout is loaded from.
    const FileRead read = readDataFile(targetRtf, FileKind::Document);
    // The RTF itself was made, so failing to read it back only skips the opened copy and the
    // conversion still counts as successful.
    if (!read.ok()) {
        return true;
    }
    const QByteArray &rtf = read.bytes;
    const HeaderGroupOpening opened =
        openHeaderGroup(std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size())));
    // Written even when no header was found, then as a plain copy of the RTF, so a reader of this
    // path need not know which case it was.
    writeFileAtomically(headerOpenedPath(targetRtf), QByteArray::fromStdString(opened.rtf));
    return true;
}

bool LibreOfficeConverter::run(const QString &source,
                               const QString &targetRtf,
                               const QString &textPath,
                               bool layout)
{
    // Cleared before the first return, so a failed call never shows the facts of an earlier
    // document. Empty paths fail with an empty error.
    m_last = {};
    m_error.clear();
    if (source.isEmpty() || targetRtf.isEmpty()) {
        return false;
    }
    if (!OfficeSession::available()) {
        // soffice alone is not enough: the program talks to it through Python's UNO bridge.
        m_error = sofficeProgram().isEmpty()
            ? wordProcessorMissing()
            : QStringLiteral(u"A LibreOffice mellé a python3-uno csomag is szükséges.");
        return false;
    }
    // An older text must go first: at the end, the file's mere existence is taken as proof that
    // this conversion wrote it.
    if (!textPath.isEmpty()) {
        QFile::remove(textPath);
    }
    const BusyCursor busy(Qt::WaitCursor);
    OfficeRequest request;
    request.source = source;
    request.targetRtf = targetRtf;
    request.textPath = textPath;
    request.laidOutLines = layout;
    const std::optional<OfficeAnswer> answer = session().convert(request, &m_error);
    // An answer alone is not enough, the RTF must also be there as a file. Until this point m_last
    // stays in its cleared state.
    if (!answer || !QFileInfo(targetRtf).isFile()) {
        return false;
    }
    m_last.version = answer->version;
    // No LibreOffice version counts as the old word processor whose layout could not be
    // taken over.
    m_last.notWord97 = true;
    m_last.marginsPoints = answer->marginsPoints;
    m_last.typewriterLayout = isTypewriterFont(answer->fontName, answer->fontSize);
    m_last.headerLines = pageHeaderLines(answer->header);
    m_last.plainTextWritten = !textPath.isEmpty() && QFileInfo(textPath).isFile();
    return true;
}

} // namespace kx

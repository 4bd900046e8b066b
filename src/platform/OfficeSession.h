// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include <QByteArray>
#include <QString>

class QProcess;

namespace kx {

// What one conversion asks of the office suite.
struct OfficeRequest
{
    QString source;
    // Written as RTF, or as a Word (.doc, .docx) or OpenDocument (.odt) document when its
    // extension says so.
    QString targetRtf;
    QString textPath; // empty: no plain-text form
    // The plain-text form holds one line per line of the document's own layout, not one per
    // paragraph.
    bool laidOutLines = false;
};

// What the office suite tells of a converted document.
struct OfficeAnswer
{
    QString version; // the suite's own version string
    int marginsPoints = 0; // left plus right page margin, rounded
    QString header; // the first page style's header text, paragraphs ended by "\n"
    QString fontName; // of the text's last character
    double fontSize = 0;
};

// A headless LibreOffice kept running for the conversions of one run of the program. A small
// helper script shipped with the program starts it with a private profile and drives it over
// UNO; this side talks to the helper over its standard input and output, one JSON object a
// line. LibreOffice starts at the first request (or at `warmUp`), stays until the session
// ends, and is stopped after a bounded time when it hangs; the next request starts a fresh one.
class OfficeSession
{
public:
    // `profileFolder`: the private profile; created at the first start.
    explicit OfficeSession(QString profileFolder);
    ~OfficeSession();
    OfficeSession(const OfficeSession &) = delete;
    OfficeSession &operator=(const OfficeSession &) = delete;

    // soffice and the helper (with its Python UNO bridge) can be found.
    static bool available();

    // Starts LibreOffice without waiting for it, so that a conversion asked for soon after
    // finds it ready.
    void warmUp();
    // Converts; nothing (and `error`) when the document cannot be converted or LibreOffice
    // fails or takes longer than the request time-out.
    std::optional<OfficeAnswer> convert(const OfficeRequest &request, QString *error = nullptr);
    // Ends LibreOffice now.
    void stop();

    void setTimeouts(int startMs, int requestMs);
    // The helper's process id while it runs (0 otherwise); LibreOffice runs in its process
    // group.
    qint64 processId() const;

private:
    bool ensureStarted(QString *error);
    std::optional<QByteArray> readAnswer(int timeoutMs);
    void kill();

    QString m_profileFolder;
    QProcess *m_process = nullptr;
    qint64 m_groupId = 0;
    bool m_ready = false;
    int m_startTimeoutMs = 30000;
    int m_requestTimeoutMs = 20000;
};

// The helper script: next to the program, in KOPIREX_MODULE_DIR or where the program's
// modules are installed; empty when missing.
QString officeHelperPath();
// A Python interpreter that has LibreOffice's UNO bridge; empty when none.
QString officePython();
// The soffice program on PATH; empty when missing.
QString sofficeProgram();
// A private LibreOffice profile folder under the temporary folder: a profile of the user's
// own, in use or damaged, can then neither stop nor be disturbed by the program's LibreOffice.
QString officeProfileFolder(const QString &tempFolder, const QString &name);
// Documents only the office suite can read (binary word-processor formats), by their name.
bool isWordProcessorName(const QString &path);
// The first bytes of a Word 97 (compound) or zipped (Office Open XML, OpenDocument) document.
bool hasWordProcessorSignature(std::string_view head);
// Either of the two; the file's first bytes are read for the signature.
bool isWordProcessorDocument(const QString &path);

} // namespace kx

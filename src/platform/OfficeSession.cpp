// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/OfficeSession.h"

#include <csignal>

#include <sys/types.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

#include "platform/ModuleLoader.h"
#include "platform/SafeFile.h"

namespace kx {
namespace {

// Finds the programs a conversion needs, recognises word-processor documents, and runs conversions
// through one long-lived helper process. A conversion makes sure the helper is started, waits once
// for its ready line, then writes one JSON line and reads one back. The process pointer, group id
// and ready flag describe the current helper and are reset together by the kill step, which
// follows a failed start or a missing answer, so that the next request begins with a new helper.
const QString kHelperName = QStringLiteral("kopirex-office.py");
// The helper's answers are short; a longer line is not one of them.
constexpr qint64 kMaxAnswerBytes = 1 << 20;
// Used twice when stopping: for the polite quit and again after the kill, so ending a session may
// take up to two such waits, 6 seconds.
constexpr int kQuitWaitMs = 3000;

// Tries the import in a real interpreter process. A failed start, a crash, a non-zero exit code or
// 10 seconds without an end all count as no bridge.
bool pythonHasUno(const QString &python)
{
    QProcess probe;
    probe.setStandardInputFile(QProcess::nullDevice());
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import uno")});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit
        && probe.exitCode() == 0;
}

} // namespace

QString sofficeProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

QString officeProfileFolder(const QString &tempFolder, const QString &name)
{
    return QDir(tempFolder).absoluteFilePath(name);
}

QString officeHelperPath()
{
    QStringList folders = moduleFolders();
    // A command-line tool asks before it has an application object: its own folder and the
    // one above it (the build tree keeps the tools a level below the program).
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    // For a tool at /build/tools/x this adds /build/tools and then /build. The link is resolved
    // first, so the folders are those of the real executable.
    folders << self.canonicalPath() << QFileInfo(self.canonicalPath()).path();
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(kHelperName);
        if (QFileInfo(path).isFile()) {
            return path;
        }
    }
    return {};
}

QString officePython()
{
    // LibreOffice's UNO bridge comes with the system's Python, which a Python of the user's
    // own (pyenv, a virtual environment) first on PATH does not see.
    static const QString found = [] {
        // Probing starts processes, so it is done once per run. An empty result is kept as well: a
        // bridge installed later is noticed only after a restart.
        QStringList candidates;
        candidates << QStandardPaths::findExecutable(QStringLiteral("python3"),
                                                     {QStringLiteral("/usr/bin")})
                   << QStandardPaths::findExecutable(QStringLiteral("python3"));
        for (const QString &python : candidates) {
            if (!python.isEmpty() && pythonHasUno(python)) {
                return python;
            }
        }
        return QString();
    }();
    return found;
}

bool isWordProcessorName(const QString &path)
{
    static const QStringList kSuffixes = {QStringLiteral("doc"),
                                          QStringLiteral("docx"),
                                          QStringLiteral("docm"),
                                          QStringLiteral("dot"),
                                          QStringLiteral("dotx"),
                                          QStringLiteral("odt"),
                                          QStringLiteral("ott"),
                                          QStringLiteral("sxw"),
                                          QStringLiteral("wpd"),
                                          QStringLiteral("wps")};
    // Only the last suffix counts, in any letter case: "Report.v2.DOCX" gives "docx" and matches.
    return kSuffixes.contains(QFileInfo(path).suffix().toLower());
}

bool hasWordProcessorSignature(std::string_view head)
{
    // Tests the container only, ZIP or compound file. Fewer than four bytes match neither.
    return head.starts_with("PK\x03\x04") || head.starts_with("\xD0\xCF\x11\xE0");
}

bool isWordProcessorDocument(const QString &path)
{
    if (isWordProcessorName(path)) {
        return true;
    }
    // The name is checked first, so a file with a known suffix is accepted without being opened.
    // An empty read matches no signature.
    const QByteArray head = readDataFileStart(path, 4).bytes;
    return hasWordProcessorSignature(std::string_view(head.constData(), std::size_t(head.size())));
}

OfficeSession::OfficeSession(QString profileFolder)
    : m_profileFolder(std::move(profileFolder))
{
}

OfficeSession::~OfficeSession()
{
    stop();
}

bool OfficeSession::available()
{
    return !sofficeProgram().isEmpty() && !officeHelperPath().isEmpty()
        && !officePython().isEmpty();
}

void OfficeSession::setTimeouts(int startMs, int requestMs)
{
    m_startTimeoutMs = startMs;
    m_requestTimeoutMs = requestMs;
}

qint64 OfficeSession::processId() const
{
    return m_process != nullptr ? m_process->processId() : 0;
}

void OfficeSession::warmUp()
{
    // Does nothing when a helper object exists already. The ready line is not awaited here; it
    // stays in the pipe until the first conversion reads it.
    if (m_process == nullptr && available()) {
        QString ignored;
        ensureStarted(&ignored);
    }
}

// True means that the helper process runs, not that LibreOffice is ready; the caller still has to
// check the ready flag. A helper found dead is cleared away first, so a crash between two requests
// costs only a new start. `error` must not be null.
bool OfficeSession::ensureStarted(QString *error)
{
    if (m_process != nullptr && m_process->state() == QProcess::NotRunning) {
        kill();
    }
    if (m_process != nullptr) {
        return true;
    }
    const QString soffice = sofficeProgram();
    const QString helper = officeHelperPath();
    const QString python = officePython();
    if (soffice.isEmpty() || helper.isEmpty() || python.isEmpty()) {
        *error = QStringLiteral("LibreOffice nincs telepítve");
        return false;
    }
    QDir().mkpath(m_profileFolder);
    m_process = new QProcess;
    // Its own process group, so that LibreOffice dies with the helper when it is stopped.
    m_process->setChildProcessModifier([] { ::setsid(); });
    // The helper's error output goes to the program's own, so that stray messages never mix with
    // the JSON lines read from standard output.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(python,
                     {helper, soffice, QDir(m_profileFolder).absolutePath()},
                     QIODevice::ReadWrite | QIODevice::Text);
    m_ready = false;
    if (!m_process->waitForStarted(m_startTimeoutMs)) {
        *error = m_process->errorString();
        kill();
        return false;
    }
    // Having called setsid, the helper leads its own group, whose id equals its process id: for
    // 4321, a signal to -4321 reaches the helper and LibreOffice together.
    m_groupId = m_process->processId();
    return true;
}

// Returns one line, or nothing when the helper has ended, the time is up, or more than 1 MiB came
// without a line end. The deadline covers the whole wait, so output arriving in pieces does not
// extend it. A complete line already buffered is returned even if the helper has since exited.
std::optional<QByteArray> OfficeSession::readAnswer(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!m_process->canReadLine()) {
        if (m_process->state() == QProcess::NotRunning || deadline.hasExpired()
            || m_process->bytesAvailable() > kMaxAnswerBytes) {
            return std::nullopt;
        }
        if (QCoreApplication::instance() != nullptr) {
            // The window keeps painting while LibreOffice works; commands wait.
            QEventLoop loop;
            QTimer timer;
            timer.setSingleShot(true);
            QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
            QObject::connect(
                m_process, &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
            QObject::connect(m_process, &QProcess::finished, &loop, &QEventLoop::quit);
            timer.start(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
            // A quit delivered before exec has no effect, so the state is tested again once the
            // signals are connected; otherwise an answer already there would be waited for until
            // the timer fires.
            if (m_process->canReadLine() || m_process->state() == QProcess::NotRunning) {
                continue;
            }
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        } else {
            m_process->waitForReadyRead(
                static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
        }
    }
    return m_process->readLine(kMaxAnswerBytes);
}

std::optional<OfficeAnswer> OfficeSession::convert(const OfficeRequest &request, QString *error)
{
    QString ignored;
    QString &why = error != nullptr ? *error : ignored;
    if (!ensureStarted(&why)) {
        return std::nullopt;
    }
    // Killing the helper keeps requests and answers paired: a late answer to this request can
    // never be read as the answer to the next one.
    const auto failed = [this, &why](const QString &message) -> std::optional<OfficeAnswer> {
        why = message;
        kill();
        return std::nullopt;
    };
    // Each helper announces itself once. The start time-out counts from here, so time passed since
    // a warm-up is not deducted from it.
    if (!m_ready) {
        const std::optional<QByteArray> line = readAnswer(m_startTimeoutMs);
        if (!line
            || !QJsonDocument::fromJson(*line).object().value(QStringLiteral("ready")).toBool()) {
            return failed(QStringLiteral("A LibreOffice nem indult el"));
        }
        m_ready = true;
    }
    // Paths are made absolute against this program's working directory, so their meaning does not
    // depend on the helper's.
    QJsonObject ask {{QStringLiteral("op"), QStringLiteral("convert")},
                     {QStringLiteral("source"), QFileInfo(request.source).absoluteFilePath()},
                     {QStringLiteral("target"), QFileInfo(request.targetRtf).absoluteFilePath()},
                     {QStringLiteral("layout"), request.laidOutLines}};
    if (!request.textPath.isEmpty()) {
        ask.insert(QStringLiteral("text"), QFileInfo(request.textPath).absoluteFilePath());
    }
    // Compact JSON holds no raw line break, since those inside strings are escaped; the added one
    // therefore marks the end of the request.
    m_process->write(QJsonDocument(ask).toJson(QJsonDocument::Compact) + '\n');
    const std::optional<QByteArray> line = readAnswer(m_requestTimeoutMs);
    if (!line) {
        // The state is read before `failed` runs, because killing the helper clears the process
        // pointer.
        return failed(m_process->state() == QProcess::NotRunning
                          ? QStringLiteral("A LibreOffice váratlanul leállt")
                          : QStringLiteral("A LibreOffice nem válaszolt időben, leállítva"));
    }
    const QJsonObject answer = QJsonDocument::fromJson(*line).object();
    // A line that is not a JSON object parses to an empty one and lands here too, as "ok" then
    // reads as false. Unlike a missing answer, this leaves the helper running.
    if (!answer.value(QStringLiteral("ok")).toBool()) {
        // The helper already tried once more by a plain conversion process when LibreOffice
        // died on the document; it stays ready for the next one.
        why = answer.value(QStringLiteral("crashed")).toBool()
            ? QStringLiteral(u"A LibreOffice leállt a dokumentum átalakítása közben")
            : QStringLiteral("A LibreOffice nem tudta megnyitni a dokumentumot");
        return std::nullopt;
    }
    // Fields absent from the answer become empty strings or 0 and do not fail the conversion.
    OfficeAnswer result;
    result.version = answer.value(QStringLiteral("version")).toString();
    result.marginsPoints = answer.value(QStringLiteral("margins")).toInt();
    result.header = answer.value(QStringLiteral("header")).toString();
    result.fontName = answer.value(QStringLiteral("font")).toString();
    result.fontSize = answer.value(QStringLiteral("size")).toDouble();
    return result;
}

void OfficeSession::stop()
{
    if (m_process == nullptr) {
        return;
    }
    // Asks for an orderly end first and closes the pipe, so the helper also sees the end of its
    // input. The kill below follows in either case and frees the process object.
    if (m_process->state() == QProcess::Running) {
        m_process->write("{\"op\":\"quit\"}\n");
        m_process->closeWriteChannel();
        m_process->waitForFinished(kQuitWaitMs);
    }
    kill();
}

void OfficeSession::kill()
{
    if (m_process == nullptr) {
        return;
    }
    // The group outlives a helper that died, as long as LibreOffice in it still runs.
    if (m_groupId > 0) {
        ::kill(static_cast<pid_t>(-m_groupId), SIGKILL);
        // Cleared at once, so that a later call cannot signal an unrelated group that has been
        // given the same number.
        m_groupId = 0;
    }
    // Also covers a helper that never started properly and so has no group id. Waiting before the
    // delete lets the process be reaped.
    m_process->kill();
    m_process->waitForFinished(kQuitWaitMs);
    delete m_process;
    m_process = nullptr;
    m_ready = false;
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assignments/WorkDocument.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "platform/Dialogs.h"
#include "platform/SafeFile.h"

namespace kx {

// Sorts documents by how they must be loaded, stamps saved works with a one-byte mark, and waits
// for files that cannot be opened yet. The mark takes the place of the version digit right after
// "{\rtf", so the RTF test compares just the five bytes before it and a marked work still counts
// as RTF. SetWorkFileMark and saveWorkFile both put the mark on through withWorkFileMark and then
// replace the file atomically.
DocumentKind documentKindOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix == QLatin1String("TXT") || suffix == QLatin1String("txt")) {
        return DocumentKind::PlainText;
    }
    return IsRtfFile(path) ? DocumentKind::Rtf : DocumentKind::OtherDocument;
}

bool IsRtfFile(const QString &path)
{
    // More than ten bytes, starting "{\rtf".
    const QByteArray head = readDataFileStart(path, 11).bytes;
    // Eleven bytes were asked for, so a full head proves the file is longer than ten.
    return head.size() == 11 && head.startsWith("{\\rtf");
}

bool HasWorkFileMark(const QString &path)
{
    const QByteArray head = readDataFileStart(path, 10).bytes;
    return head.size() == 10 && head[5] == kWorkFileMark;
}

bool SetWorkFileMark(const QString &path)
{
    const FileRead read = readDataFile(path, FileKind::Document);
    if (!read.ok()) {
        return false;
    }
    // A shorter file has no offset 5; it is left untouched and still reported as success.
    return read.bytes.size() < 6 || writeFileAtomically(path, withWorkFileMark(read.bytes));
}

QByteArray withWorkFileMark(QByteArray rtf)
{
    if (rtf.size() >= 6) {
        rtf[5] = kWorkFileMark;
    }
    return rtf;
}

bool saveWorkFile(const QString &path, const QByteArray &rtf, QString *error)
{
    return writeFileAtomically(path, withWorkFileMark(rtf), error);
}

void waitProcessingEvents(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        if (QCoreApplication::instance() != nullptr) {
            QCoreApplication::processEvents(QEventLoop::AllEvents,
                                            static_cast<int>(deadline.remainingTime()));
        }
        // processEvents returns as soon as nothing is pending, so this sleep keeps the loop from
        // spinning, in steps short enough for new events to be handled soon.
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(10, deadline.remainingTime())));
    }
}

bool WaitForFile(const QString &path, Dialogs &dialogs, const FileWaitHooks &hooks)
{
    if (path.isEmpty()) {
        return true;
    }
    const auto wait = hooks.wait ? hooks.wait : waitProcessingEvents;
    const auto beep = hooks.beep ? hooks.beep : [] {
        QApplication::beep();
    };
    auto opens = [&path] {
        // Zero bytes are requested because only the success of opening counts.
        return readDataFileStart(path, 0).ok();
    };
    while (true) {
        for (int attempt = 1; attempt <= 3; ++attempt) {
            if (opens()) {
                return true;
            }
            // No wait after the third try: a round holds two waits, about 200 ms, before the beep.
            if (attempt < 3) {
                wait(100);
            }
        }
        beep();
        const QString question = QDir::toNativeSeparators(path) + QStringLiteral("\r\n")
            + QStringLiteral("nem elérhető. Újabb próbálkozás?");
        // Yes starts a new round of three tries; any other answer gives up.
        if (dialogs.message(MessageKind::Information, MessageButtons::YesNo, question)
            != Answer::Yes) {
            return false;
        }
    }
}

} // namespace kx

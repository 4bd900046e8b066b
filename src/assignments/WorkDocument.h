// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

namespace kx {

class Dialogs;

// How a document is brought into the editor.
enum class DocumentKind {
    PlainText,
    Rtf,
    OtherDocument, // converted to RTF by the word-processor stand-in first
    None
};

// The digit written over the RTF version digit of every work this program saves. RTF
// readers (ours, LibreOffice, word processors) accept any digit there; another program
// that re-saves the file writes "1" back.
inline constexpr char kWorkFileMark = '9';

// ".TXT"/".txt" is plain text, a file passing the RTF test is RTF, anything else is
// another document.
DocumentKind documentKindOf(const QString &path);

// Longer than 10 bytes and beginning with "{\rtf".
bool IsRtfFile(const QString &path);
// At least 10 bytes long with the mark digit at offset 5.
bool HasWorkFileMark(const QString &path);
// Writes the mark digit at offset 5 of a file of at least 6 bytes; false when the file
// cannot be opened or written.
bool SetWorkFileMark(const QString &path);

// The bytes of a saved work: `rtf` with the mark digit at offset 5 (when it is that long).
QByteArray withWorkFileMark(QByteArray rtf);
// Writes a work with its mark through a temporary file renamed over `path`, so that a
// failure leaves the old file whole; false and `error` when it cannot be written.
bool saveWorkFile(const QString &path, const QByteArray &rtf, QString *error = nullptr);

// What WaitForFile does between tries; empty members take the defaults (a wait that keeps
// the user interface alive, the system beep).
struct FileWaitHooks
{
    std::function<void(int milliseconds)> wait;
    std::function<void()> beep;
};

// True when the file can be opened for reading. Tries three times 100 ms apart, then beeps
// and asks whether to try again; No gives false. An empty path counts as available.
bool WaitForFile(const QString &path, Dialogs &dialogs, const FileWaitHooks &hooks = {});

// Waits `milliseconds` while the event loop keeps running.
void waitProcessingEvents(int milliseconds);

} // namespace kx

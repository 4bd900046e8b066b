// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace kx {

class Dialogs;
class RichEditor;

// The digit written over the RTF version digit of the files this program writes.
inline constexpr char kWorkFileMark = '7';

// At least 10 bytes with the mark at offset 5.
bool hasWorkFileMark(const QByteArray &bytes);
bool hasWorkFileMark(const QString &path);
// The mark put into RTF bytes about to be written (6 bytes or more).
void putWorkFileMark(QByteArray &bytes);

// Writes through a temporary file renamed over the target, so a failure leaves the old file.
bool writeFileSafely(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// The editor's text as RTF with the work-file mark, written safely.
bool saveWorkFile(const RichEditor &editor, const QString &path, QString *error = nullptr);

// Asks "<file>\r\nnem elérhető. Újabb próbálkozás?" while the file cannot be read.
bool waitForFile(const QString &path, Dialogs &dialogs);

// RTF (starting with "{\rtf") or plain text into the editor; false when the file cannot be read.
bool loadDocument(const QString &path, RichEditor &editor, QString *error = nullptr);

} // namespace kx

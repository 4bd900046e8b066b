// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace kx {

struct ReadNotes;

// Fills `document` from RTF bytes (code page 1250 text, fonts, colours, styles, paragraph
// attributes). Returns false and sets `error` when the bytes cannot be read as RTF.
bool readRtfInto(const QByteArray &rtf,
                 QTextDocument &document,
                 QString *error = nullptr,
                 ReadNotes *notes = nullptr);

// The whole document as RTF; the result begins with "{\rtf1".
QByteArray writeRtfFrom(const QTextDocument &document);

// A text file (code page 1250 or UTF-8) with CR LF or LF line ends into `document`.
void readPlainTextInto(const QByteArray &bytes,
                       QTextDocument &document,
                       ReadNotes *notes = nullptr);

// The warning for what a read noticed, or an empty text when nothing needs saying.
QString readNotesWarning(const ReadNotes &notes);

} // namespace kx

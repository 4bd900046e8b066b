// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace kx {

// Fills `document` from RTF bytes (code page 1250 text, fonts, colours, styles, paragraph
// attributes). Returns false and sets `error` when the bytes cannot be read as RTF.
bool readRtfInto(const QByteArray &rtf, QTextDocument &document, QString *error = nullptr);

// The whole document as RTF; the result begins with "{\rtf1".
QByteArray writeRtfFrom(const QTextDocument &document);

// Plain code page 1250 text with CR LF or LF line ends into `document`.
void readPlainTextInto(const QByteArray &cp1250, QTextDocument &document);

} // namespace kx

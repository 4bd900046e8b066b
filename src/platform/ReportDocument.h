// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include <QChar>
#include <QString>

#include "correction/ReportFormat.h"

class QTextCharFormat;
class QTextDocument;

namespace kx {

// The radical sign that stands for a left-out character in a report. No "Symbol" face is
// installed on our platforms (and fontconfig's stand-ins map code 214 to "Ö"), so the sign
// is the Unicode character, in the report's own fixed-pitch face, which keeps the columns.
inline constexpr QChar kRadicalSign = QChar(0x221A);

// Plain black text of `fontName` at `pointSize`: what a report is written in before its
// spans are applied.
QTextCharFormat plainBlackFormat(const QString &fontName, qreal pointSize);

// Writes the report rows (code page 1250) into the empty `document`, one paragraph each,
// without indents, in `fontName` at the format's size, and applies the format's spans. The
// window shows and the print pages this same document.
void fillReportDocument(QTextDocument &document,
                        const std::vector<std::string> &rows,
                        const ReportFormat &format,
                        const QString &fontName);

// Applies spans to what the document holds; rows are its paragraphs.
void applyReportSpans(QTextDocument &document, const std::vector<FormatSpan> &spans);

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include <QString>

#include "correction/ReportFormat.h"
#include "platform/ReportDocument.h"

namespace kx {

class RichEditor;

// Writes the report rows (code page 1250) into `editor` in `fontName` and applies `format`:
// plain black text at the format's size, no indents, then the spans in order. Leaves the
// caret at the start, the editor read-only and not modified.
void showReportIn(RichEditor &editor,
                  const std::vector<std::string> &rows,
                  const ReportFormat &format,
                  const QString &fontName);

// Applies spans to what the editor holds; rows are its paragraphs.
void applyReportSpans(RichEditor &editor, const std::vector<FormatSpan> &spans);

} // namespace kx

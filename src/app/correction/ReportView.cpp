// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/correction/ReportView.h"

#include <QTextDocument>

#include "app/editor/RichEditor.h"

namespace kx {

void applyReportSpans(RichEditor &editor, const std::vector<FormatSpan> &spans)
{
    applyReportSpans(*editor.document(), spans);
}

void showReportIn(RichEditor &editor,
                  const std::vector<std::string> &rows,
                  const ReportFormat &format,
                  const QString &fontName)
{
    editor.setReadOnly(false);
    editor.clear();
    editor.resetToPlainBlack(fontName, format.pointSize);
    // Every row stays one line at any window size: a row wider than the window scrolls
    // rather than wrapping its running count or its evaluation text onto a line of its own.
    editor.setLineWrapMode(QTextEdit::NoWrap);
    fillReportDocument(*editor.document(), rows, format, fontName);
    editor.setCaret(0);
    editor.setReadOnly(true);
    editor.setModified(false);
}

} // namespace kx

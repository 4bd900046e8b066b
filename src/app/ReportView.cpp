// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ReportView.h"

#include <algorithm>

#include <QColor>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "app/RichEditor.h"
#include "platform/Cp1250Codec.h"

namespace kx {
namespace {

// Turns a finished report into coloured, read-only editor text. showReportIn joins the CP1250 rows
// into one text, inserts it in a plain black format, then has applyReportSpans lay the colours and
// styles over it. The spans name rows and columns of that text, so they can be applied only once
// it is in place.
QColor colourOf(SpanColour colour)
{
    switch (colour) {
    case SpanColour::Blue:
        return QColor(0, 0, 255);
    case SpanColour::Green:
        return QColor(0, 128, 0);
    case SpanColour::Red:
        break;
    }
    return QColor(255, 0, 0);
}

// Rows count from 1 and columns from 0. A block's length includes its separator, so length less
// one is the end of the row. In "ab" and "cd", row 2 starts at 3, and column 9 is cut to 2, giving
// 5; a row past the last also gives the document's end, 5.
int positionOf(const QTextDocument &document, int row, int column)
{
    const QTextBlock block = document.findBlockByNumber(row - 1);
    if (!block.isValid()) {
        return document.characterCount() - 1;
    }
    return block.position() + std::min(column, block.length() - 1);
}

} // namespace

void applyReportSpans(RichEditor &editor, const std::vector<FormatSpan> &spans)
{
    QTextDocument &document = *editor.document();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const FormatSpan &span : spans) {
        const int start = positionOf(document, span.row, span.column);
        const int end = positionOf(document, span.endRow, span.endColumn);
        if (end <= start) {
            continue;
        }
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setForeground(colourOf(span.colour));
        if (!span.colourOnly) {
            format.setFontWeight(span.bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(span.italic);
            format.setFontUnderline(span.underline);
        }
        if (span.radical && cursor.selectedText() == QStringLiteral("*")) {
            // Inserting over the selection keeps only the format passed in, so the star's own
            // format is merged with the span's first.
            QTextCharFormat whole = cursor.charFormat();
            whole.merge(format);
            cursor.insertText(QString(kRadicalSign), whole);
            continue;
        }
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
}

void showReportIn(RichEditor &editor,
                  const std::vector<std::string> &rows,
                  const ReportFormat &format,
                  const QString &fontName)
{
    QString text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            text += QLatin1Char('\n');
        }
        text += fromCp1250(rows[i]);
    }
    editor.setReadOnly(false);
    editor.clear();
    editor.resetToPlainBlack(fontName, format.pointSize);
    // Every row stays one line at any window size: a row wider than the window scrolls
    // rather than wrapping its running count or its evaluation text onto a line of its own.
    editor.setLineWrapMode(QTextEdit::NoWrap);
    QTextBlockFormat block;
    block.setLeftMargin(0);
    block.setRightMargin(0);
    block.setTextIndent(0);
    block.setAlignment(Qt::AlignLeft);
    QTextCursor cursor(editor.document());
    // Set before the text goes in, because the blocks made at each line feed inherit it.
    cursor.setBlockFormat(block);
    cursor.insertText(text, editor.currentCharFormat());
    applyReportSpans(editor, format.spans);
    editor.setCaret(0);
    editor.setReadOnly(true);
    editor.setModified(false);
}

} // namespace kx

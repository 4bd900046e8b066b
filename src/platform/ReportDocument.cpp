// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ReportDocument.h"

#include <algorithm>

#include <QColor>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/Cp1250Codec.h"
#include "platform/TextLayout.h"

namespace kx {
namespace {

// Builds the formatted text of a report in a QTextDocument. Rows are decoded and written as one
// paragraph each in a plain black face, then colour, weight and sign changes are laid over them by
// row and column. The spans must come after the text, because their coordinates are resolved
// against the paragraphs already there.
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

// Rows count from 1 and columns from 0. A column past the row's end stops at its break: in "abc",
// "de", row 2 column 9 gives 4 + min(9, 2) = 6. A row that does not exist gives the end of the
// document.
int positionOf(const QTextDocument &document, int row, int column)
{
    const QTextBlock block = document.findBlockByNumber(row - 1);
    if (!block.isValid()) {
        return document.characterCount() - 1;
    }
    return block.position() + std::min(column, block.length() - 1);
}

} // namespace

QTextCharFormat plainBlackFormat(const QString &fontName, qreal pointSize)
{
    // The editor's own face is the one the shared line layout measures.
    QFont font = fontName == QStringLiteral("Courier New") ? editorFont() : QFont(fontName);
    font.setPointSizeF(pointSize);
    QTextCharFormat format;
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    format.setForeground(QColor(Qt::black));
    return format;
}

void applyReportSpans(QTextDocument &document, const std::vector<FormatSpan> &spans)
{
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const FormatSpan &span : spans) {
        const int start = positionOf(document, span.row, span.column);
        const int end = positionOf(document, span.endRow, span.endColumn);
        // Empty spans, and those that clamping has shrunk to nothing, are skipped.
        if (end <= start) {
            continue;
        }
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setForeground(colourOf(span.colour));
        // A property left unset here survives the merge, so a colour-only span keeps the weight,
        // slant and underline already present.
        if (!span.colourOnly) {
            format.setFontWeight(span.bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(span.italic);
            format.setFontUnderline(span.underline);
        }
        if (span.radical && cursor.selectedText() == QStringLiteral("*")) {
            // Inserted text takes exactly the format given, so the star's own format is the base;
            // otherwise the sign would lose its face and size. One character replaces one, so the
            // positions of later spans still hold.
            QTextCharFormat whole = cursor.charFormat();
            whole.merge(format);
            cursor.insertText(QString(kRadicalSign), whole);
            continue;
        }
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
}

void fillReportDocument(QTextDocument &document,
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
    const QTextCharFormat plain = plainBlackFormat(fontName, format.pointSize);
    document.setDefaultFont(plain.font());
    QTextBlockFormat block;
    block.setLeftMargin(0);
    block.setRightMargin(0);
    block.setTextIndent(0);
    block.setAlignment(Qt::AlignLeft);
    QTextCursor cursor(&document);
    // Set before the text goes in, because the paragraphs that the line feeds create inherit it.
    cursor.setBlockFormat(block);
    cursor.insertText(text, plain);
    applyReportSpans(document, format.spans);
}

} // namespace kx

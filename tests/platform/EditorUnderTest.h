// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTextDocumentLayout>
#include <QStringList>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include "platform/TextLayout.h"

namespace kx {

// An editor set up as the program's: the editor font, wrapped at `columns` characters.
inline void setUpEditor(QTextEdit &edit, int columns)
{
    edit.setFont(editorFont());
    edit.setWordWrapMode(editorTextOption().wrapMode());
    edit.setLineWrapMode(QTextEdit::FixedPixelWidth);
    edit.setLineWrapColumnOrWidth(
        editorWrapWidthFor(columns, editorFont(), edit.document()->documentMargin()));
}

// The display lines the editor shows, in order; an empty paragraph gives an empty line.
inline QStringList editorDisplayLines(const QTextEdit &edit)
{
    edit.document()->documentLayout()->documentSize(); // lays the whole document out
    QStringList lines;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (layout == nullptr || layout->lineCount() == 0) {
            lines.append(QString());
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.append(block.text().mid(line.textStart(), line.textLength()));
        }
    }
    return lines;
}

} // namespace kx

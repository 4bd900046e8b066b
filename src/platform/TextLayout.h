// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextOption>

// The editor's soft wrap, shared by the editor and the command-line tools so that one
// paragraph gives the same display lines in both. Needs a QGuiApplication.
namespace kx {

// The editor's fixed-pitch face: "Courier New" (Liberation Mono through fontconfig), with
// hints that still give a monospace face where the alias is missing.
QFont editorFont(int pointSize = 12);

// The wrap options of the editor: wrap at a word boundary, or anywhere inside a word that
// does not fit on a line of its own.
QTextOption editorTextOption();

// Line width that holds exactly `columns` characters of `font`. Qt lays lines out in
// 1/64-pixel units and the face's advance is seldom a whole number of them, so the width is
// (columns + 1/2) advances: columns × advance could lose the last character.
qreal layoutWidthFor(int columns, const QFont &font);

// The fixed pixel width a QTextEdit (QTextEdit::FixedPixelWidth) needs so that its lines
// hold `columns` characters: the line width plus the document margin on both sides.
int editorWrapWidthFor(int columns, const QFont &font, qreal documentMargin);

// The display lines of one paragraph (no line breaks inside) at `columns` characters.
// Spaces at a break stay at the end of the line and do not count toward the width; a word
// longer than the width is broken after `columns` characters; Qt also breaks after hyphens
// and dashes where its line-breaking rules allow. 0 columns (or fewer) means no wrapping.
// An empty paragraph gives one empty line.
QStringList
layoutParagraph(const QString &paragraph, int columns, const QFont &font = editorFont());

// The same for a paragraph in code page 1250 bytes, with the editor's font; the first
// `maxLines` lines only, so that a caller with a limit lays out no more than it can take.
// Time grows with the paragraph's length, however long its unbroken runs are.
std::vector<std::string>
layoutParagraphCp1250(std::string_view paragraph, int columns, std::size_t maxLines = SIZE_MAX);

} // namespace kx

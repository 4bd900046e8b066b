// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TextLayout.h"

#include <utility>

#include <QFontMetricsF>
#include <QTextLayout>

#include "core/Cp1250.h"

namespace kx {

QFont editorFont(int pointSize)
{
    QFont font(QStringLiteral("Courier New"), pointSize);
    font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    font.setFixedPitch(true);
    font.setKerning(false);
    return font;
}

QTextOption editorTextOption()
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

qreal layoutWidthFor(int columns, const QFont &font)
{
    const QFontMetricsF metrics(font);
    return (columns + 0.5) * metrics.horizontalAdvance(QLatin1Char('x'));
}

int editorWrapWidthFor(int columns, const QFont &font, qreal documentMargin)
{
    return qRound(layoutWidthFor(columns, font) + 2 * documentMargin);
}

namespace {

// Start and length of each display line of `paragraph`.
std::vector<std::pair<qsizetype, qsizetype>>
lineRanges(const QString &paragraph, int columns, const QFont &font)
{
    if (columns <= 0 || paragraph.isEmpty()) {
        return {{0, paragraph.size()}};
    }
    QTextLayout layout(paragraph, font);
    layout.setTextOption(editorTextOption());
    layout.setCacheEnabled(false);
    const qreal width = layoutWidthFor(columns, font);
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ranges.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();
    if (ranges.empty()) {
        ranges.emplace_back(0, paragraph.size());
    }
    return ranges;
}

} // namespace

QStringList layoutParagraph(const QString &paragraph, int columns, const QFont &font)
{
    QStringList lines;
    for (const auto &[start, length] : lineRanges(paragraph, columns, font)) {
        lines.append(paragraph.mid(start, length));
    }
    return lines;
}

std::vector<std::string> layoutParagraphCp1250(std::string_view paragraph, int columns)
{
    // One byte is one UTF-16 unit here, so the ranges index the bytes as well.
    QString text;
    text.reserve(static_cast<qsizetype>(paragraph.size()));
    for (const char c : paragraph) {
        text.append(QChar(static_cast<char16_t>(cp1250::toUnicode(c))));
    }
    std::vector<std::string> out;
    static const QFont font = editorFont();
    for (const auto &[start, length] : lineRanges(text, columns, font)) {
        out.emplace_back(
            paragraph.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
    }
    return out;
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/editor/LineCalibration.h"

#include <cmath>

#include <QFontMetricsF>

#include "app/editor/RichEditor.h"
#include "core/WorkLines.h"
#include "platform/TextLayout.h"

namespace kx {
namespace {

constexpr double kA4WidthCm = 21.0;
constexpr double kCharactersPerInch = 10.0;
constexpr double kCmPerInch = 2.54;

int firstLineLength(const RichEditor &editor)
{
    const QStringList lines = editor.displayLines();
    return lines.isEmpty() ? 0 : static_cast<int>(lines.constFirst().size());
}

// The smallest indent at which the first display line holds at most `chars` characters. A
// larger indent never lets a line hold more, so the search may halve the range.
int firstIndentHolding(RichEditor &editor, int chars)
{
    int low = 1;
    int high = RichEditor::kReferenceWidth - 1;
    while (low < high) {
        const int mid = (low + high) / 2;
        editor.setRightIndent(mid);
        if (firstLineLength(editor) <= chars) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    return low;
}

void fill(RichEditor &editor, const QString &text, int pointSize)
{
    editor.clear();
    editor.resetToPlainBlack(QStringLiteral("Courier New"), pointSize);
    editor.setText(text);
    editor.selectAllText();
    editor.applyPointSize(pointSize);
}

} // namespace

int printedLineCharacters(const PageMargins &margins)
{
    const double widthCm = kA4WidthCm - margins.left - margins.right;
    return static_cast<int>(std::floor(widthCm / kCmPerInch * kCharactersPerInch + 1e-9));
}

LineCalibration
calibrateLineWidth(RichEditor &editor, int editorFontHeight, const PageMargins &margins)
{
    LineCalibration result;

    fill(editor, QStringLiteral("1 ").repeated(35), editorFontHeight);
    result.copyingIndent = firstIndentHolding(editor, kCopyingLineChars);

    // The page line holds as many characters as a printed line; its width is the one the
    // command-line tools lay lines out at. A centimetre is four characters.
    const QFont pageFont = editorFont(12);
    editor.clear();
    editor.resetToPlainBlack(QStringLiteral("Courier New"), 12);
    editor.setWrapColumns(printedLineCharacters(margins), pageFont);
    result.pageIndent = editor.rightIndent();
    result.centimetreStep = static_cast<int>(
        std::lround(4 * QFontMetricsF(pageFont).horizontalAdvance(QLatin1Char('x'))));

    editor.clear();
    editor.resetToPlainBlack(QStringLiteral("Courier New"), 12);
    editor.setRightIndent(result.pageIndent);
    editor.setCaret(0);
    editor.setModified(false);
    return result;
}

} // namespace kx

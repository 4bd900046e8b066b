// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/editor/RichEditor.h"

#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>

#include "app/common/ProgramState.h"
#include "app/editor/LineCalibration.h"
#include "platform/TextLayout.h"

namespace kx {
namespace {

// Checks the editor's own text model against the Qt document beneath it, where a paragraph break
// is one character to Qt but the two characters \r\n to callers. The tests fill a fresh RichEditor
// through setText, simulated keys, the clipboard or RTF, then read back text, positions, display
// lines or signals. Wrapping is driven by the right indent or a column count, and the resulting
// lines are compared with expected lengths or with layoutParagraph. The last test lets the line
// calibration compute indents and then measures real first lines at those indents.
TEST(RichEditor, ParagraphBreaksCountTwo)
{
    RichEditor editor;
    editor.setText(QStringLiteral("ab\r\ncd\r\n\r\nef"));
    EXPECT_EQ(editor.text(), QStringLiteral("ab\r\ncd\r\n\r\nef"));
    EXPECT_EQ(editor.textLength(), 12);
    EXPECT_EQ(editor.textRange(4, 2), QStringLiteral("cd"));

    struct Case
    {
        int ours;
        int qt;
    };

    // Each break before a position makes ours one larger than Qt's: 10 lies after three breaks, so
    // it maps to 7. Position 3, between \r and \n, falls back to the start of its break, and 32000
    // stops at the end of the document.
    const Case cases[] = {
        {0, 0}, {2, 2}, {3, 2}, {4, 3}, {6, 5}, {8, 6}, {10, 7}, {12, 9}, {32000, 9}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ours);
        EXPECT_EQ(editor.toQtPosition(c.ours), c.qt);
    }
    EXPECT_EQ(editor.fromQtPosition(7), 10);
    // Start and length are both in two-character breaks: "cd" plus two breaks is 2 + 4 = 6.
    editor.setSelection(4, 6);
    EXPECT_EQ(editor.selectionStart(), 4);
    EXPECT_EQ(editor.selectionLength(), 6);
    EXPECT_EQ(editor.selectedPlainText(), QStringLiteral("cd\r\n\r\n"));
    editor.setCaret(32000);
    EXPECT_EQ(editor.caretPosition(), 12);
}

// The text is kept piece by piece while typing appends; every other change must show too.
TEST(RichEditor, TextFollowsEveryKindOfChange)
{
    RichEditor editor;
    // The reference is rebuilt from the document at each call. Qt's toPlainText turns no-break
    // spaces into spaces and line separators into \n, so text() has to give the same
    // substitutions.
    const auto plain = [&editor] {
        QString text = editor.document()->toPlainText();
        return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    };

    struct Step
    {
        const char *name;
        std::function<void()> change;
    };

    // The steps share one editor and run in this order, each starting from the text the one before
    // it left, so they can't be reordered or run alone.
    const Step steps[] = {
        {"typed",
         [&] {
             QTest::keyClicks(&editor, QStringLiteral("abc"));
         }},
        {"Enter",
         [&] {
             QTest::keyClick(&editor, Qt::Key_Return);
         }},
        {"typed after Enter",
         [&] {
             QTest::keyClicks(&editor, QStringLiteral("de f"));
         }},
        {"no-break space and line separator",
         [&] {
             editor.textCursor().insertText(QString(QChar::Nbsp) + QChar::LineSeparator);
         }},
        {"inserted in the middle",
         [&] {
             // A separate cursor changes the document without going through the editor's keys or
             // caret. At position 1 it turns the leading "abc" into "aXYbc".
             QTextCursor c(editor.document());
             c.setPosition(1);
             c.insertText(QStringLiteral("XY"));
         }},
        {"removed in the middle",
         [&] {
             // Takes away the first two characters, so the leading "aXYbc" becomes "Ybc".
             QTextCursor c(editor.document());
             c.setPosition(0);
             c.setPosition(2, QTextCursor::KeepAnchor);
             c.removeSelectedText();
         }},
        {"typed at the end again",
         [&] {
             editor.moveCursor(QTextCursor::End);
             QTest::keyClicks(&editor, QStringLiteral("gh"));
         }},
        {"formatting only",
         [&] {
             editor.selectAll();
             editor.applyItalic(true);
         }},
        {"undone",
         [&] {
             editor.undo();
         }},
        {"replaced",
         [&] {
             editor.setText(QStringLiteral("x\r\ny"));
         }},
        {"typed after the replacement",
         [&] {
             editor.moveCursor(QTextCursor::End);
             QTest::keyClicks(&editor, QStringLiteral("z"));
         }},
        {"cleared",
         [&] {
             editor.clear();
         }},
        {"typed into the empty editor",
         [&] {
             QTest::keyClicks(&editor, QStringLiteral("q"));
         }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(editor.text(), plain());
        EXPECT_EQ(editor.text(), plain()); // asked twice: what was kept stays right
    }
}

// The first paragraph is 35 times "1 ", 70 characters, and is wrapped into several display lines;
// "short" is a paragraph of its own and stays on the last line.
TEST(RichEditor, DisplayLinesFollowTheWrapWidth)
{
    RichEditor editor;
    editor.setText(QStringLiteral("1 ").repeated(35) + QStringLiteral("\r\nshort"));
    editor.setRightIndent(RichEditor::kReferenceWidth - 120);
    const QStringList lines = editor.displayLines();
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines.back(), QStringLiteral("short"));
    // Joining without a separator gives the whole text back, so the space at a wrap stays at the
    // end of its line and only the paragraph break is left out.
    EXPECT_EQ(lines.join(QString()), QStringLiteral("1 ").repeated(35) + QStringLiteral("short"));
    const std::vector<bool> wrapped = editor.wrappedLines();
    // The flag belongs to the line that continues a paragraph: the second line has it, while the
    // first line of either paragraph does not.
    EXPECT_FALSE(wrapped.front());
    EXPECT_TRUE(wrapped[1]);
    EXPECT_FALSE(wrapped.back());
    const int last = static_cast<int>(lines.size()) - 1;
    EXPECT_EQ(editor.lineOfPosition(editor.textLength()), last);
    // 70 characters and the two of the break come before "short", hence 72.
    EXPECT_EQ(editor.lineStart(last), 72);
    // A wrap adds no characters to the text, so the second line starts right where the first one's
    // length ends.
    EXPECT_EQ(editor.lineStart(1), static_cast<int>(lines[0].size()));
}

TEST(RichEditor, LinesEqualTheSharedLayout)
{
    RichEditor editor;
    editor.resetToPlainBlack(QStringLiteral("Courier New"), 12);
    const QString paragraph = QStringLiteral(
        u"Az árvíztűrő tükörfúrógép egy hosszú mondatban áll, amely tovább folytatódik, "
        u"hogy a sortörés kiderüljön: kötőjeles-szavak, két  szóköz, és egy "
        u"nagyonhosszúszóamelyegyetlensorbansemfértelvégülmégishosszabbmintegészsor is.");
    editor.setText(paragraph);
    // The width goes down and then up without the text being set again, so the existing paragraph
    // has to be laid out anew each time.
    for (const int columns : {64, 40, 72}) {
        SCOPED_TRACE(columns);
        editor.setWrapColumns(columns, editorFont(12));
        EXPECT_EQ(editor.displayLines(), layoutParagraph(paragraph, columns));
    }
}

// For a typed character the order is keyDown, keyPress, the insertion, keyUp. The handlers take
// the event by reference, and what they write into it decides what the editor does next.
TEST(RichEditor, KeyEventsComeInOrderAndMayChangeTheCharacter)
{
    RichEditor editor;
    QStringList seen;
    QObject::connect(&editor, &RichEditor::keyDown, [&](KeyDownEvent &e) {
        seen << QStringLiteral("down %1").arg(e.key);
        // A swallowed key goes no further: Backspace gives no keyPress and deletes nothing, yet
        // its keyUp still comes.
        e.swallow = e.key == Qt::Key_Backspace;
    });
    QObject::connect(&editor, &RichEditor::keyPress, [&](KeyPressEvent &e) {
        // The editor's text is recorded here to show that keyPress runs before the insertion: "a"
        // is seen while the text is still empty, "b" while it is "A".
        seen << QStringLiteral("press ") + e.text + QStringLiteral(" in ") + editor.text();
        if (e.text == QStringLiteral("a")) {
            e.text = QStringLiteral("A");
        }
    });
    QObject::connect(&editor, &RichEditor::keyUp, [&](int, Qt::KeyboardModifiers) {
        seen << QStringLiteral("up ") + editor.text();
    });
    QTest::keyClick(&editor, Qt::Key_A, Qt::NoModifier);
    QTest::keyClick(&editor, Qt::Key_B, Qt::NoModifier);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    EXPECT_EQ(editor.text(), QStringLiteral("Ab"));
    const QStringList expected = {QStringLiteral("down %1").arg(Qt::Key_A),
                                  QStringLiteral("press a in "),
                                  QStringLiteral("up A"),
                                  QStringLiteral("down %1").arg(Qt::Key_B),
                                  QStringLiteral("press b in A"),
                                  QStringLiteral("up Ab"),
                                  QStringLiteral("down %1").arg(Qt::Key_Backspace),
                                  QStringLiteral("up Ab")};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(editor.isModified());
}

TEST(RichEditor, PasteOnlyWhenAllowed)
{
    RichEditor editor;
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    int refused = 0;
    QObject::connect(&editor, &RichEditor::pasteRefused, [&] { ++refused; });
    // While pasting is off, Ctrl+V leaves the text alone and emits pasteRefused once, so a
    // listener can react to the refusal.
    editor.setPasteAllowed(false);
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor.text(), QString());
    EXPECT_EQ(refused, 1);
    editor.setPasteAllowed(true);
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor.text(), QStringLiteral("pasted"));
}

TEST(RichEditor, TextLimitStopsTyping)
{
    RichEditor editor;
    editor.setTextLimit(3);
    // Five keys are sent against a limit of 3; "d" and "e" are dropped and what was typed before
    // them stays.
    QTest::keyClicks(&editor, QStringLiteral("abcde"));
    EXPECT_EQ(editor.text(), QStringLiteral("abc"));
}

TEST(RichEditor, SavedRtfLoadsBack)
{
    RichEditor editor;
    // Braces and the backslash are control characters in RTF and have to be escaped on saving; the
    // accented letters must survive the round trip as well.
    editor.setText(QStringLiteral(u"Árvíztűrő tükörfúrógép\r\n{x}\\y"));
    const QByteArray rtf = editor.saveRtf();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    RichEditor other;
    ASSERT_TRUE(other.loadRtf(rtf));
    EXPECT_EQ(other.text(), editor.text());
    EXPECT_FALSE(other.isModified());
    // Input that is not RTF is reported by the return value.
    EXPECT_FALSE(other.loadRtf("plain text"));
}

TEST(RichEditor, CopyRangeKeepsFormatting)
{
    RichEditor from;
    from.setText(QStringLiteral("abc\r\ndef"));
    from.setSelection(0, 3);
    from.applyBold(true);
    RichEditor to;
    to.setText(QStringLiteral("x"));
    // The range is 3 + 2 + 3 = 8 characters with the break counted as two, and it is added after
    // the "x" already there.
    from.copyRangeTo(0, 8, to, true);
    EXPECT_EQ(to.text(), QStringLiteral("xabc\r\ndef"));
    // Position 2 lies just after the copied "a", and Qt takes a caret's character format from the
    // character before it.
    to.setCaret(2);
    EXPECT_GE(to.currentCharFormat().fontWeight(), QFont::Bold);
}

TEST(LineCalibration, CopyingLineAndCentimetreStep)
{
    RichEditor editor;
    editor.resize(1000, 600);
    const PageMargins page {2.5, 2, 2, 2};
    EXPECT_EQ(printedLineCharacters(page), 64);
    const LineCalibration c = calibrateLineWidth(editor, 15, page);
    // The calibration works on the caller's editor, so it has to leave it empty and unmodified.
    EXPECT_FALSE(editor.isModified());
    EXPECT_EQ(editor.text(), QString());

    // The copying indent: the probe's first line holds at most 64 characters, one pixel
    // less of indent lets it hold more.
    auto firstLine = [&editor](const QString &text, int size, int indent) {
        // Each measurement starts from an emptied editor with its font set again, so the size of
        // the previous call can't affect the line length.
        editor.clear();
        editor.resetToPlainBlack(QStringLiteral("Courier New"), size);
        editor.setText(text);
        editor.setRightIndent(indent);
        return editor.displayLines().constFirst().size();
    };
    // These 70 characters offer a break after each space, while the unbroken letters further down
    // can only be split by character count, which is why those are compared exactly.
    const QString probe = QStringLiteral("1 ").repeated(35);
    EXPECT_LE(firstLine(probe, 15, c.copyingIndent), 64);
    EXPECT_GT(firstLine(probe, 15, c.copyingIndent - 1), 64);

    // A typed line at the page indent holds exactly the printed line's characters, and each
    // centimetre step takes four of them away.
    const QString letters = QStringLiteral("x").repeated(80);
    EXPECT_EQ(firstLine(letters, 12, c.pageIndent), 64);
    // The expected first lines are 60, 56, 52 and 48 characters.
    for (int steps = 1; steps <= 4; ++steps) {
        SCOPED_TRACE(steps);
        EXPECT_EQ(firstLine(letters, 12, c.pageIndent + steps * c.centimetreStep), 64 - 4 * steps);
    }
}

} // namespace
} // namespace kx

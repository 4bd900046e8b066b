// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/editor/RichEditor.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextList>

#include "platform/ReportDocument.h"
#include "platform/RichTextIo.h"
#include "platform/TextLayout.h"

namespace kx {

// Extends a QTextEdit so that callers can address its text in a count where a paragraph break
// takes two characters, and by display lines after wrapping. Positions pass through toQtPosition
// on the way in and fromQtPosition on the way out, while line queries first force the layout and
// then walk the blocks. Edits to the document reach the two contents slots, which extend or drop
// the cached text that text() hands out. Keys, right clicks, pastes and drops are filtered or
// announced by signals before the base class acts on them, so connected handlers can change or
// stop many of them.
RichEditor::RichEditor(QWidget *parent)
    : QTextEdit(parent)
{
    setAcceptRichText(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(editorTextOption().wrapMode());
    // The selection stays visible when the editor loses the focus.
    QPalette p = palette();
    p.setColor(
        QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive,
               QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
    document()->setDefaultFont(editorFont(12));
    // text() trusts its cache only while document() is still this object, the one whose change
    // signals are connected below.
    m_watchedDocument = document();
    connect(document(), &QTextDocument::contentsChange, this, &RichEditor::onContentsChange);
    connect(document(), &QTextDocument::contentsChanged, this, &RichEditor::onContentsChanged);
}

void RichEditor::ensureLaidOut() const
{
    // Forces the layout of the whole document; Qt otherwise lays large texts out lazily.
    document()->documentLayout()->documentSize();
}

QString RichEditor::text() const
{
    // Typing only appends, so the text is kept up to date piece by piece (see onContentsChange);
    // a key press then costs no conversion of the whole document.
    if (document() != m_watchedDocument) {
        // A document set from outside is not followed.
        QString plain = document()->toPlainText();
        plain.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return plain;
    }
    // Any edit other than a short append leaves the cache invalid, and the full conversion waits
    // until somebody asks for the text. Several such edits in a row therefore cost one conversion.
    if (!m_textCacheValid) {
        m_textCache = document()->toPlainText();
        m_textCache.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        m_textCacheValid = true;
    }
    return m_textCache;
}

void RichEditor::onContentsChange(int position, int removed, int added)
{
    // Qt sends contentsChange before contentsChanged, so this flag tells onContentsChanged that
    // the details of the edit have already been dealt with here.
    m_changeSeen = true;
    const QTextDocument *doc = document();
    // characterCount() includes the closing paragraph separator, so the text ends at
    // characterCount() - 1. Typing "c" after "ab" gives position 2, added 1 and a count of 4: 2 +
    // 1 == 3, an append. A removal, an insertion further up or more than 64 new characters fails
    // the test and leads to a full rebuild.
    const bool appended = m_textCacheValid && m_watchedDocument == doc && removed == 0 && added > 0
        && added <= 64 && position + added == doc->characterCount() - 1;
    if (!appended) {
        m_textCacheValid = false;
        return;
    }
    // The same characters as QTextDocument::toPlainText gives, with CR LF paragraph breaks.
    for (int i = position; i < position + added; ++i) {
        const char16_t c = doc->characterAt(i).unicode();
        switch (c) {
        case 0xfdd0: // beginning and end of a frame
        case 0xfdd1:
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            m_textCache += QStringLiteral("\r\n");
            break;
        case QChar::Nbsp:
            m_textCache += QLatin1Char(' ');
            break;
        default:
            m_textCache += QChar(c);
            break;
        }
    }
}

void RichEditor::onContentsChanged()
{
    // A change that came without its details cannot be followed.
    if (!m_changeSeen) {
        m_textCacheValid = false;
    }
    // Cleared after each notification, so that an earlier edit's details cannot vouch for a later
    // change that brings none.
    m_changeSeen = false;
}

void RichEditor::setText(const QString &text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // setPlainText also resets Qt's undo history, so the previous content cannot be brought back
    // by undo.
    setPlainText(plain);
}

int RichEditor::textLength() const
{
    const QTextDocument *doc = document();
    // The first - 1 drops the closing separator, and blockCount() - 1 adds one more character for
    // each break. "ab" and "cd" in two paragraphs: 6 - 1 + 2 - 1 = 6, the length of "ab", CR LF,
    // "cd".
    return doc->characterCount() - 1 + doc->blockCount() - 1;
}

QString RichEditor::textRange(int start, int length) const
{
    // mid() clips a range that runs past the end, gives an empty string for a start beyond it, and
    // takes everything from `start` when the length is negative.
    return text().mid(start, length);
}

void RichEditor::replaceSelection(const QString &text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // insertText removes the selection first; without one the text goes in at the caret.
    textCursor().insertText(plain);
}

// Inverse of fromQtPosition for positions that exist in both counts. With paragraphs "ab" and
// "cd", the second starts at 3 for Qt and at 4 here, so 4 becomes 3 and 5 becomes 4. Position 3,
// between CR and LF, becomes 2, the end of "ab"; 100 becomes 5, the end of the text.
int RichEditor::toQtPosition(int position) const
{
    const QTextDocument *doc = document();
    if (position <= 0) {
        return 0;
    }
    // The last block starting at or before `position` in our count: block k starts at its Qt
    // position + k.
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {
        // Rounded up so that the search ends: with high == low + 1, rounding down would pick low
        // again and `low = middle` would make no progress.
        const int middle = (low + high + 1) / 2;
        if (doc->findBlockByNumber(middle).position() + middle <= position) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    const QTextBlock block = doc->findBlockByNumber(low);
    const int ourStart = block.position() + low;
    const int ourEnd = ourStart + block.length() - 1; // where its CR stands
    if (position <= ourEnd) {
        return block.position() + (position - ourStart);
    }
    return block.position() + block.length() - 1; // between CR and LF, or past the end: its end
}

int RichEditor::fromQtPosition(int qtPosition) const
{
    const QTextBlock block = document()->findBlock(qtPosition);
    // Each paragraph before this one contributes one extra character, so the block number is the
    // amount to add. A position outside the document finds no block and gets the extra characters
    // of all the breaks.
    return qtPosition + (block.isValid() ? block.blockNumber() : document()->blockCount() - 1);
}

QStringList RichEditor::displayLines() const
{
    ensureLaidOut();
    QStringList lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const QString text = block.text();
        // A block with no laid-out lines still yields one entry. displayLinesOf and wrappedLines
        // count it as one too, which keeps line numbers the same across all these methods.
        if (!layout || layout->lineCount() == 0) {
            lines << text;
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines << text.mid(line.textStart(), line.textLength());
        }
    }
    return lines;
}

std::vector<bool> RichEditor::wrappedLines() const
{
    ensureLaidOut();
    std::vector<bool> wrapped;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const int count = layout ? std::max(1, layout->lineCount()) : 1;
        for (int i = 0; i < count; ++i) {
            wrapped.push_back(i > 0);
        }
    }
    return wrapped;
}

int RichEditor::displayLineCount() const
{
    return static_cast<int>(displayLines().size());
}

namespace {

// Never less than 1, so that an empty paragraph, or one without a layout, still takes up a display
// line.
int displayLinesOf(const QTextBlock &block)
{
    const QTextLayout *layout = block.layout();
    return layout ? std::max(1, layout->lineCount()) : 1;
}

} // namespace

int RichEditor::lineOfPosition(int position) const
{
    ensureLaidOut();
    const int qtPos = toQtPosition(position);
    const QTextBlock target = document()->findBlock(qtPos);
    if (!target.isValid()) {
        return std::max(0, displayLineCount() - 1);
    }
    // Only the line counts of the blocks before it: their positions are not needed.
    int line = 0;
    for (QTextBlock block = document()->begin(); block.isValid() && block != target;
         block = block.next()) {
        line += displayLinesOf(block);
    }
    const QTextLayout *layout = target.layout();
    if (layout && layout->lineCount() > 0) {
        // The layout counts characters from the start of its own block, hence the subtraction. If
        // the first paragraph wraps into 3 lines, a position on the second line of the next
        // paragraph gives 3 + 1 = 4. When no line matches, the block's last line is used.
        const QTextLine l = layout->lineForTextPosition(qtPos - target.position());
        return line + (l.isValid() ? l.lineNumber() : layout->lineCount() - 1);
    }
    return line;
}

int RichEditor::lineStart(int lineIndex) const
{
    const auto [block, line] = blockOfDisplayLine(lineIndex);
    if (!block.isValid()) {
        // Past the last display line the answer is the end of the text, so the start of line n + 1
        // can serve as the end of line n for the last line too.
        return textLength();
    }
    const QTextLayout *layout = block.layout();
    const int inBlock = layout && layout->lineCount() > 0 ? layout->lineAt(line).textStart() : 0;
    return fromQtPosition(block.position() + inBlock);
}

QString RichEditor::displayLine(int lineIndex) const
{
    const auto [block, line] = blockOfDisplayLine(lineIndex);
    if (!block.isValid()) {
        return {};
    }
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0) {
        return block.text();
    }
    const QTextLine shown = layout->lineAt(line);
    return block.text().mid(shown.textStart(), shown.textLength());
}

std::pair<QTextBlock, int> RichEditor::blockOfDisplayLine(int lineIndex) const
{
    ensureLaidOut();
    int line = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const int count = displayLinesOf(block);
        if (lineIndex < line + count) {
            return {block, lineIndex - line};
        }
        line += count;
    }
    return {QTextBlock(), 0};
}

int RichEditor::selectionStart() const
{
    return fromQtPosition(textCursor().selectionStart());
}

int RichEditor::selectionLength() const
{
    const QTextCursor c = textCursor();
    // Both ends are converted separately because Qt's own difference counts a break once.
    // Selecting from "b" to "c" across the break in "ab", "cd" is 3 characters for Qt, but 5 - 1 =
    // 4 here.
    return fromQtPosition(c.selectionEnd()) - fromQtPosition(c.selectionStart());
}

QString RichEditor::selectedPlainText() const
{
    // Taken through a document fragment, because QTextCursor::selectedText() marks paragraph
    // breaks with U+2029 instead of a line feed.
    QString s = textCursor().selection().toPlainText();
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

void RichEditor::setSelection(int start, int length)
{
    QTextCursor c = textCursor();
    c.setPosition(toQtPosition(start));
    if (length > 0) {
        // The end is converted from `start + length` in our count; adding `length` to a Qt
        // position would overshoot by one for each break inside the range. The caret ends up at
        // the end of the selection.
        c.setPosition(toQtPosition(start + length), QTextCursor::KeepAnchor);
    }
    // textCursor() returned a copy, so the editor's caret moves only when the cursor is handed
    // back.
    setTextCursor(c);
}

int RichEditor::caretPosition() const
{
    return fromQtPosition(textCursor().position());
}

void RichEditor::selectAllText()
{
    selectAll();
}

void RichEditor::setRightIndent(int indent)
{
    m_rightIndent = std::max(0, indent);
    if (m_rightIndent == 0) {
        setLineWrapMode(QTextEdit::WidgetWidth);
    } else {
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        // An indent of 300 wraps at 1024 - 300 = 724 pixels. The lower bound of 1 keeps the width
        // positive for an indent of 1024 or more.
        setLineWrapColumnOrWidth(std::max(1, kReferenceWidth - m_rightIndent));
    }
}

bool RichEditor::isModified() const
{
    return document()->isModified();
}

void RichEditor::setModified(bool modified)
{
    document()->setModified(modified);
}

void RichEditor::clearUndoHistory()
{
    document()->clearUndoRedoStacks();
}

namespace {

// Merging touches only the properties set in `format`, so making text bold keeps its font and
// colour. With no selection, the merge into the current format decides how the next typed
// characters look.
void mergeFormat(QTextEdit &edit, const QTextCharFormat &format)
{
    QTextCursor c = edit.textCursor();
    if (c.hasSelection()) {
        c.mergeCharFormat(format);
    }
    edit.mergeCurrentCharFormat(format);
}

} // namespace

void RichEditor::applyFontName(const QString &family)
{
    QTextCharFormat f;
    f.setFontFamilies({family});
    mergeFormat(*this, f);
}

void RichEditor::applyPointSize(qreal size)
{
    if (size <= 0) {
        return;
    }
    QTextCharFormat f;
    f.setFontPointSize(size);
    mergeFormat(*this, f);
}

void RichEditor::applyBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeFormat(*this, f);
}

void RichEditor::applyItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeFormat(*this, f);
}

void RichEditor::applyUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeFormat(*this, f);
}

void RichEditor::applyColour(const QColor &colour)
{
    QTextCharFormat f;
    f.setForeground(colour);
    mergeFormat(*this, f);
}

void RichEditor::applyAlignment(Qt::Alignment alignment)
{
    setAlignment(alignment);
}

void RichEditor::applyBullets(bool on)
{
    QTextCursor c = textCursor();
    if (on) {
        // A paragraph already in a list is left as it is, so switching bullets on twice does not
        // start a second list.
        if (!c.currentList()) {
            c.createList(QTextListFormat::ListDisc);
        }
        return;
    }
    if (QTextList *list = c.currentList()) {
        // This copy is taken while the paragraph is still in the list, so it carries the list's
        // object index. Setting the index to -1 is what stops setBlockFormat from putting the
        // paragraph back into the list, and indent 0 returns the text to the margin.
        QTextBlockFormat bf = c.blockFormat();
        list->remove(c.block());
        bf.setIndent(0);
        bf.setObjectIndex(-1);
        c.setBlockFormat(bf);
    }
}

bool RichEditor::bulletsAt() const
{
    return textCursor().currentList() != nullptr;
}

void RichEditor::resetToPlainBlack(const QString &family, qreal pointSize)
{
    // Unlike the apply methods, this replaces the whole character format, so bold, colour and the
    // like do not survive. The default font is changed as well, for text that names no font of its
    // own.
    const QTextCharFormat format = plainBlackFormat(family, pointSize);
    setCurrentCharFormat(format);
    document()->setDefaultFont(format.font());
}

void RichEditor::setWrapColumns(int columns, const QFont &font)
{
    // setRightIndent subtracts the indent from the reference width again, so a computed width of
    // 700 becomes indent 324 and wraps at 700. A width of 1024 or more gives an indent of 0 after
    // clamping, which means wrapping at the window's edge.
    setRightIndent(kReferenceWidth
                   - editorWrapWidthFor(columns, font, document()->documentMargin()));
}

bool RichEditor::loadRtf(const QByteArray &rtf, QString *error, ReadNotes *notes)
{
    // Read into a separate document first, so that a failed read returns with the editor's content
    // untouched.
    QTextDocument scratch;
    if (!readRtfInto(rtf, scratch, error, notes)) {
        return false;
    }
    clear();
    QTextCursor c(document());
    c.insertFragment(QTextDocumentFragment(&scratch));
    // Must come last, since clearing and inserting count as modifications themselves.
    setModified(false);
    return true;
}

void RichEditor::loadPlainText(const QByteArray &bytes, ReadNotes *notes)
{
    QTextDocument scratch;
    readPlainTextInto(bytes, scratch, notes);
    setText(scratch.toPlainText());
    setModified(false);
}

QByteArray RichEditor::saveRtf() const
{
    return writeRtfFrom(*document());
}

void RichEditor::copyRangeTo(int start, int length, RichEditor &target, bool atEnd) const
{
    QTextCursor from(document());
    from.setPosition(toQtPosition(start));
    from.setPosition(toQtPosition(start + length), QTextCursor::KeepAnchor);
    QTextCursor to = target.textCursor();
    if (atEnd) {
        // Moving without KeepAnchor also drops the target's selection. At the caret, by contrast,
        // the inserted fragment replaces whatever is selected there.
        to.movePosition(QTextCursor::End);
    }
    to.insertFragment(from.selection());
}

void RichEditor::keyPressEvent(QKeyEvent *event)
{
    // Every key is offered through keyDown first; only keys that produce text and are not Ctrl
    // commands go on to keyPress. Handlers receive the event by reference and answer by changing
    // its fields, so they must be connected directly, not queued.
    KeyDownEvent down {event->key(), event->modifiers(), false};
    Q_EMIT keyDown(down);
    if (down.swallow) {
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Ctrl together with Alt is not taken as a command, because AltGr can arrive as that pair and
    // types characters on many keyboard layouts.
    const bool isCommand =
        (event->modifiers() & Qt::ControlModifier) && !(event->modifiers() & Qt::AltModifier);
    if (typed.isEmpty() || isCommand) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    KeyPressEvent press {typed, event->key(), false};
    Q_EMIT keyPress(press);
    // Judged on the text as the handlers left it. Backspace, Tab, Enter and Delete carry codes
    // below 32 or 127, so they still work once the text limit is reached.
    const bool printable = !press.text.isEmpty() && press.text.at(0).unicode() >= 32
        && press.text.at(0).unicode() != 127;
    if (press.swallow || (printable && textLength() >= m_textLimit)) {
        event->accept();
        return;
    }
    // The key event still holds the original character, so a replacement has to be inserted here
    // and the event kept from the base class.
    if (press.text != typed && !isReadOnly()) {
        textCursor().insertText(press.text);
        ensureCursorVisible();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void RichEditor::keyReleaseEvent(QKeyEvent *event)
{
    QTextEdit::keyReleaseEvent(event);
    // A held key can produce repeated release events; keyUp is sent only for the real one.
    if (!event->isAutoRepeat()) {
        Q_EMIT keyUp(event->key(), event->modifiers());
    }
}

void RichEditor::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        bool handled = false;
        // The position comes from the point clicked, not from the caret. If a handler takes the
        // click, the base class never sees it, so the caret and selection stay as they were.
        const int position =
            fromQtPosition(cursorForPosition(event->position().toPoint()).position());
        Q_EMIT rightButtonDown(event->globalPosition().toPoint(), position, handled);
        m_rightHandled = handled;
        if (handled) {
            event->accept();
            return;
        }
    }
    Q_EMIT mouseButtonDown();
    QTextEdit::mousePressEvent(event);
}

void RichEditor::contextMenuEvent(QContextMenuEvent *event)
{
    // The editor has no menu of its own; the window opens its menus from the right button.
    m_rightHandled = false;
    // Accepting the event keeps it from travelling on to the parent widget.
    event->accept();
}

bool RichEditor::canInsertFromMimeData(const QMimeData *source) const
{
    if (!m_pasteAllowed || source->hasUrls()) {
        return false;
    }
    return QTextEdit::canInsertFromMimeData(source);
}

void RichEditor::insertFromMimeData(const QMimeData *source)
{
    if (!m_pasteAllowed) {
        // The document stays unchanged, and the signal lets the window tell the user why nothing
        // was pasted.
        Q_EMIT pasteRefused();
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

void RichEditor::dragEnterEvent(QDragEnterEvent *event)
{
    // Files dropped on the editor are the window's business; text only while paste is allowed.
    if (event->mimeData()->hasUrls() || !m_pasteAllowed) {
        // An ignored drag event is offered to the parent widget, which can then take the files
        // itself. The move and drop handlers repeat the test because Qt delivers each of these
        // events separately.
        event->ignore();
        return;
    }
    QTextEdit::dragEnterEvent(event);
}

void RichEditor::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasUrls() || !m_pasteAllowed) {
        event->ignore();
        return;
    }
    QTextEdit::dragMoveEvent(event);
}

void RichEditor::dropEvent(QDropEvent *event)
{
    if (event->mimeData()->hasUrls() || !m_pasteAllowed) {
        event->ignore();
        return;
    }
    QTextEdit::dropEvent(event);
}

} // namespace kx

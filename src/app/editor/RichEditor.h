// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>

#include <QFont>
#include <QTextBlock>
#include <QTextEdit>

class QMimeData;

namespace kx {

struct ReadNotes;

// A key before the editor sees it. Setting `swallow` keeps it from the editor.
struct KeyDownEvent
{
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    bool swallow = false;
};

// A character about to be inserted. `text` may be changed (e.g. made a capital) or the
// insertion swallowed; `textBefore` is the editor's text before the insertion.
struct KeyPressEvent
{
    QString text;
    int key = 0;
    bool swallow = false;
};

// The rich-text editor of the program. Positions and lengths count a paragraph break as two
// characters (CR LF), as the commands and the stored texts do; display lines are the lines
// after soft wrapping.
//
// The right indent sets the wrap width: 0 wraps at the window's edge; any other value wraps at
// kReferenceWidth − indent pixels, whatever the size of the window, so that a line holds the
// same number of characters on every screen. One unit is one pixel.
class RichEditor : public QTextEdit
{
    Q_OBJECT

public:
    static constexpr int kReferenceWidth = 1024;

    explicit RichEditor(QWidget *parent = nullptr);

    // Text, with CR LF paragraph breaks.
    QString text() const;
    void setText(const QString &text);
    int textLength() const;
    QString textRange(int start, int length) const;
    void replaceSelection(const QString &text);

    // Display lines after soft wrapping, without their line breaks.
    QStringList displayLines() const;
    int displayLineCount() const;
    // Display line (from 0) of a position, and the position where a display line starts.
    int lineOfPosition(int position) const;
    int lineStart(int line) const;
    // One display line, without its line break; empty past the last.
    QString displayLine(int line) const;
    // True for a display line that continues a wrapped paragraph.
    std::vector<bool> wrappedLines() const;

    int selectionStart() const;
    int selectionLength() const;
    QString selectedPlainText() const;
    void setSelection(int start, int length);

    void setCaret(int position) { setSelection(position, 0); }

    int caretPosition() const;
    void selectAllText();

    int rightIndent() const { return m_rightIndent; }

    void setRightIndent(int indent);
    // The indent at which a line of `font` holds `columns` characters, as the shared line
    // layout lays them out.
    void setWrapColumns(int columns, const QFont &font);

    bool isModified() const;
    void setModified(bool modified);

    int textLimit() const { return m_textLimit; }

    void setTextLimit(int limit) { m_textLimit = limit; }

    void clearUndoHistory();

    // Empty margin left and right of the text area, in pixels.
    void setSideMargins(int pixels) { setViewportMargins(pixels, 0, pixels, 0); }

    // Paste from the clipboard or a drop is allowed only while this is on.
    void setPasteAllowed(bool allowed) { m_pasteAllowed = allowed; }

    bool pasteAllowed() const { return m_pasteAllowed; }

    // Editor font and attributes of the selection (or of what is typed next).
    void applyFontName(const QString &family);
    void applyPointSize(qreal size);
    void applyBold(bool on);
    void applyItalic(bool on);
    void applyUnderline(bool on);
    void applyColour(const QColor &colour);
    void applyAlignment(Qt::Alignment alignment);
    void applyBullets(bool on);
    bool bulletsAt() const;
    void resetToPlainBlack(const QString &family, qreal pointSize);

    // Load and save. Loading replaces everything and leaves the document not modified.
    // `notes` (when given) learns what the read noticed: a cut-off RTF document, a UTF-8
    // text and its characters code page 1250 cannot hold.
    bool loadRtf(const QByteArray &rtf, QString *error = nullptr, ReadNotes *notes = nullptr);
    void loadPlainText(const QByteArray &bytes, ReadNotes *notes = nullptr);
    QByteArray saveRtf() const;

    // Copies a formatted range of this editor to the caret of `target`, or to its end.
    void copyRangeTo(int start, int length, RichEditor &target, bool atEnd) const;

    // Positions in Qt's own count (one per paragraph break) and ours (two).
    int toQtPosition(int position) const;
    int fromQtPosition(int qtPosition) const;

Q_SIGNALS:
    void keyDown(kx::KeyDownEvent &event);
    void keyPress(kx::KeyPressEvent &event);
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    // Right button pressed at `position`; setting `handled` keeps the editor's own menu away.
    void rightButtonDown(QPoint globalPos, int position, bool &handled);
    // Any other mouse button press in the text, before the editor moves the caret.
    void mouseButtonDown();
    void pasteRefused();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void ensureLaidOut() const;
    // The paragraph that holds display line `lineIndex` and the line's number within it; an
    // invalid block past the last line.
    std::pair<QTextBlock, int> blockOfDisplayLine(int lineIndex) const;
    void onContentsChange(int position, int removed, int added);
    void onContentsChanged();

    int m_rightIndent = 0;
    int m_textLimit = 124000;
    bool m_pasteAllowed = true;
    bool m_rightHandled = false;
    // The text with CR LF breaks, kept while the document only grows at its end.
    mutable QString m_textCache;
    mutable bool m_textCacheValid = false;
    bool m_changeSeen = false;
    const QTextDocument *m_watchedDocument = nullptr;
};

} // namespace kx

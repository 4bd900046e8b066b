// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include <QColor>
#include <QWidget>

#include "core/TextWindowModel.h"

class QPlainTextEdit;

namespace kx {

class TMainForm;
struct ProgramState;

// The text window: a small stay-on-top window that shows the etalon while the student copies
// it and highlights the line (or the next word) being typed.
//
// It is made on its first showing and afterwards only hidden and shown; a visible window is
// never rebuilt, so a new etalon shows after the window was hidden.
class TTablaForm : public QWidget
{
    Q_OBJECT

public:
    TTablaForm(TMainForm &form, ProgramState &state);

    // Builds and shows the window from the etalon display lines; nothing without an etalon.
    void showEtalon();
    void hideWindow();
    // The window was created and is visible.
    bool isShown() const;
    // Follows the typing at a printable character or an Enter (`enter`). Called as the key is
    // pressed, before the character reaches the editor: the word highlight starts after the
    // character being typed. Reads the typed keystrokes, which already count this key.
    void followTyping(bool enter);
    // Highlights shown line `index` (from 0).
    void markLine(int index);
    // In a correction report: shows the etalon line that belongs to the caret's row.
    void reportSelection(int etalonLine);
    // Back to the first line (a new etalon was chosen).
    void resetLinePointer();
    // A word of the copy was marked as missing from the word list: the window turns yellow
    // until the next clock tick.
    void flashMarkedWord();
    void endFlash();
    QColor background() const;

    QPlainTextEdit *textArea() const { return m_text; }

    // What the window holds since its last build.
    const textwindow::Content &content() const { return m_content; }

    // The line being typed (P), and the line highlighted last (-1 when none is).
    int currentLine() const { return m_line; }

    int highlightedLine() const { return m_highlighted; }

    // The window's top, from the top of the screen's work area, as the typing places it.
    int windowTop() const { return m_top; }

    // Where it stands: windowTop(), unless that would cover the line being typed or an open
    // menu; then just below (or above) it.
    int shownWindowTop() const { return m_shownTop; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setBackground(const QColor &colour);
    void build();
    // Makes the font smaller until the longest shown line fits the window's width.
    void fitLongestLine();
    void moveTo(int top);
    // Moves the window to m_top, or clear of the caret's line and an open menu.
    void place();
    void watchMenus();
    void followMove();
    void clearHighlight();
    void placeCaretAtLine(int index);
    // Selects a range given in the window's CR LF positions.
    void selectRange(int start, int length);
    int toQtPosition(int position) const;
    void focusEditor();

    TMainForm &m_form;
    ProgramState &m_state;
    QPlainTextEdit *m_text;
    textwindow::Content m_content;
    bool m_exists = false;
    int m_top = textwindow::kStartTop;
    int m_shownTop = textwindow::kStartTop;
    int m_pointSize = 12; // the font's size before it is fitted to the longest line
    int m_line = 0; // P
    int m_lastLine = -1; // S
    int m_highlighted = -1;
    bool m_flashed = false;
};

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/copying/TTablaForm.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/editor/RichEditor.h"
#include "app/shell/TMainForm.h"
#include "core/LineTable.h"
#include "platform/Cp1250Codec.h"

namespace kx {

namespace {
// Shows the etalon in a read-only tool window and moves a highlight along it as the student types.
// showEtalon() has build() turn the etalon's display lines into m_content and the text area's
// paragraphs, and the marking functions index both, so they have an effect only after a build.
// followTyping() brings each key in: it moves the window, then marks a line or a word according to
// the etalon's kind. m_line is the line being typed, m_lastLine spares repeated marking, and
// m_highlighted follows what is marked. Window moves end in place(), which keeps clear of the
// caret and of an open menu.
const QColor kAqua(0x00, 0xff, 0xff);
} // namespace

namespace {

constexpr int kStartWidth = 644;
constexpr int kLinesAhead = 11; // beyond this many lines the window shows two lines ahead

// Window tops are counted from this point. With a panel 30 pixels high at the screen's top the
// origin is y = 30, so a top of 100 lands at 130. Without a screen the origin is (0, 0).
QPoint workAreaOrigin()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().topLeft() : QPoint();
}

} // namespace

// The form must already have its editor and actions, since the constructor connects to them. An
// action that is missing is skipped.
TTablaForm::TTablaForm(TMainForm &form, ProgramState &state)
    : QWidget(&form, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_form(form)
    , m_state(state)
    , m_text(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("TablaForm"));
    // Showing the window must not take the keyboard from the main window, where the typing goes
    // on.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_text->setObjectName(QStringLiteral("TablaText"));
    m_text->setAccessibleName(QStringLiteral("Etalon"));
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Must come before the palette is copied below: setPalette() would otherwise put the old
    // background back.
    setBackground(kAqua);
    QPalette p = m_text->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Text, QColor(Qt::black));
        // The highlight stays visible while the student types in the main window.
        p.setColor(group, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(
            group, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    }
    m_text->setPalette(p);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(12);
    m_text->setFont(font);
    // Keys reach the text widget, but the mouse reaches its viewport, so eventFilter() has to
    // watch both.
    m_text->installEventFilter(this);
    m_text->viewport()->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->addWidget(m_text);
    resize(kStartWidth, textwindow::kWindowHeight);
    // After resize(), because place() works with the window's height.
    moveTo(textwindow::kStartTop);
    // The line being typed stays visible as the caret moves.
    connect(&m_form.editor(), &QTextEdit::cursorPositionChanged, this, [this] {
        if (isShown()) {
            place();
        }
    });

    if (QAction *show = m_form.action(Act::ShowEtalon)) {
        // triggered comes from the user's choice, not from setChecked(), so code that sets the
        // check mark does not open or close the window.
        connect(show, &QAction::triggered, this, [this](bool checked) {
            if (checked) {
                showEtalon();
            } else {
                hideWindow();
            }
        });
    }
    if (QAction *showAll = m_form.action(Act::ShowAll)) {
        // Set before the connection is made, so that the stored value is not written back through
        // the handler.
        showAll->setChecked(m_state.preferences.showAll);
        // Shown at the window's next build.
        connect(showAll, &QAction::toggled, this, [this](bool on) {
            m_state.preferences.showAll = on;
        });
    }
    if (QAction *follows = m_form.action(Act::Follows)) {
        follows->setChecked(m_state.preferences.textWindowFollows);
        connect(follows, &QAction::toggled, this, [this](bool on) {
            m_state.preferences.textWindowFollows = on;
        });
        // Qt emits toggled before triggered, so the preference is already stored when followMove()
        // reads it here.
        connect(follows, &QAction::triggered, this, [this](bool on) {
            if (isShown()) {
                markLine(m_line);
                if (on) {
                    followMove();
                }
            }
            focusEditor();
        });
    }
}

// A hidden window is built anew at each showing, while a visible one keeps its content. m_line is
// not touched, so the highlight returns to the line being typed.
void TTablaForm::showEtalon()
{
    if (!m_state.window.etalonChosen || !m_state.buffers) {
        return;
    }
    if (m_exists && isVisible()) {
        if (!m_state.etalon.plainTextEtalon) {
            clearHighlight();
        }
        return;
    }
    if (!m_exists) {
        // The width is taken from the main window at the first showing: 1024 gives 1022, and
        // anything under 102 gives 100. Later showings keep the width the window has.
        resize(std::max(100, m_form.width() - 2), textwindow::kWindowHeight);
        m_pointSize = m_state.typing.copyingMode && m_state.preferences.editorFontHeight > 0
            ? m_state.preferences.editorFontHeight
            : 12;
    }
    // build() fills the document that fitLongestLine() measures, and the width must be set by
    // then.
    build();
    fitLongestLine();
    show();
    m_exists = true;
    watchMenus();
    markLine(m_line);
    // After show(), so that place() can use the height with the window's frame.
    moveTo(textwindow::shownTop(m_state.typing.keptTextLine, m_form.height()));
    if (!m_state.etalon.plainTextEtalon) {
        clearHighlight();
    }
}

void TTablaForm::build()
{
    textwindow::EtalonView view;
    const LineTable &lines = m_state.buffers->etalonDisplay;
    // A negative count gives an empty window, and one above kMaxLines is cut. The table's lines
    // are numbered from 1, those of the view from 0.
    const int count = std::clamp(m_state.etalon.etalonLineCount, 0, kMaxLines);
    view.lines.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        view.lines.emplace_back(lines.line(i));
    }
    view.fileName = toCp1250(QFileInfo(m_state.files.etalonPath).fileName());
    view.seriesMode = m_state.etalon.seriesMode;
    view.exerciseId = toCp1250(m_state.etalon.exerciseId);
    view.usesEnters = m_state.etalon.etalonUsesEnters;
    view.showAll = m_state.preferences.showAll;
    m_content = textwindow::buildContent(view);

    QStringList shown;
    shown.reserve(m_content.count());
    for (const std::string &line : m_content.lines) {
        shown << fromCp1250(line);
    }
    // One paragraph for each content line: markLine() and the mouse handler rely on the block
    // number being the index of the shown line.
    m_text->setPlainText(shown.join(QLatin1Char('\n')));
    setWindowTitle(fromCp1250(m_content.caption));
    // No line counts as marked after a rebuild, so the next character typed marks its line even if
    // the line number is the same as before.
    m_lastLine = -1;
    m_highlighted = -1;
}

void TTablaForm::fitLongestLine()
{
    constexpr int kSmallestPointSize = 6;
    // The fitting starts from m_pointSize, not from the last fitted size, so a shorter etalon gets
    // its larger letters back.
    QFont font = m_text->font();
    font.setPointSize(m_pointSize);
    // The text area's room, from the window's own width: a hidden window has not laid out
    // its text area yet.
    const int margins = layout() != nullptr
        ? layout()->contentsMargins().left() + layout()->contentsMargins().right()
        : 0;
    const int scrollBar = m_text->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_text);
    // With a width of 644, margins of 12, a frame of 1, a scroll bar of 16 and a document margin
    // of 4, the room is 644 - 12 - 2 - 16 - 8 = 606 pixels.
    const qreal room = width() - margins - 2 * m_text->frameWidth() - scrollBar
        - 2 * m_text->document()->documentMargin();
    // The line with the most characters stands for the widest one, which relies on the fixed-pitch
    // font asked for in the constructor.
    QString longest;
    for (QTextBlock block = m_text->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().size() > longest.size()) {
            longest = block.text();
        }
    }
    // One character more: the caret and the layout's rounding take a little of the room.
    longest += QLatin1Char(' ');
    // A smaller font until the longest etalon line fits on one line of the window.
    while (font.pointSize() > kSmallestPointSize
           && QFontMetricsF(font).horizontalAdvance(longest) > room) {
        // If the line needs 648 pixels at 10 points and 583 at 9, a room of 606 stops the loop at
        // 9. At 6 points it stops even if the line is still too long.
        font.setPointSize(font.pointSize() - 1);
    }
    m_text->setFont(font);
}

// m_exists stays true, so followTyping() goes on counting lines while the window is hidden.
void TTablaForm::hideWindow()
{
    hide();
}

bool TTablaForm::isShown() const
{
    return m_exists && isVisible();
}

// Four cases follow: Enter without correction keys, Enter with them, a character that moves the
// word highlight, and a character that moves the line highlight. Before the first showing no key
// is counted.
void TTablaForm::followTyping(bool enter)
{
    if (!m_exists) {
        return;
    }
    followMove();
    const int shownLines = m_content.count();
    if (enter && !m_state.typing.correctionKeys) {
        ++m_line;
        if (m_state.etalon.etalonUsesEnters && m_state.etalon.plainTextEtalon
            && m_line >= shownLines) {
            m_line = 0;
            placeCaretAtLine(0);
        }
        if (shownLines > kLinesAhead && m_line < shownLines - 1) {
            if (m_state.etalon.etalonUsesEnters) {
                markLine(m_line + 2);
            } else {
                placeCaretAtLine(m_line + 2);
            }
        }
        markLine(m_line);
        return;
    }
    // An etalon that is not plain text has no moving highlight here. One copied with Enters and
    // without correction keys moves on at Enter, which was dealt with above.
    if (!m_state.etalon.plainTextEtalon
        || (m_state.etalon.etalonUsesEnters && !m_state.typing.correctionKeys)) {
        return;
    }
    if (enter) {
        ++m_line;
        m_lastLine = m_line;
        if (m_line >= shownLines) {
            m_line = 0;
        }
        markLine(m_line);
        return;
    }
    const RichEditor &editor = m_form.editor();
    if (!m_state.etalon.shortLineEtalon) {
        // The key being typed is not in the editor yet.
        const textwindow::TypedWord word = textwindow::typedWord(
            m_content, editor.textLength() - m_state.typing.keptTextLength + 1);
        // With 100 characters kept and 140 in the editor, the word is looked up at 41. The line
        // comes from the word found, so deleting text moves the highlight back too.
        m_line = word.line;
        selectRange(word.range.start, word.range.length);
        return;
    }
    m_line = textwindow::caretShownLine(
        editor.lineOfPosition(editor.caretPosition()), m_state.typing.keptTextLine, shownLines);
    {
        // Marking only on a change of line leaves the window's scrolling alone while the student
        // types within one line.
        if (m_line != m_lastLine) {
            if (shownLines > kLinesAhead && m_line < shownLines - 1) {
                markLine(m_line + 2);
            }
            markLine(m_line);
            m_lastLine = m_line;
        }
    }
}

// An index outside the content leaves the old highlight as it is; callers use this when they look
// ahead near the end. The highlight is the text area's selection, so any other cursor change
// removes it.
void TTablaForm::markLine(int index)
{
    const QTextBlock block = m_text->document()->findBlockByNumber(index);
    if (index < 0 || index >= m_content.count() || !block.isValid()) {
        return;
    }
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    // With its line break, so that the highlight runs to the window's edge.
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    m_text->setTextCursor(cursor);
    m_text->ensureCursorVisible();
    m_highlighted = index;
}

void TTablaForm::reportSelection(int etalonLine)
{
    showEtalon();
    markLine(std::max(1, etalonLine + 3));
    markLine(std::max(0, etalonLine - 1));
}

// The pointer is reset even before the first showing, and showEtalon() then marks the line.
void TTablaForm::resetLinePointer()
{
    m_line = 0;
    m_lastLine = -1;
    if (m_exists) {
        markLine(0);
    }
}

bool TTablaForm::eventFilter(QObject *watched, QEvent *event)
{
    // A click marks the line under the mouse but leaves m_line alone, so the next marking by
    // followTyping() returns to the typed line. Over a report a click removes the highlight.
    if (watched == m_text->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_form.shown() == Shown::Report) {
            clearHighlight();
        } else {
            markLine(m_text->cursorForPosition(mouse->position().toPoint()).blockNumber());
        }
        focusEditor();
        return true;
    }
    // Swallowed because the text area would otherwise change its selection, which is the
    // highlight.
    if (watched == m_text->viewport()
        && (event->type() == QEvent::MouseButtonRelease
            || event->type() == QEvent::MouseButtonDblClick
            || event->type() == QEvent::MouseMove)) {
        return true;
    }
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide)
        && qobject_cast<QMenu *>(watched) && isShown()) {
        // After the event: the menu's place is final, and a closing one no longer counts.
        QTimer::singleShot(0, this, &TTablaForm::place);
    }
    return QWidget::eventFilter(watched, event);
}

// Any key gives the focus back to the editor and is itself dropped, not typed there. Escape also
// hides the window.
void TTablaForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        hideWindow();
    }
    event->accept();
    focusEditor();
}

// m_top keeps the wanted place even if place() has to move aside, so the window returns there once
// the way is free.
void TTablaForm::moveTo(int top)
{
    m_top = top;
    place();
}

void TTablaForm::place()
{
    const QPoint origin = workAreaOrigin();
    std::vector<textwindow::RowSpan> keepClear;
    auto keep = [&keepClear, &origin](const QRect &global) {
        // The lower end is exclusive: QRect::bottom() is the last row inside, hence the + 1. A
        // caret 16 rows high at 300, with the origin at 30, gives 270 to 286.
        keepClear.push_back({global.top() - origin.y(), global.bottom() + 1 - origin.y()});
    };
    const RichEditor &editor = m_form.editor();
    if (m_form.isVisible() && editor.isVisible()) {
        const QRect caret = editor.cursorRect();
        // The caret's rectangle is as high as its line.
        keep(QRect(editor.viewport()->mapToGlobal(caret.topLeft()), caret.size()));
    }
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        menu && menu->isVisible()) {
        keep(menu->frameGeometry());
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int areaHeight = screen ? screen->availableGeometry().height() : 768;
    // The frame's height is known once the window is visible; before that the height without the
    // frame is used.
    const int height = isVisible() ? frameGeometry().height() : this->height();
    m_shownTop = textwindow::topClearOf(m_top, height, keepClear, 0, areaHeight);
    move(origin + QPoint(1, m_shownTop));
}

void TTablaForm::watchMenus()
{
    // Installing a filter twice keeps one; menus made since the last showing are added.
    for (QMenu *menu : m_form.findChildren<QMenu *>()) {
        menu->installEventFilter(this);
    }
}

void TTablaForm::followMove()
{
    if (m_state.preferences.textWindowFollows) {
        moveTo(textwindow::followTop(m_state.typing.typedKeystrokes));
    }
}

// A cursor without an anchor selects nothing, and position 0 scrolls the text back to its top.
void TTablaForm::clearHighlight()
{
    QTextCursor cursor = m_text->textCursor();
    cursor.setPosition(0);
    m_text->setTextCursor(cursor);
    m_text->ensureCursorVisible();
    m_highlighted = -1;
}

// Scrolls to a line without highlighting it. The selection is lost and m_highlighted is not
// updated, so followTyping() calls markLine() afterwards.
void TTablaForm::placeCaretAtLine(int index)
{
    const QTextBlock block = m_text->document()->findBlockByNumber(index);
    if (!block.isValid()) {
        return;
    }
    m_text->setTextCursor(QTextCursor(block));
    m_text->ensureCursorVisible();
}

void TTablaForm::selectRange(int start, int length)
{
    // Qt counts the closing paragraph mark as a character: "abc" has a count of 4, and 3 is the
    // last place a cursor can stand.
    const int last = m_text->document()->characterCount() - 1;
    QTextCursor cursor = m_text->textCursor();
    cursor.setPosition(std::clamp(toQtPosition(start), 0, last));
    cursor.setPosition(std::clamp(toQtPosition(start + length), 0, last), QTextCursor::KeepAnchor);
    m_text->setTextCursor(cursor);
    m_text->ensureCursorVisible();
    m_highlighted = -1;
}

// Takes away one for each line start after the first that is not beyond the position. For "ab" and
// "cd" starting at 0 and 4, position 5 passes one start and becomes 4, the "d" of Qt's text.
int TTablaForm::toQtPosition(int position) const
{
    // Qt counts a line break as one character.
    const auto breaks = std::upper_bound(m_content.lineStart.begin() + (m_content.count() > 0),
                                         m_content.lineStart.end(),
                                         position)
        - (m_content.lineStart.begin() + (m_content.count() > 0));
    return position - static_cast<int>(breaks);
}

void TTablaForm::focusEditor()
{
    m_form.activateWindow();
    m_form.editor().setFocus();
}

void TTablaForm::setBackground(const QColor &colour)
{
    QPalette p = m_text->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, colour);
    }
    m_text->setPalette(p);
}

void TTablaForm::flashMarkedWord()
{
    setBackground(Qt::yellow);
    m_flashed = true;
}

// Can be called at every clock tick: without a flash it leaves the palette alone.
void TTablaForm::endFlash()
{
    if (m_flashed) {
        setBackground(kAqua);
        m_flashed = false;
    }
}

QColor TTablaForm::background() const
{
    return m_text->palette().color(QPalette::Active, QPalette::Base);
}

} // namespace kx

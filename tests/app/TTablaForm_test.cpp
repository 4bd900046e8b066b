// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/copying/TTablaForm.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextLayout>

#include "app/editor/RichEditor.h"
#include "app/shell/TMainForm.h"
#include "core/TextWindowModel.h"
#include "TimedCopyFixture.h"

namespace kx {
namespace {

// Shows the text window of a real main form, run headless, and reads back its text, highlight and
// place on the screen. Most of the tests fill the shared state with an etalon, call showEtalon,
// then report typing through followTyping or through keys sent to a widget. State that shapes the
// text must be set before showEtalon, because a visible window is not rebuilt. Line indexes count
// from 0, and a highlighted line of -1 means that nothing is highlighted.
class TextWindow : public test::TimedCopyFixture
{
protected:
    TTablaForm &window() { return form->textWindow(); }

    QString shownText() { return window().textArea()->toPlainText(); }

    // Qt joins the paragraphs of a selection with U+2029 instead of a newline, so a selection over
    // several lines does not compare equal to "\n" text.
    QString selected() { return window().textArea()->textCursor().selectedText(); }

    // Zero-based. An index past the end gives an invalid block, whose text is empty, so a missing
    // line fails the comparison instead of crashing.
    QString line(int index)
    {
        return window().textArea()->document()->findBlockByNumber(index).text();
    }

    // Plain-text etalon of `count` lines "sor 1", "sor 2", … copied with Enters, show-all off.
    void plainEtalon(int count)
    {
        // Static, so the strings outlive the call, and cleared because an earlier call may have
        // filled it.
        static std::vector<std::string> texts;
        texts.clear();
        for (int i = 1; i <= count; ++i) {
            texts.push_back("sor " + std::to_string(i));
        }
        // The pointers are taken in a second loop, once `texts` has stopped growing: a push_back
        // may reallocate and move the strings, leaving earlier c_str() pointers dangling.
        std::vector<const char *> lines;
        for (const std::string &text : texts) {
            lines.push_back(text.c_str());
        }
        chooseEtalon(lines);
        state.etalon.plainTextEtalon = true;
        state.etalon.etalonUsesEnters = true;
        state.preferences.showAll = false;
    }
};

TEST_F(TextWindow, NothingWithoutAnEtalon)
{
    // chooseEtalon, which sets etalonChosen, has not run here, so the request to show must have no
    // effect.
    window().showEtalon();
    EXPECT_FALSE(window().isShown());
}

TEST_F(TextWindow, TwoLineEtalonIsShownWholeUnderItsFileName)
{
    chooseEtalon({"Az ég kék", "Esik"});
    state.preferences.showAll = false;

    window().showEtalon();

    ASSERT_TRUE(window().isShown());
    // The file name in the title is the last part of the path that chooseEtalon sets.
    EXPECT_EQ(
        window().windowTitle(),
        QStringLiteral(u"E N T E R H A S Z N Á L A T T A L - LEVEL.TXT            Bezárás - Esc"));
    EXPECT_EQ(shownText(), QStringLiteral(u"Az ég kék\nEsik"));
    EXPECT_EQ(window().windowTop(), 225);
    // Showing without activation leaves the keyboard focus in the editor, where the copy is typed.
    EXPECT_TRUE(window().testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(window().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window().textArea()->isReadOnly());
}

TEST_F(TextWindow, ShowAllShowsSpacesAndLineEnds)
{
    chooseEtalon({"Az ég kék", "Esik a hó"});
    // With Enters in use the last line gets its ¶ too, although no line follows it.
    state.etalon.etalonUsesEnters = true;
    state.preferences.showAll = true;

    window().showEtalon();

    EXPECT_EQ(line(0), QStringLiteral(u"Az·ég·kék¶"));
    EXPECT_EQ(line(1), QStringLiteral(u"Esik·a·hó¶"));
}

TEST_F(TextWindow, ShowAllItemTakesEffectAtTheNextBuild)
{
    chooseEtalon({"Az ég kék"});
    window().showEtalon();
    // Show-all is not set in this test; the marks prove that it starts switched on.
    ASSERT_EQ(line(0), QStringLiteral(u"Az·ég·kék¶"));

    form->action(Act::ShowAll)->trigger();
    EXPECT_FALSE(state.preferences.showAll);
    EXPECT_EQ(line(0), QStringLiteral(u"Az·ég·kék¶")); // a visible window is not rebuilt

    // The new setting is read when a hidden window is shown again, so the hide is needed before
    // the second showEtalon.
    window().hideWindow();
    window().showEtalon();
    EXPECT_EQ(line(0), QStringLiteral(u"Az ég kék"));
}

TEST_F(TextWindow, EnterAfterTheLastLineHighlightsTheFirstAgain)
{
    plainEtalon(3);
    window().showEtalon();
    ASSERT_EQ(window().highlightedLine(), 0);

    QList<int> highlighted;
    // Four Enters on three lines, starting from index 0, give 1, 2, then back to 0, then 1.
    for (int i = 0; i < 4; ++i) {
        window().followTyping(true);
        highlighted << window().highlightedLine();
    }
    EXPECT_EQ(highlighted, QList<int>({1, 2, 0, 1}));
    // Five characters are enough to pin where the selection starts, and leave open how far it
    // reaches.
    EXPECT_EQ(selected().left(5), QStringLiteral("sor 2"));
}

TEST_F(TextWindow, EnterWithCorrectionKeysAlsoWraps)
{
    plainEtalon(2);
    state.typing.correctionKeys = true;
    window().showEtalon();

    window().followTyping(true);
    EXPECT_EQ(window().highlightedLine(), 1);
    window().followTyping(true);
    EXPECT_EQ(window().currentLine(), 0);
    EXPECT_EQ(window().highlightedLine(), 0);
}

TEST_F(TextWindow, LongEtalonShowsTwoLinesAheadThenTheCurrentOne)
{
    plainEtalon(20);
    window().showEtalon();

    window().followTyping(true);

    EXPECT_EQ(window().highlightedLine(), 1);
    EXPECT_EQ(selected().left(5), QStringLiteral("sor 2"));
}

TEST_F(TextWindow, TheWindowMovesDownAsTheCopyGrows)
{
    plainEtalon(3);
    window().showEtalon();

    struct Case
    {
        int keystrokes;
        int top;
    };

    // 300 keystrokes still belong to the first position and 301 is the first to move it, from 225
    // by 125 to 350. 600 gives another 125, and 901 sends the window back up to 110.
    const Case cases[] = {{300, 225}, {301, 350}, {600, 475}, {901, 110}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keystrokes);
        state.typing.typedKeystrokes = c.keystrokes;
        window().followTyping(false);
        EXPECT_EQ(window().windowTop(), c.top);
    }

    // Unchecked, it stays where it is.
    form->action(Act::Follows)->trigger();
    EXPECT_FALSE(state.preferences.textWindowFollows);
    // Ten keystrokes would put the window at 225, so staying at 110 shows that the count is
    // ignored while following is off.
    state.typing.typedKeystrokes = 10;
    window().followTyping(false);
    EXPECT_EQ(window().windowTop(), 110);
    // Checked again, it moves at once.
    form->action(Act::Follows)->trigger();
    // No followTyping call comes between, so the menu item itself moves the window, using the ten
    // keystrokes still in the state.
    EXPECT_EQ(window().windowTop(), 225);
}

// Wherever the typing rules put the window, the line being typed and an open menu stay
// visible: the window stands below (or above) them instead.
TEST_F(TextWindow, NeverCoversTheTypedLineOrAnOpenMenu)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The form starts at the corner of the usable screen area and is at most 700 high, so that it
    // also fits a small screen.
    form->setGeometry(area.x(), area.y(), 1000, std::min(area.height(), 700));
    form->show();
    plainEtalon(30);
    window().showEtalon();
    ASSERT_TRUE(window().isShown());

    // Turns global coordinates into rows counted from the top of the usable area. QRect::bottom()
    // is the last row inside, hence the + 1: a rectangle at row 100, 20 high, gives 100 and 120.
    auto rows = [&area](const QRect &global) {
        return std::pair {global.top() - area.y(), global.bottom() + 1 - area.y()};
    };
    // Two half-open ranges overlap only if each starts before the other ends, so a window at row
    // 120 does not cover a line that ends at 120. It uses shownWindowTop, the place really taken,
    // and not windowTop, the place that the typing rules ask for.
    auto covers = [this, &rows](const QRect &global) {
        const auto [top, bottom] = rows(global);
        const int windowTop = window().shownWindowTop();
        return windowTop < bottom && top < windowTop + window().frameGeometry().height();
    };
    RichEditor &editor = form->editor();
    auto caretLine = [&editor] {
        // cursorRect is in viewport coordinates and must be mapped before it can be compared with
        // the window.
        const QRect caret = editor.cursorRect();
        return QRect(editor.viewport()->mapToGlobal(caret.topLeft()), caret.size());
    };

    // Line by line down the editor: the window never covers the caret's line.
    bool moved = false;
    for (int line = 0; line < 25; ++line) {
        SCOPED_TRACE(line);
        type(QStringLiteral("sor\r"));
        EXPECT_FALSE(covers(caretLine()));
        // Giving way to the caret must not alter the rule's own position, which still follows from
        // the keystroke count alone.
        EXPECT_EQ(window().windowTop(), textwindow::followTop(state.typing.typedKeystrokes));
        // Records whether the window had to give way at least once; otherwise the loop could pass
        // without testing that.
        moved = moved || window().shownWindowTop() != window().windowTop();
    }
    EXPECT_TRUE(moved); // the caret did pass the window's rows

    // The stopwatch menu opened over the window.
    editor.setCaret(0);
    QMenu *menu = form->stopwatchMenu();
    // Opens 20 pixels below the window's top edge, so that the two would overlap if the window
    // stayed.
    menu->popup(area.topLeft() + QPoint(40, window().shownWindowTop() + 20));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_FALSE(covers(menu->frameGeometry()));
    menu->hide();
    QCoreApplication::processEvents();
    // With the menu closed and the caret on the first line, nothing is in the way and the window
    // returns to its rule position.
    EXPECT_EQ(window().shownWindowTop(), window().windowTop());
}

TEST_F(TextWindow, EscHidesTheWindowAndTypingGoesOn)
{
    plainEtalon(3);
    window().showEtalon();
    ASSERT_TRUE(window().isShown());

    QTest::keyClick(window().textArea(), Qt::Key_Escape);
    EXPECT_FALSE(window().isShown());

    type(QStringLiteral("abc"));
    EXPECT_EQ(form->editor().text(), QStringLiteral("abc"));
}

TEST_F(TextWindow, KeysInTheWindowDoNotHideIt)
{
    plainEtalon(3);
    window().showEtalon();

    QTest::keyClick(window().textArea(), Qt::Key_A);

    EXPECT_TRUE(window().isShown());
    EXPECT_EQ(shownText(), QStringLiteral("sor 1\nsor 2\nsor 3"));
}

TEST_F(TextWindow, ClickHighlightsTheClickedLineOrClearsInAReport)
{
    plainEtalon(3);
    window().showEtalon();
    QPlainTextEdit *area = window().textArea();
    // This rectangle is in viewport coordinates, so the click must go to the viewport and not to
    // the text area.
    const QRect second = area->cursorRect(QTextCursor(area->document()->findBlockByNumber(1)));

    QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(window().highlightedLine(), 1);

    form->setShown(Shown::Report);
    QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(window().highlightedLine(), -1);
    EXPECT_TRUE(selected().isEmpty());
}

TEST_F(TextWindow, ShowEtalonItemHidesAndShows)
{
    plainEtalon(3);
    QAction *item = form->action(Act::ShowEtalon);
    ASSERT_TRUE(item->isChecked());

    // The item starts checked though the window has not been shown yet, so the first trigger only
    // switches it off and the second one brings the window up.
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(window().isShown());

    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(window().isShown());

    item->trigger();
    EXPECT_FALSE(window().isShown());
}

TEST_F(TextWindow, LongLineEtalonHighlightsTheWordBeingTyped)
{
    chooseEtalon({"alma korte szilva", "barack dinnye"});
    state.etalon.plainTextEtalon = true;
    state.etalon.shortLineEtalon = false;
    state.etalon.etalonUsesEnters = false;
    state.preferences.showAll = true;
    window().showEtalon();
    // The window's line break is typed as a space here. The first line takes 17 characters and the
    // space makes 18, so a caret at 20 stands two letters into "barack".
    form->editor().setText(QStringLiteral("alma korte szilva ba"));
    form->editor().setCaret(form->editor().textLength());

    // The "r" of "barack" is being typed, on the window's second line.
    window().followTyping(false);

    EXPECT_EQ(selected(), QStringLiteral("barack"));
    EXPECT_EQ(window().currentLine(), 1);
}

TEST_F(TextWindow, EveryEtalonLineFitsOneLineOfTheWindow)
{
    // 78 characters: at the starting size the line would wrap and leave a one-word tail.
    const std::string longLine =
        "Az anyanyelvunk abece szerinti rendje szerint a szavak sorba rendezhetok ma is";
    ASSERT_EQ(longLine.size(), 78u);
    chooseEtalon({longLine.c_str(), "rovid sor"});
    state.preferences.showAll = true;
    state.typing.copyingMode = true;
    state.preferences.editorFontHeight = 16;
    window().showEtalon();

    QPlainTextEdit *text = window().textArea();
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
        SCOPED_TRACE(block.text().toStdString());
        text->document()->documentLayout()->blockBoundingRect(block); // lays the block out
        ASSERT_NE(block.layout(), nullptr);
        // lineCount counts the rows that the block takes on the screen after wrapping, so 1 means
        // that it was not broken.
        EXPECT_EQ(block.layout()->lineCount(), 1);
    }
    // The fit must come from a smaller font than the editor's 16.
    EXPECT_LT(text->font().pointSize(), 16);
}

TEST_F(TextWindow, ShortLineEtalonFollowsTheCaretLine)
{
    plainEtalon(5);
    // Replaces the flag set by plainEtalon. Without Enters in the etalon, the line comes from the
    // caret: two line breaks before it give index 2, with no Enter reported to followTyping.
    state.etalon.etalonUsesEnters = false;
    window().showEtalon();
    form->editor().setText(QStringLiteral("sor 1\r\nsor 2\r\nso"));
    form->editor().setCaret(form->editor().textLength());

    window().followTyping(false);

    EXPECT_EQ(window().currentLine(), 2);
    EXPECT_EQ(window().highlightedLine(), 2);
}

TEST_F(TextWindow, NotPlainTextEtalonShowsWithoutHighlight)
{
    chooseEtalon({"egy", "ketto", "harom"});
    state.etalon.plainTextEtalon = false;

    window().showEtalon();

    EXPECT_EQ(window().highlightedLine(), -1);
    EXPECT_TRUE(selected().isEmpty());
}

TEST_F(TextWindow, ReportSelectionMarksTheLineBeforeTheRow)
{
    plainEtalon(10);

    // Row 4 marks index 3, and the call shows the window itself, without showEtalon.
    window().reportSelection(4);

    EXPECT_TRUE(window().isShown());
    EXPECT_EQ(window().highlightedLine(), 3);
}

TEST_F(TextWindow, NewDocumentGoesBackToTheFirstLine)
{
    plainEtalon(5);
    window().showEtalon();
    window().followTyping(true);
    window().followTyping(true);
    ASSERT_EQ(window().currentLine(), 2);

    form->newDocument();

    EXPECT_EQ(window().currentLine(), 0);
    EXPECT_EQ(window().highlightedLine(), 0);
}

TEST_F(TextWindow, KeptTextMovesTheShownWindowDown)
{
    plainEtalon(3);
    form->resize(1000, 740);
    // Set before showEtalon, which adds the shift of 42 to the usual 225 and places the window at
    // 267.
    state.typing.keptTextLine = 3;

    window().showEtalon();

    EXPECT_EQ(window().windowTop(), 225 + 42);
}

} // namespace
} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/copying/KeystrokeFilter.h"

#include <set>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/copying/TTablaForm.h"
#include "app/copying/TVidd.h"
#include "app/editor/RichEditor.h"
#include "app/shell/TMainForm.h"
#include "core/Cp1250.h"
#include "LoginScript.h"
#include "MainWindowTesting.h"
#include "platform/Dialogs.h"

namespace kx {
namespace {

// Types into the editor of a TMainForm and checks what happens to each key: where it lands,
// whether changed text is put back, what is counted and which actions or marks change. SetUp
// builds the form on a ProgramState with a fake clock, scripted dialogs and a silent beep, then
// runs a cancelled login. The tests send key and mouse events, or change the document behind the
// filter's back with a cursor. They then read the editor, state.typing and dialogs.shown. Flags in
// the state have to be set before the keys they are meant to affect.
class Typing : public ::testing::Test
{
protected:
    // The clock, dialogs and beep hook go into the state before the form is built on it. The login
    // script comes last because it needs a finished form.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        state.clock = &clock;
        state.dialogs = &dialogs;
        state.beepHook = [] {
        };
        test::prepareWorkspace(state, m_dir.path());
        form = std::make_unique<TMainForm>(state);
        // Returns 1, the value of QDialog::Accepted, without opening anything, so no test waits
        // for a user.
        form->execDialog = [](QDialog &) {
            return 1;
        };
        scriptCancelledLogin(*form);
    }

    RichEditor &editor() const { return form->editor(); }

    // Key by key, as a keyboard sends them (QTest::keyClicks knows only ASCII).
    void type(const QString &text) { test::typeKeys(editor(), text); }

    void press(Qt::Key key) { QTest::keyClick(&editor(), key); }

    // What a drag and drop does to the text: a word taken out and put back elsewhere.
    void moveText(int from, int length, int to)
    {
        // The target position counts in the text after the removal, not before it. Editing through
        // a QTextCursor sends no key event, so the change is made without a keystroke.
        QTextCursor cursor(editor().document());
        cursor.setPosition(from);
        cursor.setPosition(from + length, QTextCursor::KeepAnchor);
        const QString moved = cursor.selectedText();
        cursor.removeSelectedText();
        cursor.setPosition(to);
        cursor.insertText(moved);
    }

    void leftClick()
    {
        // Mouse events go to the viewport because a scroll area receives them there, not on the
        // outer widget. The release names the left button as its cause but lists no button as
        // held.
        QMouseEvent press(QEvent::MouseButtonPress,
                          QPointF(4, 4),
                          QPointF(4, 4),
                          Qt::LeftButton,
                          Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(editor().viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease,
                            QPointF(4, 4),
                            QPointF(4, 4),
                            Qt::LeftButton,
                            Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(editor().viewport(), &release);
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const ShownMessage &m : dialogs.shown) {
            texts << m.text;
        }
        return texts;
    }

    // Members are destroyed in reverse order, so the form goes first, while the state it was built
    // on and the clock and dialogs that the state points to still exist. The folder is removed
    // last.
    QTemporaryDir m_dir;
    FakeClock clock;
    ScriptedDialogs dialogs;
    ProgramState state;
    std::unique_ptr<TMainForm> form;
};

TEST_F(Typing, CorrectionKeysOffLetTheTextOnlyGrowAtItsEnd)
{
    type(QStringLiteral(u"alma körte"));
    // Each of these keys must leave both text and caret alone. The text has 4 + 1 + 5 = 10
    // characters, so the caret has to stay at 10 even after Left, Up or Home.
    const Qt::Key refused[] = {
        Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home};
    for (const Qt::Key key : refused) {
        SCOPED_TRACE(key);
        press(key);
        EXPECT_EQ(editor().text(), QStringLiteral(u"alma körte"));
        EXPECT_EQ(editor().caretPosition(), 10);
    }
    // A click puts the caret in the middle; the next key still lands at the end.
    editor().setCaret(3);
    leftClick();
    type(QStringLiteral("x"));
    // Right, End and the page keys stay, but act at the end; a selection made with them is gone
    // before the next key.
    press(Qt::Key_End);
    // Shift makes this a selection. If it survived until the next key, "y" would replace the
    // selected text instead of being added to it.
    QTest::keyClick(&editor(), Qt::Key_PageUp, Qt::ShiftModifier);
    type(QStringLiteral("y"));
    EXPECT_EQ(editor().text(), QStringLiteral(u"alma körtexy"));
    // Backspace and Delete were pressed above, but a refused key does not count as a correction.
    EXPECT_EQ(state.typing.correctionPresses, 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Typing, TextChangedInTheMiddleIsPutBackAtTheNextKey)
{
    type(QStringLiteral(u"alma körte szilva"));
    // Taking out the last six characters leaves "alma körte ", and putting them in at 5 gives the
    // text asserted below, with the space now at the end.
    moveText(11, 6, 5); // "szilva" dragged before "körte"
    ASSERT_EQ(editor().text(), QStringLiteral(u"alma szilvakörte "));
    type(QStringLiteral("x"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, MessageKind::Information);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Hamis"));
    // The key that triggers the check is not lost: the old text comes back first, then "x" is
    // added at its end.
    EXPECT_EQ(editor().text(), QStringLiteral(u"alma körte szilvax"));
    // And the accepted text follows again from there.
    type(QStringLiteral("y"));
    // Still one message: after the put-back the accepted text matches the editor again, so "y"
    // raises no second one.
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(editor().text(), QStringLiteral(u"alma körte szilvaxy"));
}

TEST_F(Typing, LinesSurviveThePutBack)
{
    // A line is typed as a lone CR, while text() gives CR LF. The put-back must neither lose the
    // break nor double it.
    type(QStringLiteral(u"első sor\rmásodik"));
    QTextCursor cursor(editor().document());
    cursor.setPosition(2);
    cursor.insertText(QStringLiteral("XX"));
    type(QStringLiteral("!"));
    EXPECT_EQ(messages(), QStringList {QStringLiteral("Hamis")});
    EXPECT_EQ(editor().text(), QStringLiteral(u"első sor\r\nmásodik!"));
}

TEST_F(Typing, MouseClickPutsTheTextBackSilently)
{
    type(QStringLiteral(u"alma körte szilva"));
    // Moving the first five characters to 11 in the remaining "körte szilva" gives "körte
    // szilvalma a". The length stays 17, so a comparison of lengths alone would not notice the
    // change.
    moveText(0, 5, 11);
    leftClick();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(editor().text(), QStringLiteral(u"alma körte szilva"));
    // Saving checks the same way.
    QTextCursor cursor(editor().document());
    cursor.setPosition(0);
    cursor.deleteChar();
    // The name is queued before save() runs, so the file dialog can be answered without a user.
    dialogs.fileNames.push_back(state.folders.dataFolder + QStringLiteral("a.rtf"));
    ASSERT_TRUE(form->save());
    EXPECT_EQ(editor().text(), QStringLiteral(u"alma körte szilva"));
    EXPECT_TRUE(dialogs.shown.empty());
}

// The long text is set directly, not typed, and differs from the accepted one. The next key
// neither reports that nor replaces the accepted text, which stays as it was after the eight typed
// letters. The caret at 10 still does not decide where "y" goes.
TEST_F(Typing, LongTextIsNeitherCheckedNorTakenButTypingStaysAtItsEnd)
{
    type(QStringLiteral("abcdefgh"));
    const QString accepted = state.typing.acceptedText;
    const QString longText = QString(32005, QLatin1Char('x'));
    editor().setText(longText);
    editor().setCaret(10);
    type(QStringLiteral("y"));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(editor().text(), longText + QLatin1Char('y'));
    EXPECT_EQ(state.typing.acceptedText, accepted);
}

// Five letters are too few for a check: "ab" moved behind "cde" stays there without a message, and
// "f" is added to the changed text.
TEST_F(Typing, ShortTextIsNeverChecked)
{
    type(QStringLiteral("abcde"));
    moveText(0, 2, 3);
    ASSERT_EQ(editor().text(), QStringLiteral("cdeab"));
    type(QStringLiteral("f"));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(editor().text(), QStringLiteral("cdeabf"));
}

TEST_F(Typing, CountsKeystrokesAndSyllablesLive)
{
    type(QStringLiteral(u"Árvíz"));
    // "Á" needs Shift and counts two, the other four letters one each, which makes 6. The two
    // vowels give the two syllables.
    EXPECT_EQ(state.typing.typedKeystrokes, 6);
    EXPECT_EQ(state.typing.lineSyllables, 2);
    EXPECT_EQ(form->panelText(4), QStringLiteral(u"Leütésszám:   6   Szótagszám:   2"));
    press(Qt::Key_Return);
    // Enter is itself a keystroke, 6 + 1 = 7, but it starts a new line and so sets the syllables
    // of the line back to 0.
    EXPECT_EQ(state.typing.typedKeystrokes, 7);
    EXPECT_EQ(state.typing.lineSyllables, 0);
    EXPECT_TRUE(form->panelText(4).endsWith(QStringLiteral(u"Szótagszám:   0")));
    type(QStringLiteral(u"ő…?"));
    EXPECT_EQ(state.typing.typedKeystrokes, 11); // ő 1, … 1, ? 2
    EXPECT_EQ(state.typing.lineSyllables, 1);
    // A new document starts the counts again.
    dialogs.answers.push_back(Answer::No);
    form->newDocument();
    EXPECT_EQ(state.typing.typedKeystrokes, 0);
    // The accepted text is dropped with the old document. Otherwise the first key in the new one
    // would be compared with text that is gone.
    EXPECT_FALSE(state.typing.acceptedTextValid);
    type(QStringLiteral("a"));
    EXPECT_EQ(state.typing.typedKeystrokes, 1);
}

TEST_F(Typing, CorrectionKeysOnCountTheirPresses)
{
    // Correction keys are off after the student login, so one toggle turns them on.
    form->toggleCorrectionKeys();
    ASSERT_TRUE(state.typing.correctionKeys);
    type(QStringLiteral("abcdef"));
    for (int i = 0; i < 3; ++i) {
        press(Qt::Key_Backspace);
    }
    // Three Backspaces take "abcdef" to "abc". Home then only moves the caret, and Delete removes
    // "a", so the count goes to 4 and not to 5.
    EXPECT_EQ(state.typing.correctionPresses, 3);
    EXPECT_EQ(editor().text(), QStringLiteral("abc"));
    press(Qt::Key_Home);
    press(Qt::Key_Delete);
    EXPECT_EQ(state.typing.correctionPresses, 4);
    EXPECT_EQ(editor().text(), QStringLiteral("bc"));
}

// Teacher mode is set directly in the state, without a teacher login. Only Delete counts as a
// press here, not Home, and the moved text is neither reported nor refused.
TEST_F(Typing, TeacherModeCountsPressesAndIsNeverChecked)
{
    state.session.teacherMode = true;
    type(QStringLiteral("abcdefgh"));
    press(Qt::Key_Home);
    press(Qt::Key_Delete);
    moveText(0, 3, 4);
    type(QStringLiteral("x"));
    EXPECT_EQ(state.typing.correctionPresses, 1);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Typing, InternetTextGetsSentenceCapitals)
{
    state.internet.internetTextInUse = true;
    // The full stop after "vége" and the exclamation mark end a sentence, but the one after the
    // number 12 does not, so "év" stays small.
    type(QStringLiteral(u"alma vége. élet 12. év! ó"));
    EXPECT_EQ(editor().text(), QStringLiteral(u"Alma vége. Élet 12. év! Ó"));
    // The capitals are counted as typed: A and É and Ó need Shift, so does "!".
    EXPECT_EQ(state.typing.typedKeystrokes, 25 + 4);
}

TEST_F(Typing, FirstKeystrokeSetsUpTheCopy)
{
    // Both actions are enabled first, so that finding them disabled after the first key shows a
    // real change.
    for (const Act name : {Act::WorkView, Act::Correct}) {
        form->action(name)->setEnabled(true);
    }
    state.typing.rightIndentZeroOnFirstKey = true;
    editor().setRightIndent(300);
    state.internet.liveWordCheck = true;
    type(QStringLiteral("a"));
    EXPECT_FALSE(form->action(Act::WorkView)->isEnabled());
    EXPECT_FALSE(form->action(Act::Correct)->isEnabled());
    EXPECT_FALSE(form->action(Act::BtnCorrect)->isEnabled());
    EXPECT_EQ(editor().rightIndent(), 0);
    EXPECT_FALSE(state.internet.liveWordCheck); // not an internet text
    EXPECT_EQ(state.typing.firstKeystrokeTime, clock.now());
    clock.advanceMs(5000);
    type(QStringLiteral("b"));
    // The clock moved on by 5 seconds between the keys. The first time stays where it was, and
    // only the last time follows the second key.
    EXPECT_EQ(state.typing.firstKeystrokeTime, clock.now().addMSecs(-5000));
    EXPECT_EQ(state.typing.lastKeystrokeTime, clock.now());
}

TEST_F(Typing, CorrectionIsOfferedAfterAnEnterOrThirtyKeystrokes)
{
    QAction *correct = form->action(Act::Correct);
    type(QStringLiteral("abc\r"));
    EXPECT_FALSE(correct->isEnabled()); // no etalon
    state.window.etalonChosen = true;
    type(QStringLiteral("d"));
    // The earlier Enter is in the text but was typed before an etalon was chosen. An ordinary key
    // does not make up for it; the next Enter does.
    EXPECT_FALSE(correct->isEnabled());
    type(QStringLiteral("\r"));
    EXPECT_TRUE(correct->isEnabled());
    EXPECT_TRUE(form->action(Act::BtnCorrect)->isEnabled());

    dialogs.answers.push_back(Answer::No);
    form->newDocument();
    state.window.etalonChosen = true;
    type(QString(30, QLatin1Char('x')));
    EXPECT_FALSE(correct->isEnabled());
    type(QStringLiteral("x"));
    EXPECT_FALSE(correct->isEnabled()); // 30 before this key
    // This is the 32nd key and finds 31 before it. The count must be above 30 when the key
    // arrives, so the 31st, which found exactly 30, was not enough.
    type(QStringLiteral("x"));
    EXPECT_TRUE(correct->isEnabled());
}

// In the viewing state keys leave no trace in the typing data: no count, no time of a first
// keystroke and no accepted text.
TEST_F(Typing, ViewingStateLetsNothingThrough)
{
    state.window.viewing = true;
    type(QStringLiteral("abc"));
    press(Qt::Key_Escape);
    EXPECT_EQ(state.typing.typedKeystrokes, 0);
    EXPECT_TRUE(state.typing.firstKeystrokeTime.isNull());
    EXPECT_FALSE(state.typing.acceptedTextValid);
}

// A word list made of a fixed set. Words are compared byte for byte, so capitals matter, and
// accented words have to be given in cp1250, as the tests do with cp1250::fromUtf8.
class ListOf : public WordList
{
public:
    explicit ListOf(std::set<std::string> words)
        : m_words(std::move(words))
    {
    }

    bool contains(std::string_view word) const override
    {
        // The view is copied into a string because a std::set<std::string> with the default
        // comparison cannot be searched with a string_view.
        return m_words.count(std::string(word)) > 0;
    }

private:
    std::set<std::string> m_words;
};

// Needs an internet text, the live check, a running stopwatch and a chosen etalon, all set before
// typing. The first line is Alma at 0 to 3, korte at 5 to 9, the comma at 10 and szilva from 12,
// which gives the positions checked below.
TEST_F(Typing, LiveWordCheckMarksWordsMissingFromTheList)
{
    state.internet.internetTextInUse = true;
    state.internet.liveWordCheck = true;
    state.stopwatch.stopwatchRunning = true;
    state.window.etalonChosen = true;
    form->typing().setWordList(std::make_shared<ListOf>(
        std::set<std::string> {cp1250::fromUtf8("Alma"), cp1250::fromUtf8("körte"), "szilva"}));
    int markSignals = 0;
    QObject::connect(
        &form->typing(), &KeystrokeFilter::wordMarked, [&markSignals] { ++markSignals; });
    type(QStringLiteral(u"alma korte, szilva. "));
    EXPECT_EQ(editor().text(), QStringLiteral(u"Alma korte, szilva. "));
    EXPECT_EQ(state.typing.markedWords, 1);
    EXPECT_EQ(markSignals, 1);
    ASSERT_EQ(state.typing.markedWordList.size(), 1);
    EXPECT_EQ(state.typing.markedWordList[0].first, 0);
    // The list keeps the word with its comma, although only the five letters are formatted as
    // marked.
    EXPECT_EQ(state.typing.markedWordList[0].second, QStringLiteral("korte,"));
    // The text window flashes yellow until the clock's next tick.
    EXPECT_EQ(form->textWindow().background(), QColor(Qt::yellow));
    form->clockWindow().tick();
    EXPECT_EQ(form->textWindow().background(), QColor(0x00, 0xff, 0xff));

    const auto formatAt = [this](int position) {
        QTextCursor cursor(editor().document());
        // charFormat() describes the character before the cursor, so the cursor is set one further
        // on to read the character at the given position.
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    };
    for (int i = 5; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(formatAt(i).fontItalic());
        EXPECT_EQ(formatAt(i).foreground().color(), QColor(Qt::blue));
        EXPECT_TRUE(form->typing().marked(0, i));
    }
    EXPECT_FALSE(formatAt(10).fontItalic()); // the comma stays plain
    EXPECT_FALSE(formatAt(4).fontItalic());
    EXPECT_FALSE(formatAt(12).fontItalic());
    // Typing goes on in plain black.
    EXPECT_FALSE(editor().currentCharFormat().fontItalic());

    // A word on the next line is marked there.
    type(QStringLiteral(u"\rvege "));
    EXPECT_EQ(editor().text(), QStringLiteral(u"Alma korte, szilva. \r\nVege "));
    ASSERT_EQ(state.typing.markedWordList.size(), 2);
    EXPECT_EQ(state.typing.markedWordList[1].first, 1);
    EXPECT_EQ(state.typing.lastMarkedLine, 1);
    EXPECT_TRUE(form->typing().marked(1, 0));

    // Checked again against a list that has the word: the mark goes, nothing more is counted,
    // and the caret returns to its column.
    form->typing().setWordList(std::make_shared<ListOf>(std::set<std::string> {
        cp1250::fromUtf8("Alma"), "korte", cp1250::fromUtf8("körte"), "szilva"}));
    // The arguments are the line and the column the caret goes back to. Rechecking has to move
    // through the line, so the caret is asserted afterwards.
    form->typing().recheckLine(0, 3);
    EXPECT_FALSE(formatAt(5).fontItalic());
    EXPECT_FALSE(form->typing().marked(0, 5));
    EXPECT_EQ(editor().caretPosition(), 3);
    form->typing().recheckLine(1, 0);
    // The first line fills 0 to 19 and its break takes one position in the document, although
    // text() shows two characters. "V" is therefore at 21 and 22 is the "e" after it.
    EXPECT_TRUE(formatAt(22).fontItalic()); // "Vege" is still missing
    EXPECT_EQ(state.typing.markedWords, 2);
    EXPECT_EQ(markSignals, 2);
}

// Same set-up as above except for the stopwatch. Neither typed word is in the list, so a check
// that ran would have marked something.
TEST_F(Typing, LiveWordCheckIsOffWithoutARunningStopwatch)
{
    state.internet.internetTextInUse = true;
    state.internet.liveWordCheck = true;
    state.window.etalonChosen = true;
    form->typing().setWordList(std::make_shared<ListOf>(std::set<std::string> {"x"}));
    type(QStringLiteral("alma korte "));
    EXPECT_EQ(state.typing.markedWords, 0);
}

} // namespace
} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/copying/KeystrokeFilter.h"

#include <algorithm>

#include <QAction>
#include <QTextCursor>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/copying/Stopwatch.h"
#include "app/copying/TTablaForm.h"
#include "app/editor/RichEditor.h"
#include "app/selection/EtalonSelection.h"
#include "app/shell/TMainForm.h"
#include "core/Cp1250.h"
#include "core/Keystrokes.h"
#include "keyboard/SoundPlayer.h"
#include "platform/Cp1250Codec.h"
#include "platform/Dialogs.h"

namespace kx {
namespace {

// Stands between the editor's key events and the shared program state: it counts keystrokes,
// starts the timed copy, guards the text while correction keys are off and marks wrong words.
// Key-down may move the caret or swallow the key, key-press counts and may capitalise, key-up
// rechecks the line and takes the text as accepted. The accepted text is the reference that the
// checks compare the editor with and rebuild it from. Word marks exist twice, as colours in the
// document and as bits by line and column; showMarked sets both, so colouring should go through
// it.
constexpr int kCheckedTextLimit = static_cast<int>(kAcceptedTextLimit) - 1;

// One code page 1250 character per UTF-16 unit, so that positions stay the editor's.
std::string bytesOf(const QString &text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        bytes += cp1250::fromUnicode(c.unicode());
    }
    return bytes;
}

std::u16string_view viewOf(const QString &text)
{
    // The view points into the string's own buffer, so the string must outlive it and stay
    // unchanged; do not pass a temporary whose view is kept.
    return {reinterpret_cast<const char16_t *>(text.utf16()),
            static_cast<std::size_t>(text.size())};
}

bool isEnter(int key)
{
    // Qt reports the main key as Key_Return and the one on the number pad as Key_Enter.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

KeystrokeFilter::KeystrokeFilter(TMainForm &form, ProgramState &state)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
{
    RichEditor *editor = &form.editor();
    connect(editor, &RichEditor::keyDown, this, &KeystrokeFilter::onKeyDown);
    connect(editor, &RichEditor::keyPress, this, &KeystrokeFilter::onKeyPress);
    connect(
        editor, &RichEditor::keyUp, this, [this](int key, Qt::KeyboardModifiers) { onKeyUp(key); });
    connect(editor, &RichEditor::mouseButtonDown, this, [this] { silentCheck(); });
    // Two hooks on the form, so that code knowing only the form can run the silent check and the
    // reset.
    form.silentAcceptedTextCheck = [this] {
        silentCheck();
    };
    form.resetTypingState = [this] {
        reset();
    };
}

void KeystrokeFilter::reset()
{
    m_state.typing.typedKeystrokes = 0;
    m_state.typing.lineSyllables = 0;
    m_state.typing.correctionPresses = 0;
    m_state.typing.firstKeystrokeTime = QDateTime();
    m_state.typing.furthestCaret = 0;
    m_state.typing.acceptedText = QString();
    // Both checks skip their work until takeAcceptedText sets this again, so a new document is not
    // compared with the text of the one before.
    m_state.typing.acceptedTextValid = false;
    m_state.typing.markedWords = 0;
    m_state.typing.lastMarkedLine = 0;
    m_state.typing.markedWordList.clear();
    m_marks = {};
    m_recent = RecentCharacters();
    m_recheckNeeded = false;
}

void KeystrokeFilter::onKeyDown(KeyDownEvent &event)
{
    if (m_state.window.viewing) {
        return;
    }
    // The count does not yet include the key now going down: at 30 the commands stay off, at 31
    // they come on, and Enter turns them on at once.
    if (m_state.window.etalonChosen
        && (isEnter(event.key) || m_state.typing.typedKeystrokes > 30)) {
        m_form.action(Act::Correct)->setEnabled(true);
        m_form.action(Act::BtnCorrect)->setEnabled(true);
    }
    const bool erase = event.key == Qt::Key_Delete || event.key == Qt::Key_Backspace;
    // With correction allowed, or for a teacher, the caret stays free and the two erasing keys are
    // merely counted.
    if (m_state.typing.correctionKeys || m_state.session.teacherMode) {
        if (erase) {
            ++m_state.typing.correctionPresses;
        }
        return;
    }
    // Correction keys off: whatever the mouse did, the key acts at the end of the text. (Also
    // beyond the length whose accepted text is kept: a character put in the middle of a long
    // work would spoil it.)
    RichEditor &editor = m_form.editor();
    // One past the current length, the place after the character this key may add: a text of 10
    // gives 11. The maximum keeps it from falling back.
    m_state.typing.furthestCaret = std::max(m_state.typing.furthestCaret, editor.textLength() + 1);
    QTextCursor cursor = editor.textCursor();
    // A selection matters even when it reaches the end, because a typed character would replace
    // it.
    if (cursor.hasSelection() || !cursor.atEnd()) {
        cursor.movePosition(QTextCursor::End);
        editor.setTextCursor(cursor);
    }
    switch (event.key) {
    // Right and End are not in the list, as the caret already stands at the end.
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        event.swallow = true;
        break;
    default:
        break;
    }
}

void KeystrokeFilter::onKeyPress(KeyPressEvent &event)
{
    if (event.text.isEmpty()) {
        return;
    }
    const char16_t code = event.text.at(0).unicode();
    // Handled before the viewing test, so Esc hides the text window in viewing mode too.
    if (code == 27) {
        if (m_form.textWindow().isShown()) {
            m_form.textWindow().hideWindow();
        }
    }
    if (m_state.window.viewing) {
        return;
    }
    m_form.soundPlayer().keyClick();

    const bool printable = code >= 32 && code != 127;
    const bool enter = code == 13;
    char typed = cp1250::fromUnicode(code);
    if (printable) {
        ++m_state.typing.typedKeystrokes;
        m_state.work.storedWork = false;
        // Kept to see whether a step below changed the letter. event.text is rewritten only then,
        // so a character that code page 1250 cannot hold is not replaced by its substitute.
        const char asTyped = typed;
        if (m_state.typing.typedKeystrokes == 1) {
            firstKeystroke(typed);
        }
        // Comes before the clock is read, so time spent choosing an etalon is not counted as
        // typing.
        if (m_state.stopwatch.timedCopyingArmed) {
            startTimedCopy();
        }
        const QDateTime now = m_state.clock->now();
        if (m_state.typing.firstKeystrokeTime.isNull()) {
            m_state.typing.firstKeystrokeTime = now;
        }
        m_state.typing.lastKeystrokeTime = now;
        // The copy ends with its last keystroke unless the time runs out first: a
        // "Javítás" before the time is up measures the typing up to here.
        m_state.stopwatch.endTime = now;
        // Asked before the push below, because the characters before this one decide whether a
        // sentence starts here.
        if (m_state.internet.internetTextInUse && m_recent.sentenceStarts()) {
            typed = capitalLetter(typed);
        }
        m_recent.push(typed);
        if (typed != asTyped) {
            event.text[0] = QChar(static_cast<char16_t>(cp1250::toUnicode(typed)));
        }
    }
    // The flag belongs to a single key: checkFinishedWord may set it further down, and the recheck
    // at key-up reads it.
    m_recheckNeeded = false;
    if (enter) {
        ++m_state.typing.typedKeystrokes;
        m_state.typing.lineSyllables = 0;
    }
    if (printable || enter) {
        m_form.textWindow().followTyping(enter);
    }
    if (printable) {
        // The character was already counted as one above, so only the rest is added: a value of 2
        // adds 1, a value of 1 adds nothing. The letter is taken after capitalising.
        m_state.typing.typedKeystrokes += liveKeystrokeValue(typed) - 1;
        if (isVowel(typed)) {
            ++m_state.typing.lineSyllables;
        }
    }
    m_form.setPanelText(4,
                        QStringLiteral(u"Leütésszám: %1   Szótagszám: %2")
                            .arg(m_state.typing.typedKeystrokes, 3)
                            .arg(m_state.typing.lineSyllables, 3));
    if (code == u' ' || code == 10) {
        checkFinishedWord();
    }
    if (!m_state.typing.correctionKeys) {
        // The order matters: the editor is compared with the earlier accepted text first, and only
        // then becomes the new reference. Taken first, the text would be compared with itself.
        if (!m_state.session.teacherMode) {
            acceptedTextCheck();
        }
        takeAcceptedText();
    }
}

void KeystrokeFilter::firstKeystroke(char &typed)
{
    if (m_state.internet.internetTextInUse) {
        typed = capitalLetter(typed);
    } else {
        // Without a downloaded text there is no word list belonging to the copy, so the option is
        // dropped at the first character.
        m_state.internet.liveWordCheck = false;
    }
    // Off from the first character; onKeyDown turns the two correcting commands on again at Enter
    // or after enough keystrokes.
    for (const Act name : {Act::WorkView, Act::Correct, Act::BtnCorrect}) {
        if (QAction *action = m_form.action(name)) {
            action->setEnabled(false);
        }
    }
    if (m_state.typing.rightIndentZeroOnFirstKey) {
        m_form.editor().setRightIndent(0);
    }
}

void KeystrokeFilter::startTimedCopy()
{
    if (!m_state.window.etalonChosen) {
        m_form.etalonSelection().EtlKijelolClick();
    }
    // Both flags are looked at after the selection command, which may have changed them. After an
    // internet download the stopwatch already runs and is left alone.
    if (m_state.stopwatch.timedCopyingArmed && !m_state.stopwatch.stopwatchRunning) {
        m_form.stopwatch().start();
    }
}

void KeystrokeFilter::onKeyUp(int key)
{
    if (m_state.window.viewing) {
        return;
    }
    if (liveWordCheckActive()) {
        RichEditor &editor = m_form.editor();
        const int caret = editor.caretPosition();
        const int line = editor.lineOfPosition(caret);
        const int column = caret - editor.lineStart(line);
        const int lineLength = static_cast<int>(editor.displayLine(line).size());
        // With the caret at the end of the line the last word may be unfinished, so nothing is
        // rechecked: in a line of 20 characters column 20 is skipped and column 12 is not. The End
        // key asks for the recheck all the same.
        if (key == Qt::Key_End || column < lineLength) {
            recheckLine(line, column);
        }
    }
    if (!m_state.typing.correctionKeys) {
        takeAcceptedText();
    }
}

void KeystrokeFilter::acceptedTextCheck()
{
    if (!m_state.typing.acceptedTextValid || m_state.typing.acceptedText.isNull()) {
        return;
    }
    const QString current = m_form.editor().text();
    // Very short texts and those beyond the limit are not compared.
    if (current.size() < 6 || current.size() > kCheckedTextLimit) {
        return;
    }
    if (acceptedTextHolds(viewOf(current), viewOf(m_state.typing.acceptedText))) {
        return;
    }
    m_state.dialogs->message(MessageKind::Information, MessageButtons::Ok, QStringLiteral("Hamis"));
    // The accepted text is not updated here, because onKeyPress takes the editor's content right
    // after this check.
    rebuildFromAccepted();
}

void KeystrokeFilter::takeAcceptedText()
{
    QString text = m_form.editor().text();
    // A longer text is not kept and the earlier one stays; both checks also leave out texts above
    // the limit.
    if (text.size() <= static_cast<qsizetype>(kAcceptedTextLimit)) {
        m_state.typing.acceptedText = std::move(text);
    }
    m_state.typing.acceptedTextValid = true;
}

void KeystrokeFilter::rebuildFromAccepted()
{
    RichEditor &editor = m_form.editor();
    const std::u16string rebuilt = rebuiltText(viewOf(m_state.typing.acceptedText));
    // Replacing the text changes the modified flag, so it is carried over: a repair must neither
    // hide unsaved work nor invent it.
    const bool modified = editor.isModified();
    editor.setText(QString::fromUtf16(rebuilt.data(), static_cast<qsizetype>(rebuilt.size())));
    editor.setModified(modified);
    QTextCursor cursor = editor.textCursor();
    // Replacing the text loses the caret's place, and with correction keys off typing goes on at
    // the end.
    cursor.movePosition(QTextCursor::End);
    editor.setTextCursor(cursor);
}

void KeystrokeFilter::silentCheck()
{
    RichEditor &editor = m_form.editor();
    // An unmodified editor is skipped, so a document just loaded or cleared is not replaced by
    // older accepted text.
    if (m_state.session.teacherMode || m_state.typing.correctionKeys || m_state.window.viewing
        || !editor.isModified() || !m_state.typing.acceptedTextValid
        || m_state.typing.acceptedText.isNull()) {
        return;
    }
    const QString current = editor.text();
    if (current.isEmpty() || current.size() > static_cast<qsizetype>(kAcceptedTextLimit)) {
        return;
    }
    if (silentCheckHolds(viewOf(current), viewOf(m_state.typing.acceptedText))) {
        return;
    }
    rebuildFromAccepted();
    // rebuiltText may return something other than the accepted text it was given, so what the
    // editor now holds becomes the reference for the next check.
    m_state.typing.acceptedText = editor.text();
}

bool KeystrokeFilter::liveWordCheckActive() const
{
    return !m_state.window.viewing && m_state.internet.liveWordCheck
        && m_state.stopwatch.stopwatchRunning && m_state.window.etalonChosen && m_wordList;
}

void KeystrokeFilter::checkFinishedWord()
{
    if (!liveWordCheckActive()) {
        return;
    }
    RichEditor &editor = m_form.editor();
    const int total = editor.textLength();
    const int caret = editor.caretPosition();
    // finishedWord judges the end of the text, so the caret must be in the last line and at most
    // two characters from the end: 98 to 100 in a text of 100. Changes further back are left to
    // the recheck at key-up.
    if (editor.lineOfPosition(caret) != editor.lineOfPosition(total) || caret < total - 2) {
        return;
    }
    const std::string text = bytesOf(editor.text());
    const FinishedWord finished = finishedWord(text);
    m_recheckNeeded = finished.recheckNeeded;
    // A span of length 0 means there is no such word, so either block may be skipped.
    if (finished.beforeBreak.length > 0) {
        const std::string before =
            text.substr(finished.beforeBreak.start, finished.beforeBreak.length);
        const int position = static_cast<int>(finished.beforeBreak.start);
        if (wordFound(*m_wordList, before)) {
            showPlain(position, static_cast<int>(before.size()));
        } else {
            markWord(position, before, true);
        }
    }
    if (finished.word.length > 0) {
        const std::string word = text.substr(finished.word.start, finished.word.length);
        const int position = static_cast<int>(finished.word.start);
        if (wordFound(*m_wordList, word)) {
            const int line = editor.lineOfPosition(position);
            for (int l = line; l >= std::max(0, line - 2); --l) {
                if (m_recheckNeeded || lineHasMarks(l)) {
                    recheckLine(l, 0);
                }
            }
        } else {
            markWord(position, word, true);
        }
    }
    // recheckLine leaves the caret in the line it checked, so it must return to the end before the
    // next character arrives.
    caretToEndPlain();
}

void KeystrokeFilter::recheckLine(int line, int column)
{
    RichEditor &editor = m_form.editor();
    // A negative line counts as empty, so the return below comes before lineStart is asked about
    // it.
    const QString shown = line < 0 ? QString() : editor.displayLine(line);
    if (shown.isEmpty() || !m_wordList) {
        return;
    }
    const std::string bytes = bytesOf(shown);
    const int start = editor.lineStart(line);
    for (const TextSpan &span : recheckWords(bytes)) {
        const std::string word = bytes.substr(span.start, span.length);
        const int position = start + static_cast<int>(span.start);
        if (!wordFound(*m_wordList, word)) {
            // Not counted, because a recheck can meet the same wrong word many times.
            markWord(position, word, false);
        } else if (m_recheckNeeded
                   || anyMarks(line, static_cast<int>(span.start), static_cast<int>(span.length))) {
            showPlain(position, static_cast<int>(span.length));
        }
    }
    // Restores the caret to the caller's column and resets the typing format, so the next
    // character does not take on the look of a marked word.
    editor.setCaret(start + column);
    editor.applyColour(Qt::black);
    editor.applyItalic(false);
}

void KeystrokeFilter::markWord(int position, const std::string &word, bool counted)
{
    if (counted) {
        const int line = m_form.editor().lineOfPosition(position);
        ++m_state.typing.markedWords;
        m_state.typing.lastMarkedLine = line;
        // The list stops growing at 541 entries while markedWords counts on, so its size is not
        // the number of wrong words.
        if (m_state.typing.markedWordList.size() < 541) {
            m_state.typing.markedWordList.append({line, fromCp1250(word)});
        }
        // Sent after the counters and the list are updated, so a receiver reads the new values.
        Q_EMIT wordMarked();
    }
    showMarked(position, static_cast<int>(markedLength(word)), true);
}

void KeystrokeFilter::clearWordMarks()
{
    // Clears the records only; text already coloured stays so until showMarked goes over it.
    m_state.typing.markedWords = 0;
    m_state.typing.lastMarkedLine = 0;
    m_state.typing.markedWordList.clear();
    m_marks = {};
}

void KeystrokeFilter::showPlain(int position, int length)
{
    showMarked(position, length, false);
}

void KeystrokeFilter::showMarked(int position, int length, bool on)
{
    RichEditor &editor = m_form.editor();
    // A cursor of its own, so the visible caret and the selection do not move.
    QTextCursor cursor(editor.document());
    cursor.setPosition(editor.toQtPosition(position));
    cursor.setPosition(editor.toQtPosition(position + length), QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(QColor(on ? Qt::blue : Qt::black));
    format.setFontItalic(on);
    // Merging changes colour and italics only and leaves the font and size of the text as they
    // were.
    cursor.mergeCharFormat(format);
    const int line = editor.lineOfPosition(position);
    setMarks(line, position - editor.lineStart(line), length, on);
}

void KeystrokeFilter::caretToEndPlain()
{
    RichEditor &editor = m_form.editor();
    QTextCursor cursor = editor.textCursor();
    cursor.movePosition(QTextCursor::End);
    editor.setTextCursor(cursor);
    editor.applyColour(Qt::black);
    editor.applyItalic(false);
}

void KeystrokeFilter::setMarks(int line, int column, int length, bool on)
{
    // Lines beyond the grid are coloured but not remembered, so lineHasMarks and anyMarks report
    // nothing for them. A word running past the last column is recorded up to that column.
    if (line < 0 || line >= kMarkLines) {
        return;
    }
    for (int c = std::max(0, column); c < column + length && c < kMarkColumns; ++c) {
        m_marks[static_cast<std::size_t>(line)].set(static_cast<std::size_t>(c), on);
    }
}

bool KeystrokeFilter::anyMarks(int line, int column, int length) const
{
    // Columns outside the grid need no test here, as marked answers false for them; a length of 0
    // gives false too.
    for (int c = column; c < column + length; ++c) {
        if (marked(line, c)) {
            return true;
        }
    }
    return false;
}

bool KeystrokeFilter::lineHasMarks(int line) const
{
    return line >= 0 && line < kMarkLines && m_marks[static_cast<std::size_t>(line)].any();
}

bool KeystrokeFilter::marked(int line, int column) const
{
    // The range tests come first, and && stops at the first that fails, so m_marks is not indexed
    // outside its bounds.
    return line >= 0 && line < kMarkLines && column >= 0 && column < kMarkColumns
        && m_marks[static_cast<std::size_t>(line)].test(static_cast<std::size_t>(column));
}

} // namespace kx

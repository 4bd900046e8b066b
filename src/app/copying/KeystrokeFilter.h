// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <bitset>
#include <memory>

#include <QObject>

#include "core/TypingRules.h"

namespace kx {

class TMainForm;
struct KeyDownEvent;
struct KeyPressEvent;
struct ProgramState;

// Every key the student types goes through here before and after the editor handles it:
// what may reach the editor, the live keystroke and syllable counts, the first keystroke that
// starts the stopwatch, and the accepted text that lets the work only grow at its end.
class KeystrokeFilter : public QObject
{
    Q_OBJECT

public:
    KeystrokeFilter(TMainForm &form, ProgramState &state);

    // A new document: the typing state starts again.
    void reset();
    // The silent accepted-text check of saving, counting and mouse clicks.
    void silentCheck();

    // The words of the internet text being copied, for the live word check (none: no check).
    void setWordList(std::shared_ptr<const WordList> list) { m_wordList = std::move(list); }

    // The live word check runs: spelling help for an internet text, a running stopwatch and a
    // chosen etalon.
    bool liveWordCheckActive() const;
    // Checks the words of display line `line` again; the caret returns to `column` of it.
    void recheckLine(int line, int column);
    // A character of display line `line` at `column` carries a live word mark.
    bool marked(int line, int column) const;

    const WordList *wordList() const { return m_wordList.get(); }

    // No word is marked any more: the marks, the marked word list and its counter are cleared.
    void clearWordMarks();
    // The characters from `position` shown blue and italic with their marks set, or plain
    // black with them cleared.
    void showMarked(int position, int length, bool on);

Q_SIGNALS:
    // A word not in the list was marked: the text window shows it (its background turns
    // yellow until the next beat).
    void wordMarked();

private:
    static constexpr int kMarkLines = 441;
    static constexpr int kMarkColumns = 201;

    void onKeyDown(KeyDownEvent &event);
    void onKeyPress(KeyPressEvent &event);
    void onKeyUp(int key);
    void firstKeystroke(char &typed);
    void startTimedCopy();
    void acceptedTextCheck();
    void takeAcceptedText();
    void rebuildFromAccepted();
    void checkFinishedWord();
    void markWord(int position, const std::string &word, bool counted);
    void showPlain(int position, int length);
    void setMarks(int line, int column, int length, bool on);
    bool anyMarks(int line, int column, int length) const;
    bool lineHasMarks(int line) const;
    void caretToEndPlain();

    TMainForm &m_form;
    ProgramState &m_state;
    std::shared_ptr<const WordList> m_wordList;
    RecentCharacters m_recent;
    bool m_recheckNeeded = false;
    std::array<std::bitset<kMarkColumns>, kMarkLines> m_marks {};
};

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <vector>

#include <QString>
#include <QStringList>

namespace kx {

enum class MessageKind {
    Warning,
    Error,
    Information,
    Confirmation
};
enum class MessageButtons {
    Ok,
    YesNo,
    // Igen and Nem with Nem the default: a question whose Igen throws typed text away, so
    // that a hasty Enter keeps it.
    YesNoDefaultNo,
    YesCancel,
    YesNoCancel,
    OkCancel
};
enum class Answer {
    Ok,
    Yes,
    No,
    Cancel
};

// The button a message box of `buttons` has as its default: what Enter chooses.
Answer defaultButton(MessageButtons buttons);

// Every message box, question and file dialog of the program goes through this interface,
// so that the commands run unchanged under tests that script the answers.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Shows `text` (CR LF line breaks allowed) and returns the button the user chose.
    virtual Answer message(MessageKind kind,
                           MessageButtons buttons,
                           const QString &text,
                           const QString &caption = QString()) = 0;
    // File pickers: an empty string when the user cancelled. `filter` uses Qt's
    // "Description (*.rtf *.txt);;All (*)" form.
    virtual QString
    openFileName(const QString &caption, const QString &folder, const QString &filter) = 0;
    virtual QString
    saveFileName(const QString &caption, const QString &folder, const QString &filter) = 0;
    // A question with a list under its text to choose one of `choices` from (the printers,
    // say). `chosen` gives the entry shown first and receives the one chosen; the answer is
    // the button, as for message(). Without a list of its own it is asked as a message.
    virtual Answer choose(MessageKind kind,
                          MessageButtons buttons,
                          const QString &text,
                          const QStringList &choices,
                          int &chosen);
    // A question answered by one of the named `buttons` (the first is the default): the
    // index of the button chosen, or -1 when the box was closed without one. Without
    // buttons of its own it is asked as a Yes/No/Cancel message.
    virtual int askWithButtons(MessageKind kind, const QString &text, const QStringList &buttons);
};

// A record of one message shown through ScriptedDialogs.
struct ShownMessage
{
    MessageKind kind;
    MessageButtons buttons;
    QString text;
};

// Answers from a script, for tests: each call takes the next queued answer; when the queue
// is empty a message gets its default button (as Enter would) and a file picker is cancelled.
class ScriptedDialogs : public Dialogs
{
public:
    std::deque<Answer> answers;
    std::deque<QString> fileNames;
    // What choose() picks, by the entry's text; an empty queue keeps the entry shown first.
    std::deque<QString> choices;
    std::vector<ShownMessage> shown;
    QStringList fileCaptions;
    QStringList lastChoices; // the list the last choose() offered
    // What askWithButtons() answers, by index; an empty queue takes the first button.
    std::deque<int> buttonAnswers;
    QStringList lastButtons; // the buttons the last askWithButtons() offered

    Answer message(MessageKind kind,
                   MessageButtons buttons,
                   const QString &text,
                   const QString &caption = QString()) override;
    QString
    openFileName(const QString &caption, const QString &folder, const QString &filter) override;
    QString
    saveFileName(const QString &caption, const QString &folder, const QString &filter) override;
    Answer choose(MessageKind kind,
                  MessageButtons buttons,
                  const QString &text,
                  const QStringList &offered,
                  int &chosen) override;
    int askWithButtons(MessageKind kind, const QString &text, const QStringList &buttons) override;
};

} // namespace kx

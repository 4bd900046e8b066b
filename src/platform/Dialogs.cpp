// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Dialogs.h"

namespace kx {

// Holds the fallback behaviour of Dialogs, which turns list and named-button questions into plain
// message() calls, and the scripted version, which records what it is asked and pops its answers
// from queues. An empty answers queue falls back on defaultButton, where button sets not named in
// the switch give Yes.
Answer defaultButton(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
        return Answer::Ok;
    case MessageButtons::YesNoDefaultNo:
        return Answer::No;
    default:
        return Answer::Yes;
    }
}

Answer Dialogs::choose(
    MessageKind kind, MessageButtons buttons, const QString &text, const QStringList &, int &)
{
    return message(kind, buttons, text);
}

int Dialogs::askWithButtons(MessageKind kind, const QString &text, const QStringList &buttons)
{
    // With two buttons, Yes gives 0, No gives 1 and Cancel gives -1, since there is no third
    // button for it to stand for.
    switch (message(kind, MessageButtons::YesNoCancel, text)) {
    case Answer::Yes:
    case Answer::Ok:
        return 0;
    case Answer::No:
        return buttons.size() > 1 ? 1 : -1;
    case Answer::Cancel:
        return buttons.size() > 2 ? 2 : -1;
    }
    return -1;
}

int ScriptedDialogs::askWithButtons(MessageKind kind,
                                    const QString &text,
                                    const QStringList &buttons)
{
    shown.push_back({kind, MessageButtons::YesNoCancel, text});
    lastButtons = buttons;
    if (buttonAnswers.empty()) {
        return buttons.isEmpty() ? -1 : 0;
    }
    const int answer = buttonAnswers.front();
    buttonAnswers.pop_front();
    return answer;
}

Answer ScriptedDialogs::message(MessageKind kind,
                                MessageButtons buttons,
                                const QString &text,
                                const QString &)
{
    shown.push_back({kind, buttons, text});
    if (answers.empty()) {
        return defaultButton(buttons);
    }
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

QString ScriptedDialogs::openFileName(const QString &caption, const QString &, const QString &)
{
    fileCaptions << caption;
    if (fileNames.empty()) {
        return {};
    }
    QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

QString
ScriptedDialogs::saveFileName(const QString &caption, const QString &folder, const QString &filter)
{
    // Save and open share one queue of names and one list of captions, so a script must queue
    // names in the order the pickers are called.
    return openFileName(caption, folder, filter);
}

Answer ScriptedDialogs::choose(MessageKind kind,
                               MessageButtons buttons,
                               const QString &text,
                               const QStringList &offered,
                               int &chosen)
{
    lastChoices = offered;
    if (!choices.empty()) {
        // A text that is not among those offered sets chosen to -1, as indexOf finds nothing.
        chosen = static_cast<int>(offered.indexOf(choices.front()));
        choices.pop_front();
    }
    // Takes the button from answers, a queue separate from choices, and records the question in
    // shown.
    return message(kind, buttons, text);
}

} // namespace kx

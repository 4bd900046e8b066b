// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Dialogs.h"

namespace kx {
namespace {

Answer firstButton(MessageButtons buttons)
{
    return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel ? Answer::Ok
                                                                                : Answer::Yes;
}

} // namespace

Answer Dialogs::choose(
    MessageKind kind, MessageButtons buttons, const QString &text, const QStringList &, int &)
{
    return message(kind, buttons, text);
}

Answer ScriptedDialogs::message(MessageKind kind,
                                MessageButtons buttons,
                                const QString &text,
                                const QString &)
{
    shown.push_back({kind, buttons, text});
    if (answers.empty()) {
        return firstButton(buttons);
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
        chosen = static_cast<int>(offered.indexOf(choices.front()));
        choices.pop_front();
    }
    return message(kind, buttons, text);
}

} // namespace kx

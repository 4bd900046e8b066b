// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dialogs.h"

class QWidget;

namespace kx {

// Message boxes and file pickers of the running program, with Hungarian button texts.
class QtDialogs : public Dialogs
{
public:
    explicit QtDialogs(QWidget *parent = nullptr);

    // Dialogs open over this window (it may change once the main window exists).
    void setParent(QWidget *parent);

    Answer message(MessageKind kind,
                   MessageButtons buttons,
                   const QString &text,
                   const QString &caption = QString()) override;
    QString
    openFileName(const QString &caption, const QString &folder, const QString &filter) override;
    QString
    saveFileName(const QString &caption, const QString &folder, const QString &filter) override;
    int askWithButtons(MessageKind kind, const QString &text, const QStringList &buttons) override;
    Answer choose(MessageKind kind,
                  MessageButtons buttons,
                  const QString &text,
                  const QStringList &choices,
                  int &chosen) override;

private:
    QWidget *m_parent;
};

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

namespace kx {

// Keeps every dialog and message box above the program's stay-on-top windows (the text window,
// the clock). A window manager stacks a stay-on-top window above every ordinary one, the
// dialogs of its own program included, so a message shown while the etalon is up would take
// the keys unseen. Installed on the application, it gives a dialog that opens while such a
// window is visible the same stay-on-top hint: the newest window of that layer is the top one.
// It also makes every dialog wide enough for its caption, which a window manager would cut.
class DialogsOnTop : public QObject
{
    Q_OBJECT

public:
    explicit DialogsOnTop(QObject *parent = nullptr);

    // Whether `window` is one this filter lifts: a dialog or a modal window.
    static bool isDialogWindow(const QWidget *window);
    // A visible stay-on-top window of the program other than `except`.
    static bool stayOnTopWindowShown(const QWidget *except);
    // The width a title bar needs for `window`'s caption and its buttons.
    static int captionWidth(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace kx

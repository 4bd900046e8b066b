// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DialogsOnTop.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace kx {

DialogsOnTop::DialogsOnTop(QObject *parent)
    : QObject(parent)
{
}

bool DialogsOnTop::isDialogWindow(const QWidget *window)
{
    if (window == nullptr || !window->isWindow()) {
        return false;
    }
    const Qt::WindowType type = window->windowType();
    return type == Qt::Dialog || type == Qt::Sheet
        || (window->isModal() && type != Qt::Popup && type != Qt::ToolTip);
}

bool DialogsOnTop::stayOnTopWindowShown(const QWidget *except)
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [except](const QWidget *window) {
        return window != except && window->isVisible() && !isDialogWindow(window)
            && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
}

int DialogsOnTop::captionWidth(const QWidget *window)
{
    // Window managers draw captions in a bold face somewhat larger than the program's (openbox:
    // about a quarter); the icon, the three buttons and the gaps take about five line heights.
    QFont font = QApplication::font();
    font.setBold(true);
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * 1.25);
    }
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(window->windowTitle()) + 5 * metrics.height() + 16;
}

bool DialogsOnTop::eventFilter(QObject *watched, QEvent *event)
{
    // The show event comes before the window is mapped, so the window manager sees the hint
    // with the window's first appearance.
    if (event->type() != QEvent::Show || !watched->isWidgetType()) {
        return false;
    }
    auto *window = static_cast<QWidget *>(watched);
    if (!isDialogWindow(window)) {
        return false;
    }
    if (const int wanted = captionWidth(window);
        window->width() < wanted && window->maximumWidth() >= wanted) {
        window->resize(wanted, window->height());
    }
    if (!stayOnTopWindowShown(window)) {
        return false;
    }
    if (QWindow *handle = window->windowHandle()) {
        // The native window's flags only: changing the widget's own flags would hide it again.
        handle->setFlags(handle->flags() | Qt::WindowStaysOnTopHint);
    }
    QTimer::singleShot(0, window, [shown = QPointer<QWidget>(window)] {
        if (shown && shown->isVisible()) {
            shown->raise();
            shown->activateWindow();
        }
    });
    return false;
}

} // namespace kx

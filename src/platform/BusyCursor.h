// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace kx {

// The busy cursor while it lives (or until released), where there is a screen to show it.
class BusyCursor
{
public:
    explicit BusyCursor(Qt::CursorShape shape = Qt::BusyCursor)
        : m_on(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_on) {
            QGuiApplication::setOverrideCursor(QCursor(shape));
        }
    }

    ~BusyCursor() { release(); }

    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

    void release()
    {
        if (m_on) {
            QGuiApplication::restoreOverrideCursor();
            m_on = false;
        }
    }

private:
    bool m_on;
};

} // namespace kx

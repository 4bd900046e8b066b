// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/copying/TVidd.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScreen>

#include "app/common/Clock.h"
#include "core/StopwatchRules.h"

namespace kx {

// Shows a small clock that floats above other windows and does not take the focus. The timer
// started here calls tick() once a second, which renews the label first and then emits ticked(),
// so listeners find the new text. m_elapsed chooses between the time of day and the time since
// m_startMonotonicMs, and switching renews the label at once. The Clock is held by reference and
// must outlive the window.
TVidd::TVidd(const Clock &clock, QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                  | Qt::WindowDoesNotAcceptFocus)
    , m_clock(clock)
    , m_label(new QLabel(QStringLiteral("00:00:00"), this))
{
    setObjectName(QStringLiteral("Vidd"));
    setWindowTitle(QStringLiteral(u"Óra"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::WindowText, QColor(Qt::yellow));
    setPalette(p);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    font.setBold(true);
    m_label->setFont(font);
    m_label->setAccessibleName(QStringLiteral(u"Óra"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(m_label);
    adjustSize();
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &TVidd::tick);
    m_timer.start();
}

void TVidd::placeAtStart()
{
    QPoint origin;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        origin = screen->availableGeometry().topLeft();
    }
    move(origin + QPoint(m_label->sizeHint().width() + 350, 3));
}

void TVidd::showElapsedSince(qint64 startMonotonicMs)
{
    m_elapsed = true;
    m_startMonotonicMs = startMonotonicMs;
    refresh();
}

void TVidd::showTimeOfDay()
{
    m_elapsed = false;
    refresh();
}

void TVidd::refresh()
{
    // The elapsed time uses the monotonic scale, so setting the computer's clock does not change
    // it.
    m_label->setText(m_elapsed ? QString::fromStdString(
                         stopwatch::elapsedText(m_clock.monotonicMs() - m_startMonotonicMs))
                               : m_clock.now().time().toString(QStringLiteral("hh:mm:ss")));
}

void TVidd::tick()
{
    refresh();
    Q_EMIT ticked();
}

void TVidd::mousePressEvent(QMouseEvent *event)
{
    // The offset keeps the grabbed point under the mouse. Pressed at (510, 12) with the window at
    // (500, 3) it is (10, 9), so moving to (600, 50) puts the window at (590, 41).
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TVidd::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        move(event->globalPosition().toPoint() - m_dragOffset);
    }
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace kx {

class Clock;

// The small clock window that stays on top of everything: the time of day, and the elapsed
// time while the stopwatch runs. It can be dragged by any point.
class TVidd : public QWidget
{
    Q_OBJECT

public:
    explicit TVidd(const Clock &clock, QWidget *parent = nullptr);

    QString shownText() const { return m_label->text(); }

    // Where the clock opens: 3 pixels from the top, its label's width + 350 from the left.
    void placeAtStart();

    // While the stopwatch runs the clock shows the time elapsed since `startMonotonicMs` (on
    // the clock's monotonic scale) as "nn:ss"; otherwise the time of day.
    void showElapsedSince(qint64 startMonotonicMs);
    void showTimeOfDay();
    // Shows the current time without ticking.
    void refresh();

public Q_SLOTS:
    void tick();

Q_SIGNALS:
    void ticked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    const Clock &m_clock;
    QLabel *m_label;
    QTimer m_timer;
    QPoint m_dragOffset;
    bool m_elapsed = false;
    qint64 m_startMonotonicMs = 0;
};

} // namespace kx

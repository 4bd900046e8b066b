// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QElapsedTimer>

namespace kx {

// Where the program reads the time: the wall clock for what it shows and records, and a
// monotonic clock that no change of the system time moves.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    virtual qint64 monotonicMs() const = 0;
};

class SystemClock : public Clock
{
public:
    SystemClock() { m_timer.start(); }

    QDateTime now() const override { return QDateTime::currentDateTime(); }

    qint64 monotonicMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};

// A clock the tests move by hand.
class FakeClock : public Clock
{
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(8, 0, 0)))
        : m_now(std::move(start))
    {
    }

    QDateTime now() const override { return m_now; }

    qint64 monotonicMs() const override { return m_monotonicMs; }

    // Time passes: both clocks move.
    void advanceMs(qint64 ms)
    {
        m_now = m_now.addMSecs(ms);
        m_monotonicMs += ms;
    }

    // Someone sets the system time: only the wall clock jumps.
    void jumpWallClockMs(qint64 ms) { m_now = m_now.addMSecs(ms); }

private:
    QDateTime m_now;
    qint64 m_monotonicMs = 0;
};

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

namespace kx {

// Tells when the system's wall clock is set (by a person, a time service stepping it, a
// program), as the system reports it. On Linux a timerfd armed with TFD_TIMER_CANCEL_ON_SET
// wakes exactly then; a busy machine, a late timer or a slow drift never wake it. Where the
// system cannot tell, it stays silent.
class SystemTimeWatch : public QObject
{
    Q_OBJECT

public:
    explicit SystemTimeWatch(QObject *parent = nullptr);
    ~SystemTimeWatch() override;

    SystemTimeWatch(const SystemTimeWatch &) = delete;
    SystemTimeWatch &operator=(const SystemTimeWatch &) = delete;

    // False where the system offers no such report.
    bool watching() const { return m_fd >= 0; }

Q_SIGNALS:
    void changed();

private:
    bool arm();
    void onReadable();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SystemTimeWatch.h"

#include <QSocketNotifier>

#ifdef Q_OS_LINUX
#  include <cerrno>
#  include <cstdint>
#  include <limits>

#  include <sys/timerfd.h>
#  include <unistd.h>
#endif

namespace kx {

SystemTimeWatch::SystemTimeWatch(QObject *parent)
    : QObject(parent)
{
#ifdef Q_OS_LINUX
    m_fd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd < 0) {
        return;
    }
    if (!arm()) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_notifier = new QSocketNotifier(static_cast<qintptr>(m_fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SystemTimeWatch::onReadable);
#endif
}

SystemTimeWatch::~SystemTimeWatch()
{
#ifdef Q_OS_LINUX
    delete m_notifier;
    if (m_fd >= 0) {
        ::close(m_fd);
    }
#endif
}

bool SystemTimeWatch::arm()
{
#ifdef Q_OS_LINUX
    // An absolute expiry that never comes: the timer only wakes when the clock is set.
    itimerspec spec {};
    spec.it_value.tv_sec = std::numeric_limits<time_t>::max();
    return ::timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr)
        == 0;
#else
    return false;
#endif
}

void SystemTimeWatch::onReadable()
{
#ifdef Q_OS_LINUX
    std::uint64_t expirations = 0;
    const ssize_t got = ::read(m_fd, &expirations, sizeof expirations);
    const bool set = got < 0 && errno == ECANCELED;
    // A cancelled timer stays cancelled until it is armed again.
    arm();
    if (set) {
        Q_EMIT changed();
    }
#endif
}

} // namespace kx

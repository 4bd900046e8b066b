// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/StopwatchRules.h"

#include <cstdio>

namespace kx::stopwatch {

// Decides what a timed copy's clock means, without keeping time itself: callers pass in the
// elapsed time and the marks. minuteIsDue and recordDueMinutes share the rounding done here, so
// they agree on when a minute has ended.
long long hundredthsOfMinute(long long elapsedMs)
{
    // One hundredth of a minute is 600 ms; halves round up.
    return elapsedMs >= 0 ? (elapsedMs + 300) / 600 : -((-elapsedMs + 300) / 600);
}

bool minuteIsDue(const ProgressMarks &marks, long long elapsedMs)
{
    const long long hundredths = hundredthsOfMinute(elapsedMs);
    // Rounding makes minute 1 due at 59,700 ms: 60,000 / 600 = 100. Later minutes need not be
    // looked at once one is not reached.
    for (int k = 1; k < static_cast<int>(marks.size()) && hundredths >= 100LL * k; ++k) {
        if (!marks[static_cast<std::size_t>(k)].recorded) {
            return true;
        }
    }
    return false;
}

int recordDueMinutes(ProgressMarks &marks,
                     long long elapsedMs,
                     TypedKeystrokes keystrokes,
                     int corrections)
{
    const long long hundredths = hundredthsOfMinute(elapsedMs);
    int recorded = 0;
    for (int k = 1; k < static_cast<int>(marks.size()); ++k) {
        ProgressMark &mark = marks[static_cast<std::size_t>(k)];
        // After a late call several minutes get the same values: 125,000 ms gives 208, which
        // records minutes 1 and 2 together.
        if (!mark.recorded && hundredths >= 100LL * k) {
            mark = {true, keystrokes, corrections};
            ++recorded;
        }
    }
    return recorded;
}

int recordNextMinute(ProgressMarks &marks, TypedKeystrokes keystrokes, int corrections)
{
    for (int k = 1; k < static_cast<int>(marks.size()); ++k) {
        ProgressMark &mark = marks[static_cast<std::size_t>(k)];
        if (!mark.recorded) {
            mark = {true, keystrokes, corrections};
            return k;
        }
    }
    return 0;
}

int recordedMinuteCount(const ProgressMarks &marks)
{
    int count = 0;
    // Counting stops at the first gap: with 1, 2 and 4 recorded the result is 2.
    while (count + 1 < static_cast<int>(marks.size())
           && marks[static_cast<std::size_t>(count + 1)].recorded) {
        ++count;
    }
    return count;
}

bool timeIsUp(long long elapsedMs, int minutes)
{
    // No rounding here: 10 minutes are not up at 600,000 ms but are at 600,001.
    return elapsedMs > 60000LL * minutes;
}

std::string elapsedText(long long elapsedMs)
{
    const long long seconds = elapsedMs > 0 ? elapsedMs / 1000 : 0;
    char buffer[8];
    std::snprintf(buffer,
                  sizeof buffer,
                  "%02d:%02d",
                  static_cast<int>(seconds / 60 % 60),
                  static_cast<int>(seconds % 60));
    return buffer;
}

std::string timeUpMessage(int minutes)
{
    return "\r\nA(z) " + std::to_string(minutes) + " perc letelt.";
}

CountdownStep countdownStep(int counter)
{
    // Starting from 5, five steps show 5 to 1 and the sixth closes.
    if (counter <= 0) {
        return {0, true, 0};
    }
    return {counter, false, counter - 1};
}

} // namespace kx::stopwatch

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "core/Keystrokes.h"

// The rules of the stopwatch of a timed copy: the per-minute progress marks, the time-up, the
// clock's elapsed time and the countdown before an internet text. Durations in milliseconds.
namespace kx {

// How far the copy had got at the end of one minute.
struct ProgressMark
{
    bool recorded = false;
    TypedKeystrokes keystrokes; // of the body typed so far
    int correctionPresses = 0;
};

// Minute 0 to 100.
using ProgressMarks = std::array<ProgressMark, 101>;

namespace stopwatch {

inline constexpr int kDefaultMinutes = 10;
inline constexpr int kCountdownStart = 5;

// Elapsed time in hundredths of a minute, rounded.
long long hundredthsOfMinute(long long elapsedMs);

// Whether recordDueMinutes would record a minute now.
bool minuteIsDue(const ProgressMarks &marks, long long elapsedMs);

// Records every minute 1 … 100 not yet recorded whose end the elapsed time (rounded to
// hundredths of a minute) has reached; returns how many were recorded.
int recordDueMinutes(ProgressMarks &marks,
                     long long elapsedMs,
                     TypedKeystrokes keystrokes,
                     int corrections);

// Records the first unrecorded minute (1 … 100); returns it, or 0 when all are recorded.
int recordNextMinute(ProgressMarks &marks, TypedKeystrokes keystrokes, int corrections);

// How many minutes from 1 on are recorded one after the other.
int recordedMinuteCount(const ProgressMarks &marks);

// The time is up once the elapsed time is greater than the length.
bool timeIsUp(long long elapsedMs, int minutes);

// "nn:ss": minutes and seconds of the elapsed time.
std::string elapsedText(long long elapsedMs);

// "\r\nA(z) " + minutes + " perc letelt."
std::string timeUpMessage(int minutes);

// One second of the countdown: the digit shown, whether the window closes, and the counter
// after it.
struct CountdownStep
{
    int shown = 0;
    bool close = false;
    int next = 0;
};

CountdownStep countdownStep(int counter);

} // namespace stopwatch
} // namespace kx

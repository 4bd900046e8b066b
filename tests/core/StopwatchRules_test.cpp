// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/StopwatchRules.h"

#include <vector>

#include <gtest/gtest.h>

namespace kx::stopwatch {
namespace {

// Checks the rules that turn elapsed milliseconds into minute marks, a time-up signal, a clock
// text and a closing countdown. At a tick recordDueMinutes stores the current counts for the
// minutes that have come due, and timeIsUp then tells whether the set length has passed. Once it
// has, recordNextMinute stores the final counts in the next free mark. The marks are shared by
// these calls, with minute k in marks[k].
TEST(StopwatchRules, MinuteIsDueWhenTheRoundedHundredthsReachIt)
{
    struct Case
    {
        const char *name;
        long long elapsedMs;
        int recorded; // minutes recorded by one tick from nothing
    };

    // Minutes are rounded to two decimals before they are compared: 59,600 / 60,000 is 0.993 and
    // gives 0.99, 59,700 / 60,000 is 0.995 and gives 1.00. The last case is past minute 116 but
    // stops at 100.
    const Case cases[] = {
        {"start", 0, 0},
        {"59.6 s rounds to 0.99", 59'600, 0},
        {"59.7 s rounds to 1.00", 59'700, 1},
        {"a whole minute", 60'000, 1},
        {"two and a half", 150'000, 2},
        {"ticks were missed: every minute passed is recorded", 185'000, 3},
        {"beyond minute 100 nothing more", 7'000'000, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgressMarks marks {};
        // Asking must not record anything, or the next call would return a smaller count.
        EXPECT_EQ(minuteIsDue(marks, c.elapsedMs), c.recorded > 0);
        EXPECT_EQ(recordDueMinutes(marks, c.elapsedMs, {42, 40}, 3), c.recorded);
        EXPECT_EQ(recordedMinuteCount(marks), c.recorded);
        EXPECT_FALSE(minuteIsDue(marks, c.elapsedMs)) << "each minute is recorded once";
        if (c.recorded > 0) {
            EXPECT_EQ(marks[1].keystrokes.lineMode, 42);
            EXPECT_EQ(marks[1].keystrokes.freeFlow, 40);
            EXPECT_EQ(marks[1].correctionPresses, 3);
        }
    }
}

TEST(StopwatchRules, ThreeMinuteCopyRecordsEachMinuteOnceThenTheFinalCount)
{
    ProgressMarks marks {};
    // Mark 0 stands for the start and is not counted as a minute: the count at the end is 4,
    // though marks 0 to 4 are recorded.
    marks[0].recorded = true;
    int characters = 0;
    bool up = false;
    for (long long ms = 1000; ms <= 200'000 && !up; ms += 1000) {
        characters += 3;
        // Due minutes are recorded before the time is checked. At 180 s minute 3 is stored but the
        // time is not yet up; at 181 s the final count goes into mark 4.
        recordDueMinutes(marks, ms, {characters, characters}, 0);
        up = timeIsUp(ms, 3);
        if (up) {
            EXPECT_EQ(ms, 181'000);
            // The extra 7 goes into one of the two counts, which shows that they are stored
            // separately.
            EXPECT_EQ(recordNextMinute(marks, {characters + 7, characters}, 1), 4);
        }
    }
    ASSERT_TRUE(up);
    // Minute k was recorded at the tick of 59.7 s rounding: 60 s, 120 s, 180 s.
    EXPECT_EQ(marks[1].keystrokes.lineMode, 180);
    EXPECT_EQ(marks[2].keystrokes.lineMode, 360);
    EXPECT_EQ(marks[3].keystrokes.lineMode, 540);
    EXPECT_EQ(marks[4].keystrokes.lineMode, 543 + 7);
    EXPECT_EQ(marks[4].keystrokes.freeFlow, 543);
    EXPECT_EQ(marks[4].correctionPresses, 1);
    EXPECT_EQ(recordedMinuteCount(marks), 4);
}

TEST(StopwatchRules, TimeIsUpOnlyPastTheLength)
{
    // Exactly 3 * 60,000 ms is still within the length; one millisecond more is past it.
    EXPECT_FALSE(timeIsUp(180'000, 3));
    EXPECT_TRUE(timeIsUp(180'001, 3));
    EXPECT_FALSE(timeIsUp(599'999, 10));
}

TEST(StopwatchRules, RecordNextMinuteTakesTheFirstGap)
{
    ProgressMarks marks {};
    marks[1].recorded = true;
    marks[3].recorded = true;
    EXPECT_EQ(recordNextMinute(marks, {10, 10}, 0), 2);
    EXPECT_EQ(recordedMinuteCount(marks), 3);
    for (auto &mark : marks) {
        mark.recorded = true;
    }
    // With no gap left, 0 is returned in place of a minute number.
    EXPECT_EQ(recordNextMinute(marks, {10, 10}, 0), 0);
}

TEST(StopwatchRules, ElapsedTextShowsMinutesAndSeconds)
{
    struct Case
    {
        long long ms;
        const char *text;
    };

    // Seconds are cut, not rounded, so 999 ms still shows 00:00. A negative time is shown as zero.
    const Case cases[] = {
        {0, "00:00"},
        {999, "00:00"},
        {61'500, "01:01"},
        {30 * 60'000 + 59'000, "30:59"},
        {-5, "00:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(elapsedText(c.ms), c.text);
    }
}

TEST(StopwatchRules, TimeUpMessage)
{
    EXPECT_EQ(timeUpMessage(3), "\r\nA(z) 3 perc letelt.");
    EXPECT_EQ(timeUpMessage(30), "\r\nA(z) 30 perc letelt.");
}

TEST(StopwatchRules, CountdownShowsFiveTwiceAndClosesOnZero)
{
    // The window opens showing 5; then one step a second.
    std::vector<int> shown;
    int counter = kCountdownStart;
    int seconds = 0;
    for (;;) {
        const CountdownStep step = countdownStep(counter);
        ++seconds;
        shown.push_back(step.shown);
        // The caller carries the counter from step to step. Six steps show 5, 4, 3, 2, 1 and 0,
        // and the one showing 0 asks to close.
        counter = step.next;
        if (step.close) {
            break;
        }
        // Ends the test if no step ever asks to close.
        ASSERT_LT(seconds, 10);
    }
    EXPECT_EQ(shown, (std::vector<int> {5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(seconds, 6);
}

} // namespace
} // namespace kx::stopwatch

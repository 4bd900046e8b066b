// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <vector>

#include <QObject>

#include "correction/Report.h"

class QMenu;

namespace kx {

class TMainForm;
struct ProgramState;

// How far the copy had got at the end of one minute.
struct ProgressMark
{
    bool recorded = false;
    int characters = 0;
    int correctionPresses = 0;
};

// The stopwatch of a timed copy: its menu and look, the once-a-second tick of the clock
// window, the per-minute progress marks, the time-up and the countdown.
class Stopwatch : public QObject
{
    Q_OBJECT

public:
    Stopwatch(TMainForm &form, ProgramState &state);

    QMenu *menu() const { return m_menu; }

    // Opens the stopwatch menu under its toolbar button.
    void openMenu();
    // A length item (1, 2, 3, 4, 5, 10, 15 or 30 minutes): arms the stopwatch.
    void chooseLength(int minutes);
    // "&Kikapcsol".
    void switchOff();
    // The time starts (first printable key, or the countdown's end).
    void start();
    // Not running, idle look; the chosen length stays.
    void resetToIdle();
    // As resetToIdle, and the length back to 10 minutes.
    void fullReset();
    // One clock tick (every second).
    void tick();
    // The 5-second countdown before an internet text, modal.
    void countdown();

    const std::array<ProgressMark, 101> &progressMarks() const { return m_marks; }

    // The recorded minutes 1, 2, … for the report's minute rows.
    std::vector<MinuteRecord> recordedMinutes() const;
    void clearProgressMarks();

private:
    TMainForm &m_form;
    ProgramState &m_state;
    QMenu *m_menu = nullptr;
    std::array<ProgressMark, 101> m_marks {};
};

} // namespace kx

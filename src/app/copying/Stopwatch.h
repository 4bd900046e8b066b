// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include <QObject>
#include <QPoint>

#include "core/StopwatchRules.h"
#include "correction/Report.h"

class QAction;
class QLabel;
class QMenu;

namespace kx {

class TCForm;
class TMainForm;
struct ProgramState;

// The stopwatch of a timed copy: its menu and look, the once-a-second tick of the clock
// window, the per-minute progress marks, the time-up and the countdown.
//
// idle → armed (a length chosen) → running (first printable key, or the countdown's end) →
// stopped (time-up; the correction run takes it from there). "&Kikapcsol" goes back to idle.
class Stopwatch : public QObject
{
    Q_OBJECT

public:
    Stopwatch(TMainForm &form, ProgramState &state);

    QMenu *menu() const { return m_menu; }

    // The menu's length item of `minutes`, or null.
    QAction *lengthItem(int minutes) const;

    QAction *switchOffItem() const { return m_switchOff; }

    // The label right of the toolbar: " 3 perc" while armed or running, else " ".
    QLabel *label() const { return m_label; }

    // How the menu pops up at a screen position; tests replace it.
    std::function<void(QMenu &, const QPoint &)> popupMenu;

    // Opens the stopwatch menu under its toolbar button.
    void openMenu();
    // A length item (1, 2, 3, 4, 5, 10, 15 or 30 minutes): arms the stopwatch.
    void chooseLength(int minutes);
    // "&Kikapcsol".
    void switchOff();
    // The time starts (first printable key, or the countdown's end).
    void start();
    // Armed with `minutes`, the editor left as it is (an interrupted copy taken up again).
    void arm(int minutes);
    // An interrupted copy goes on: running again with `elapsedMs` already gone and the
    // minutes recorded before.
    void resume(int minutes, qint64 elapsedMs, const ProgressMarks &marks);
    // Time since the start (meaningful while running).
    qint64 elapsedMs() const;
    // Armed with the current length (the default accepted, or one chosen): the running look
    // and the length in the label, before the first key.
    void showArmed();
    // Not running, idle look; the chosen length stays.
    void resetToIdle();
    // As resetToIdle, and the length back to 10 minutes.
    void fullReset();
    // One clock tick (every second).
    void tick();
    // The 5-second countdown before an internet text, modal; the caller starts the time after it.
    void countdown();

    TCForm &countdownForm() const;

    const ProgressMarks &progressMarks() const { return m_marks; }

    // The recorded minutes 1, 2, … for the report's minute rows, counted for a copy typed
    // in line mode or free-flowing.
    std::vector<MinuteRecord> recordedMinutes(bool lineMode) const;
    void clearProgressMarks();

private:
    void showLook(bool running);
    void enableLengthItems(bool enabled);
    void checkLength(int minutes);
    // Keystrokes typed in this copy as its correction counts them: the editor's, less the
    // kept text waiting in EditorD.
    TypedKeystrokes copiedKeystrokes() const;
    void timeUp();

    TMainForm &m_form;
    ProgramState &m_state;
    QMenu *m_menu = nullptr;
    QAction *m_switchOff = nullptr;
    std::vector<QAction *> m_lengthItems;
    QLabel *m_label = nullptr;
    mutable TCForm *m_countdown = nullptr;
    qint64 m_startMonotonicMs = 0;
    ProgressMarks m_marks {};
};

} // namespace kx

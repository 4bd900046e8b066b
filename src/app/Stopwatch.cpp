// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Stopwatch.h"

#include <QMenu>

#include "app/ProgramState.h"
#include "app/TMainForm.h"

namespace kx {

// Creates the stopwatch as a child of the main window, with a named menu that belongs to the same
// window. Form and state are held by reference and must outlive it; clearing the progress marks
// puts all 101 entries back to unrecorded.
Stopwatch::Stopwatch(TMainForm &form, ProgramState &state)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
    , m_menu(new QMenu(&form))
{
    m_menu->setObjectName(QStringLiteral("StopwatchMenu"));
}

void Stopwatch::openMenu() { }

void Stopwatch::chooseLength(int) { }

void Stopwatch::switchOff() { }

void Stopwatch::start() { }

void Stopwatch::resetToIdle() { }

void Stopwatch::fullReset() { }

void Stopwatch::tick() { }

void Stopwatch::countdown() { }

std::vector<MinuteRecord> Stopwatch::recordedMinutes() const
{
    return {};
}

void Stopwatch::clearProgressMarks()
{
    m_marks = {};
}

} // namespace kx

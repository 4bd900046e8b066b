// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QObject>

namespace kx {

class TMainForm;
struct ProgramState;

// The exercise-series step after a corrected exercise (the series results line is written
// by the run; this shows the series dialog and loads the next exercise).
class ExerciseSeriesStep
{
public:
    virtual ~ExerciseSeriesStep() = default;
    virtual void afterCorrection() = 0;
};

// "Javítás": corrects the work in the editor against the chosen etalon, shows the marked
// report and files the result.
class CorrectionRunner : public QObject
{
    Q_OBJECT

public:
    CorrectionRunner(TMainForm &form, ProgramState &state);

    // The whole run; safe to call from every entry point.
    void run();

    // The series step of an exercise series; none until that feature is there.
    ExerciseSeriesStep *seriesStep = nullptr;

private:
    TMainForm &m_form;
    ProgramState &m_state;
};

} // namespace kx

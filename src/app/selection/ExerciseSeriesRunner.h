// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "app/correction/CorrectionRunner.h"
#include "app/selection/EtalonSelection.h"

namespace kx {

class TFsorForm;
class TMainForm;
struct ProgramState;

// An exercise series: the chooser after the series was chosen as etalon and after every
// corrected exercise, and the set-up of the chosen exercise for copying.
class ExerciseSeriesRunner : public QObject, public ExerciseSeriesEntry, public ExerciseSeriesStep
{
    Q_OBJECT

public:
    ExerciseSeriesRunner(TMainForm &form, ProgramState &state);

    void start(const QString &etalonPath) override;
    void afterCorrection() override;

    TFsorForm &chooser() const;
    // "Vissza a feladatsorhoz": the chooser again, after "Mai munka" or "Kilépés".
    void backToSeries();

private:
    enum class Source {
        Editor, // the series text is in the editor
        ViewCopy, // a report is in the editor; the series waits in the etalon view copy
    };

    void showChooser(Source source);
    void synchroniseResults();
    void setUpExercise(const QString &id);
    void restoreSeriesText();
    void fillDisplayLines();

    TMainForm &m_form;
    ProgramState &m_state;
    mutable TFsorForm *m_chooser = nullptr;
    std::vector<std::string> m_exercises;
};

} // namespace kx

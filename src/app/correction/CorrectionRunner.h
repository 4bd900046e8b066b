// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QString>

#include "correction/CorrectionPipeline.h"

namespace kx {

class RichEditor;
class TMainForm;
class THibaForm;
struct CorrectionOutcome;
struct CorrectionTables;
struct ProgramState;

// How many characters of the editor's font a display line of `editor` holds; the correction
// lays the etalon's paragraphs out at the same width.
int wrapColumnsOf(const RichEditor &editor);
// The same in characters of `font`.
int wrapColumnsOf(const RichEditor &editor, const QFont &font);
// The editor's display lines as the correction takes them.
std::vector<DisplayLine> displayLinesOf(const RichEditor &editor);

// The exercise-series step after a corrected exercise (the series results line is written
// by the run; this shows the series dialog and loads the next exercise).
class ExerciseSeriesStep
{
public:
    virtual ~ExerciseSeriesStep() = default;
    virtual void afterCorrection() = 0;
};

// "Javítás": corrects the work in the editor against the chosen etalon, shows the marked
// report and files the result. A right click on a row's error prefix in the report changes
// that row's error count.
class CorrectionRunner : public QObject
{
    Q_OBJECT

public:
    CorrectionRunner(TMainForm &form, ProgramState &state);
    ~CorrectionRunner() override;

    // The whole run; safe to call from every entry point.
    void run();

    // Why "&Javítás" cannot run now, for the status bar (its shortcut pressed while it is
    // disabled).
    QString whyNotNow() const;

    // The right button went down on the editor; true when it was an error adjustment (or a
    // selection in the report that was collapsed for one).
    bool adjustFromRightClick();

    // The series step of an exercise series; none until that feature is there.
    ExerciseSeriesStep *seriesStep = nullptr;

    // Ends the program when the work cannot be saved and the user chose to leave (closes the
    // main window); the run stops right after it. Tests replace it.
    std::function<void()> endProgram;

    // The names in a report's identification code.
    std::function<QString()> computerName;
    std::function<QString()> userName;

    THibaForm &errorDialog() const;

    // The keystrokes and error total of the last corrected report (the total follows the
    // adjustments).
    int lastKeystrokes() const { return m_lastKeystrokes; }

    int lastErrors() const { return m_lastErrors; }

    // The work's first body line in the last correction (its header lines come before it).
    int lastWorkBodyStart() const { return m_lastWorkStart; }

private:
    void refuseTooEarly();
    // The question when the line-preserving cutting cannot place a third work line.
    CuttingAnswer askWhenLinesLost(std::string_view line);
    bool saveScratchWithRetry();
    void insertHeader();
    void showReport(const CorrectionOutcome &outcome,
                    const std::vector<std::string> &lines,
                    const QString &workName);
    void saveCompetitionCopy();
    // The category part of the competition copy's name: the class typed for an internet text.
    QString competitionCategory() const;
    void fileDailyWork();
    // Appends the correction's record to the progress file of the student whose work it is.
    void recordProgress(const CorrectionTables &work,
                        const CorrectionOutcome &outcome,
                        bool storedWork,
                        double typingSeconds);
    void writeSeriesResult(const CorrectionOutcome &outcome, bool storedWork);
    void warnUnsaved();
    CorrectionTables &tables();

    TMainForm &m_form;
    ProgramState &m_state;
    mutable THibaForm *m_errorDialog = nullptr;
    std::unique_ptr<CorrectionTables> m_ownTables; // when the program's buffers are missing
    int m_lastKeystrokes = 0;
    int m_lastErrors = 0;
    int m_lastWorkStart = 1;
    bool m_lastWithKeys = true;
};

} // namespace kx

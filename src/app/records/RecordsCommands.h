// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include <QObject>
#include <QString>

#include "app/common/Shown.h"
#include "records/DaySummary.h"
#include "students/StudentsDay.h"

namespace kx {

class ClassExamCommands;
class ResultsListCommands;
class RichEditor;
class TMainForm;
struct ProgramState;

// Puts summary lines at the end of `editor`, each on a line of its own, in `fontName`.
void appendSummaryLines(RichEditor &editor,
                        const std::vector<SummaryLine> &lines,
                        const QString &fontName);

// The Előzmények menu: today's and an earlier day's summary, and the results of a series.
class RecordsCommands : public QObject, public EarlierDaySummary
{
    Q_OBJECT

public:
    RecordsCommands(TMainForm &form, ProgramState &state);

    // "Mai munka" (Ctrl+M).
    void ShowTodaysSummary();
    // "&Korábbi.." (Ctrl+B).
    void ShowEarlierDaySummary();
    // "Feladatsorok.." (Ctrl+F).
    void ShowSeriesResults();
    // "Osztály napi munkája" (teacher mode): one row per student of a class for a day.
    void ShowClassOverview();

    void openEarlierDaySummary(const QString &studentFolder) override;

    // The results list of Eszközök ▸ "&Eredményjegyzék".
    ResultsListCommands &resultsList() const { return *m_resultsList; }

    ClassExamCommands &classExam() const { return *m_classExam; }

private:
    // The results file of series `name` in `folder`, when it is there and can be read.
    std::optional<std::vector<std::string>> readSeries(const QString &folder,
                                                       const std::string &name);
    void copyAttempt(const ExerciseResult &record);
    void tidyCopiedWorks();
    void finish(Shown shown);

    TMainForm &m_form;
    ProgramState &m_state;
    ResultsListCommands *m_resultsList;
    ClassExamCommands *m_classExam;
};

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include "app/common/Shown.h"
#include "records/DaySummary.h"
#include "records/SpreadsheetTable.h"
#include "students/StudentsDay.h"

namespace kx {

class ClassExamCommands;
class Printing;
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

    // The summary on screen ("Mai munka", "Feladatsorok..", "Osztály napi munkája") as a
    // table: saved as XLSX or CSV, printed, or made a PDF. False, with the reason in the
    // status bar, when no such summary is shown.
    bool saveSummaryTable();
    bool printSummaryTable(bool pdf);

    Printing *printing = nullptr; // null: the print module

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
    // Keeps the table of the summary just shown, until another text takes the window.
    void keepTable(SpreadsheetTable table, const QString &title, const QString &fileName);
    bool summaryShown();

    TMainForm &m_form;
    ProgramState &m_state;
    ResultsListCommands *m_resultsList;
    ClassExamCommands *m_classExam;

    struct ShownTable
    {
        SpreadsheetTable table;
        QString title;
        QString fileName; // proposed, without extension
        Shown shown; // what the editor held when the summary was shown
    };

    std::optional<ShownTable> m_shown;
};

} // namespace kx

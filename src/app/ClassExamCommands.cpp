// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ClassExamCommands.h"

#include <QAction>
#include <QMenu>

#include "app/ClassExamForm.h"
#include "app/LineCalibration.h"
#include "app/ProgramState.h"
#include "app/ResultsListCommands.h"
#include "app/TMainForm.h"
#include "core/Cp1250.h"
#include "platform/Printing.h"
#include "students/ClassList.h"

namespace kx {

// Gives teachers a menu command that opens the class exam dialog, and passes what it corrected on
// to the results list. The constructor puts the action into the menus; triggering it builds the
// dialog from the class list and the program state. The dialog's corrected signal leads to record,
// which turns the graded rows into records and appends them if results recording is on.
std::vector<ResultRecord> examResultRecords(const std::vector<ExamResult> &results)
{
    std::vector<ResultRecord> records;
    for (const ExamResult &result : results) {
        const ExamRow &row = result.row;
        if (row.state != ExamRowState::Graded) {
            continue;
        }
        ResultRecord record;
        record.name = cp1250::fromUtf8(row.studentName);
        record.gross = std::to_string(row.keystrokes);
        record.errors = std::to_string(row.errors);
        // Each error costs 100 keystrokes: 2500 with 3 errors leaves 2200, and 150 with 2 errors
        // goes below zero, to -50.
        record.net = std::to_string(row.keystrokes - 100 * row.errors);
        records.push_back(limitFields(record));
    }
    return records;
}

ClassExamCommands::ClassExamCommands(TMainForm &form,
                                     ProgramState &state,
                                     ResultsListCommands &resultsList)
    : QObject(&form)
    , m_form(form)
    , m_state(state)
    , m_resultsList(resultsList)
    , m_action(new QAction(QStringLiteral(u"Osztály dolgozatainak javítása..."), this))
{
    m_action->setObjectName(QStringLiteral("actClassExam"));
    m_action->setVisible(false);
    connect(m_action, &QAction::triggered, this, &ClassExamCommands::CorrectClassExam);
    // The new action goes just before actResults in each menu that holds it; other owners, such as
    // toolbars, fail the cast and are passed over.
    for (QObject *owner : m_form.action(QStringLiteral("actResults"))->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(owner)) {
            menu->insertAction(m_form.action(QStringLiteral("actResults")), m_action);
            // Teacher mode is known only after the login.
            connect(menu, &QMenu::aboutToShow, m_action, [this] {
                m_action->setVisible(m_state.teacherMode);
            });
        }
    }
}

void ClassExamCommands::CorrectClassExam()
{
    // Visibility is refreshed only when a menu opens, so the slot checks teacher mode itself.
    if (!m_state.teacherMode) {
        m_form.setPanelText(4, QStringLiteral(u"Az osztály dolgozatait csak tanár javíthatja."));
        return;
    }
    const ClassListView view =
        classListView(readClassList(classListPath(m_state.dataFolder)).lines);
    ExamSettings defaults;
    defaults.dataFolder = m_state.dataFolder;
    // A path left in the state counts only while an etalon is chosen; otherwise the dialog starts
    // without one.
    defaults.etalonPath = m_state.etalonChosen ? m_state.etalonPath : QString();
    defaults.className = m_state.className;
    defaults.wrapColumns = printedLineCharacters(m_state.pageMargins);
    defaults.programTitle = names::kProgram;
    // The last run's dialog is kept until here, so its results stay readable after it closes.
    delete m_dialog;
    m_dialog = new ClassExamForm(*m_state.dialogs, view.classes, defaults, &m_form);
    m_dialog->exportFolder = m_state.dataFolder + QStringLiteral("EXPORT/");
    m_dialog->printing = printing != nullptr ? printing : modulePrinting();
    // Connected before the dialog runs, because the signal may come while it is still open.
    connect(m_dialog, &ClassExamForm::corrected, this, [this] { record(m_dialog->results()); });
    m_form.execDialog(*m_dialog);
}

void ClassExamCommands::record(const std::vector<ExamResult> &results)
{
    if (!m_state.resultsRecording) {
        return;
    }
    m_resultsList.appendRecords(examResultRecords(results));
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/records/ClassExamCommands.h"

#include <QAction>
#include <QMenu>

#include "app/common/ProgramState.h"
#include "app/records/ClassExamForm.h"
#include "app/records/ResultsListCommands.h"
#include "app/shell/TMainForm.h"
#include "core/Cp1250.h"
#include "platform/Printing.h"
#include "students/ClassList.h"

namespace kx {

// Opens the class correction dialog for a teacher and turns its results into results list records.
// The command fills the dialog's defaults from the program state and runs it; each finished or
// cancelled correction makes the dialog emit corrected, and record() then appends the graded rows
// if recording is on.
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
        // Each error costs 100 keystrokes: 2500 keystrokes with 7 errors give a net of 1800.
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
    , m_action(form.action(Act::ClassExam))
{
    connect(m_action, &QAction::triggered, this, &ClassExamCommands::CorrectClassExam);
}

void ClassExamCommands::CorrectClassExam()
{
    if (!m_state.session.teacherMode) {
        m_form.setPanelText(4, QStringLiteral(u"Az osztály dolgozatait csak tanár javíthatja."));
        return;
    }
    const ClassListView view =
        classListView(readClassList(classListPath(m_state.folders.dataFolder)).lines);
    ExamSettings defaults;
    defaults.dataFolder = m_state.folders.dataFolder;
    // A path is offered only while an etalon is chosen; otherwise the field starts empty.
    defaults.etalonPath = m_state.window.etalonChosen ? m_state.files.etalonPath : QString();
    defaults.className = m_state.session.className;
    defaults.programTitle = names::kProgram;
    // The dialog outlives its run so that form() can still reach it, and the previous one goes
    // only here. On the first call the pointer is null and the delete does nothing.
    delete m_dialog;
    m_dialog = new ClassExamForm(*m_state.dialogs, view.classes, defaults, &m_form);
    m_dialog->exportFolder = m_state.folders.dataFolder + QStringLiteral("EXPORT/");
    m_dialog->printing = printing != nullptr ? printing : modulePrinting();
    // Connected before the dialog runs, because the signal comes while it is still open.
    connect(m_dialog, &ClassExamForm::corrected, this, [this] { record(m_dialog->results()); });
    m_form.execDialog(*m_dialog);
}

void ClassExamCommands::record(const std::vector<ExamResult> &results)
{
    // The switch is read after each correction, not when the dialog opens. Correcting the same
    // works twice appends their records twice.
    if (!m_state.correction.resultsRecording) {
        return;
    }
    m_resultsList.appendRecords(examResultRecords(results));
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include <QObject>

#include "records/ResultsList.h"

class QAction;

namespace kx {

class ClassExamForm;
class Printing;
class ResultsListCommands;
class TMainForm;
struct ExamResult;
struct ProgramState;

// Eszközök ▸ "Osztály dolgozatainak javítása..." (teacher mode): a class's works corrected
// in one sitting; with results recording on, their rows go to the results list too.
class ClassExamCommands : public QObject
{
    Q_OBJECT

public:
    ClassExamCommands(TMainForm &form, ProgramState &state, ResultsListCommands &resultsList);

    void CorrectClassExam();

    // The dialog of the last command (null before the first); tests drive it.
    ClassExamForm *form() const { return m_dialog; }

    Printing *printing = nullptr; // null: the print module

private:
    void record(const std::vector<ExamResult> &results);

    TMainForm &m_form;
    ProgramState &m_state;
    ResultsListCommands &m_resultsList;
    QAction *m_action;
    ClassExamForm *m_dialog = nullptr;
};

// The results list records of the graded rows: the class-list name, no workplace or year of
// birth, gross keystrokes, errors and gross − 100 × errors.
std::vector<ResultRecord> examResultRecords(const std::vector<ExamResult> &results);

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "app/records/ProgressForm.h"
#include "records/ProgressFigures.h"

namespace kx {

class Printing;
class TBtnForm;
class TMainForm;
struct ProgramState;
struct WeakKeysView;

// A student's progress figures as the window draws them: a point per work (a folded day is
// one point at its noon).
ProgressView studentProgressView(const ProgressData &data, const QString &subject);
// A class's days: the median and the middle half of the students' daily figures.
ProgressView classProgressView(const ClassFigures &figures, const QString &subject);
// The keys, confusions and words of figures, with the keyboard's key names.
WeakKeysView weakKeysView(const ProgressFigures &figures, const QString &subject);

// Előzmények ▸ "Fejlődés...", the weak keys of the on-screen keyboard and Etalon ▸ "Gyakorló
// szöveg a hibáimból": the progress records of the students' folders made visible.
class ProgressCommands : public QObject
{
    Q_OBJECT

public:
    ProgressCommands(TMainForm &form, ProgramState &state);

    // "Fejlődés...".
    void showProgress();
    // "Gyakorló szöveg a hibáimból": the practice etalon saved in the student's folder and
    // opened as the etalon. The path saved, or empty.
    QString makePracticeText();
    // The weak-keys mode of the on-screen keyboard: the student's own figures, or for a
    // teacher every class and its students.
    void offerWeakKeys(TBtnForm &keyboard);

    // The classes of the class list, and the students of one (teacher mode).
    QStringList classes() const;
    QStringList studentsOf(const QString &className) const;
    // A student's folder by class and name.
    QString folderOf(const QString &className, const QString &studentName) const;
    // The figures of one student's folder, and of a whole class.
    ProgressView studentView(const QString &folder, const QString &subject) const;
    ProgressView classView(const QString &className) const;
    ClassFigures classFiguresOf(const QString &className) const;

    // The printing of the window (null: the print module).
    Printing *printing = nullptr;

private:
    // The logged-in (student mode) or chosen (teacher mode) student's folder; empty: none.
    QString currentStudentFolder() const;

    TMainForm &m_form;
    ProgramState &m_state;
};

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/StudentBoxes.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace kx {

// Fills both boxes in one loop, so the same index in each belongs to the same student; an empty
// class leaves both empty.
void fillStudentBoxes(QComboBox *names, QComboBox *monograms, const QList<StudentEntry> &students)
{
    // The blockers last until the function returns, so handlers do not see the boxes while their
    // lengths differ.
    const QSignalBlocker blockNames(names);
    const QSignalBlocker blockMonograms(monograms);
    names->clear();
    monograms->clear();
    for (const StudentEntry &student : students) {
        names->addItem(student.name);
        monograms->addItem(student.monogram);
    }
    if (!students.isEmpty()) {
        names->setCurrentIndex(0);
        monograms->setCurrentIndex(0);
    }
}

} // namespace kx

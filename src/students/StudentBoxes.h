// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include "students/ClassList.h"

class QComboBox;

namespace kx {

// Refills the name and monogram boxes of the login dialog and the student picker with the
// students of a class, without signals, and selects the first student.
void fillStudentBoxes(QComboBox *names, QComboBox *monograms, const QList<StudentEntry> &students);

} // namespace kx

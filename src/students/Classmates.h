// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "students/ClassList.h"

namespace kx {

inline constexpr int kClassmatesMax = 100;
inline constexpr int kClassmateNameMax = 99;
inline constexpr int kClassmateMonogramMax = 10;

// The students of the class chosen in the student picker, in the picker's order.
struct ClassmateList
{
    QString className;
    QList<StudentEntry> students;
};

// Cut to 100 students, names to 99 and monograms to 10 characters.
ClassmateList makeClassmateList(const QString &className, const QList<StudentEntry> &students);

// The items of the editor's classmate pop-up menu: before the first use of the student picker
// only "&Osztályváltás"; afterwards "OSZTÁLYVÁLTÁS" and one item per classmate. The first item
// always opens the student picker. Names are returned as they are; a menu shows a "&" in a
// name only when the caller doubles it (see classmateMenuCaption).
QStringList classmateMenuItems(const std::optional<ClassmateList> &classmates);
QString classmateMenuCaption(const QString &name);

// The classmate chosen by menu item `index` (0 is the picker item): the first student of the
// list with that item's name, so of two students of the same name the first is found.
std::optional<StudentEntry> classmateForMenuItem(const ClassmateList &classmates, int index);

// name + three spaces + class
QString programTitleFor(const QString &studentName, const QString &className);

} // namespace kx

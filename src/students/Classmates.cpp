// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/Classmates.h"

namespace kx {

// Keeps a size-limited copy of the chosen class and maps it to and from the items of a pop-up
// menu. Item 0 is reserved for the student picker, so item n stands for students[n - 1];
// classmateMenuItems and classmateForMenuItem must keep to the same offset.
ClassmateList makeClassmateList(const QString &className, const QList<StudentEntry> &students)
{
    ClassmateList list;
    list.className = className;
    for (const StudentEntry &student : students) {
        if (list.students.size() >= kClassmatesMax) {
            break;
        }
        list.students.append(
            {student.name.left(kClassmateNameMax), student.monogram.left(kClassmateMonogramMax)});
    }
    return list;
}

QStringList classmateMenuItems(const std::optional<ClassmateList> &classmates)
{
    if (!classmates) {
        return {QStringLiteral("&Osztályváltás")};
    }
    QStringList items {QStringLiteral("OSZTÁLYVÁLTÁS")};
    for (const StudentEntry &student : classmates->students) {
        items << student.name;
    }
    return items;
}

QString classmateMenuCaption(const QString &name)
{
    QString caption = name;
    // Qt menus take a single "&" as the mark of a shortcut letter, and a doubled one as a literal
    // "&".
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}

std::optional<StudentEntry> classmateForMenuItem(const ClassmateList &classmates, int index)
{
    if (index < 1 || index > classmates.students.size()) {
        return std::nullopt;
    }
    // The item is resolved by name, not by position: in a list A, B, A, index 3 returns the first
    // A with that entry's monogram.
    const QString &name = classmates.students[index - 1].name;
    for (const StudentEntry &student : classmates.students) {
        if (student.name == name) {
            return student;
        }
    }
    return std::nullopt;
}

QString programTitleFor(const QString &studentName, const QString &className)
{
    return studentName + QStringLiteral("   ") + className;
}

} // namespace kx

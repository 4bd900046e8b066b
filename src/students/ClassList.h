// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

// The class list `Nevsor.txt`: class lines "-9. a-", student lines "name, monogram", empty
// separator lines. Code page 1250, CR LF.
namespace kx {

inline constexpr qint64 kClassListMaxBytes = 4 * 1024 * 1024;

QString classListPath(const QString &dataFolder);

// The eight lines written when the data folder has no class list yet.
QStringList defaultClassList();

struct ClassListFile
{
    bool exists = false;
    bool readable = true;
    QStringList lines;
};

// Any bytes give lines; an unreadable or oversized file gives readable == false.
ClassListFile readClassList(const QString &path);
bool writeClassList(const QString &path, const QStringList &lines, QString *error = nullptr);
// Writes the default list when there is none; false only when that write failed.
bool ensureClassList(const QString &dataFolder, QString *error = nullptr);

// ---- The class list editor's reading of one line.

enum class LineKind {
    Empty,
    Class,
    Student,
    StartsWithSpace,
    NoMonogram,
    Short
};

struct LineCheck
{
    LineKind kind = LineKind::Empty;
    QString line; // after one trailing space was removed
    QString className; // Class
    QString studentName; // Student: the text before the first ", "
};

LineCheck checkClassListLine(const QString &line);
// The warning the editor shows for a bad line; empty for a good one.
QString lineWarning(const LineCheck &check);

// ---- The login dialog's and student picker's reading of the list.

inline constexpr int kDialogMaxLines = 441;
inline constexpr int kDialogMaxClasses = 99;

struct ClassListView
{
    QStringList lines; // non-empty lines in file order, at most 441
    QStringList classes; // in file order, at most 99
};

ClassListView classListView(const QStringList &fileLines);

// The lines the login offers: the file's, or the default list when the file yields no class
// (garbage bytes, an unreadable file); the file itself is left for the teacher.
struct LoginClassList
{
    QStringList lines;
    bool fellBack = false;
};

LoginClassList loginClassList(const ClassListFile &file);
// What the login says when it fell back to the default list.
QString classListUnreadableMessage(const QString &path);

struct StudentEntry
{
    QString name;
    QString monogram;

    bool operator==(const StudentEntry &) const = default;
};

// The students of class `className` sorted by name; a line with a "-" ends the class block.
QList<StudentEntry> studentsOfClass(const ClassListView &view, const QString &className);

// Case-insensitive Hungarian order, used by every sorted list of the dialogs.
void sortNames(QStringList &names);

// ---- Adding a student at login.

// The list with the student added: right after the first line holding "-" + class + "-",
// or, when there is none, at the end as a new class block ("-class-", student, empty line).
// A student already listed under that class is not added again.
QStringList withStudentAdded(const QStringList &lines,
                             const QString &className,
                             const QString &studentName,
                             const QString &monogram);

struct ClassListLockTimes
{
    std::chrono::milliseconds wait {15000};
    std::chrono::milliseconds stale {10000};
};

// Read-modify-write of the class list under the lock file "Nevsor.txt.lock" beside it, so
// that copies of the program on several machines sharing the data folder do not lose each
// other's additions. Returns an empty optional on success, else the message to show.
std::optional<QString> addStudentToClassList(const QString &dataFolder,
                                             const QString &className,
                                             const QString &studentName,
                                             const QString &monogram,
                                             ClassListLockTimes times = {});

// "Fájl hozzáférési hiba:\r\n" + path
QString fileAccessErrorMessage(const QString &path);

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QString>

#include "students/StudentsDay.h"
#include "students/TanuloForm.h"
#include "students/UserSession.h"
#include "students/UsersForm.h"

class QWidget;

// The login of the deferred start-up and the teacher's student picker.
//
// The deferred start-up, after the About box and the line-width calibration:
//   apply uiBeforeLogin(); outcome = ShowLogin(...); clear status panel 4;
//   mode = decideMode(outcome.choice, outcome.password, outcome.student, login);
//   apply uiForMode(mode.mode, wordAvailable); show mode.message (information);
//   if mode.takeClipboardLock: message = clipboardLock.engage(tempFolder), shown when set;
//   folders = buildUserFolders(...); if folders.failed and askQuitAfterFolderFailure(): quit;
//   settings = loadStudentSettings(folders.studentFolder, dataFolder, dialogs);
//   student mode: decideTodaysWorkRestore(...), copyPrivateCopyToStudentFolder(...) as needed;
//   status panel 4 := folderStatusText(folders.failed).
namespace kx {

class Dialogs;

struct LoginContext
{
    QString dataFolder;
    bool longFileNames = false;
};

// Teacher mode is open with a usable password hash. Without any password file, and where the
// file would be written safely, the login sets the first password.
TeacherAccess teacherAccess(const LoginContext &context);

// The first password typed twice at the login: stored when the rules of the command line allow
// it and the place is still safe and empty; Matching then (the teacher is in), else Cancelled
// after a message that says why.
PasswordOutcome
setFirstPassword(const LoginContext &context, QString first, QString second, Dialogs &dialogs);

// After a confirmed student login: a new class gets the student's folder; a new class or name
// is added to the class list (under its lock) unless `addToClassList` is false (a list that
// could not be read is left as it is).
void applyStudentLogin(const LoginContext &context,
                       const UsersFormResult &result,
                       Dialogs &dialogs,
                       bool addToClassList = true);

// At a teacher's login: warns when others could replace the password file in use.
void warnOfReplaceablePassword(const QString &dataFolder, Dialogs &dialogs);

// The password dialog's answer checked against the stored hash.
PasswordOutcome passwordOutcome(bool confirmed, const QString &typed, const QString &dataFolder);

struct LoginOutcome
{
    LoginChoice choice = LoginChoice::Cancelled;
    PasswordOutcome password = PasswordOutcome::NotAsked;
    CurrentStudent student;
};

// The login dialog, modal over `mainWindow`, then the password dialog when teacher mode was
// asked for. Pass the result to decideMode().
LoginOutcome ShowLogin(QWidget *mainWindow, const LoginContext &context, Dialogs &dialogs);

// The student picker, modal; nothing when cancelled. The caller then replaces the current
// student and the classmate list, rebuilds the classmate menu (classmateMenuItems), sets the
// window caption and opens the student's day (openStudentsDay).
std::optional<PickedStudent>
PickStudent(QWidget *parent, const QString &dataFolder, const CurrentStudent &current);

// The student folder, monogram and title with which the chosen student's day is opened.
StudentDay
studentDayOf(const CurrentStudent &student, const QString &dataFolder, bool longFileNames);

} // namespace kx

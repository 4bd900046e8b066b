// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/Login.h"

#include <QDir>

#include "platform/Dialogs.h"
#include "students/ClassList.h"
#include "students/PasswordForm.h"
#include "students/StudentsDay.h"
#include "students/TeacherPassword.h"

namespace kx {

// Runs the login and student picker dialogs and acts on their answers. ShowLogin() reads the class
// list, takes the teacher access from here, shows the users form and then branches: a confirmed
// student goes to applyStudentLogin(), a teacher either to setFirstPassword() or to
// passwordOutcome(). The access value is worked out before the form opens and steers both the form
// and the later branch. A password that is already set wins here; only without one is it asked
// whether the login may set the first. Failures in these steps are shown through Dialogs, and the
// outcome goes back to the caller.
TeacherAccess teacherAccess(const LoginContext &context)
{
    if (teacherPasswordState(context.dataFolder) == TeacherPasswordState::Set) {
        return TeacherAccess::Open;
    }
    return firstPasswordFromLogin(teacherPasswordReadPaths(context.dataFolder),
                                  teacherPasswordWritePath(context.dataFolder))
        ? TeacherAccess::FirstPassword
        : TeacherAccess::NoPassword;
}

// Nothing is stored until the pair has passed the password rules and the access is still
// FirstPassword. A broken rule, a changed folder and a failed write all end in Cancelled, so only
// the message tells them apart.
PasswordOutcome
setFirstPassword(const LoginContext &context, QString first, QString second, Dialogs &dialogs)
{
    const auto refuse = [&dialogs](const QString &why) {
        dialogs.message(MessageKind::Warning, MessageButtons::Ok, QStringLiteral("\r\n") + why);
        return PasswordOutcome::Cancelled;
    };
    const std::optional<QString> problem = newPasswordProblem(first, second);
    // The second entry serves only for the comparison, so it is blanked at once for all paths. The
    // first is still needed for storing and is blanked on each path before a message opens.
    second.fill(QLatin1Char(' '));
    if (problem) {
        first.fill(QLatin1Char(' '));
        return refuse(*problem);
    }
    // Asked again: the folder may have changed while the dialogs were open.
    if (teacherAccess(context) != TeacherAccess::FirstPassword) {
        first.fill(QLatin1Char(' '));
        return refuse(teacherModeClosedNote());
    }
    QString error;
    const bool stored = setTeacherPassword(context.dataFolder, first, &error);
    first.fill(QLatin1Char(' '));
    if (!stored) {
        return refuse(QStringLiteral("Fájl hozzáférési hiba:\r\n")
                      + teacherPasswordWritePath(context.dataFolder));
    }
    dialogs.message(MessageKind::Information,
                    MessageButtons::Ok,
                    QStringLiteral("\r\nA tanári jelszó beállítva."));
    return PasswordOutcome::Matching;
}

// The two steps have different conditions. A new name in a known class is added to the list but
// gets no folder here; a new class gets both. A folder that cannot be created is reported, and the
// list step still runs.
void applyStudentLogin(const LoginContext &context,
                       const UsersFormResult &result,
                       Dialogs &dialogs,
                       bool addToClassList)
{
    if (result.choice != LoginChoice::StudentConfirmed) {
        return;
    }
    const CurrentStudent &student = result.student;
    if (!result.classKnown) {
        const QString folder = studentFolderOf(
            context.dataFolder, student.className, student.studentName, context.longFileNames);
        // mkpath() creates missing parent folders as well and also succeeds when the folder
        // already exists, so that case raises no error.
        if (!QDir().mkpath(folder)) {
            dialogs.message(MessageKind::Error,
                            MessageButtons::Ok,
                            QStringLiteral("\r\nA program nem tudja létrehozni az alábbi "
                                           "mappát:\r\n\r\n")
                                + folder);
        }
    }
    if (addToClassList && (!result.classKnown || !result.nameKnown)) {
        const std::optional<QString> error = addStudentToClassList(
            context.dataFolder, student.className, student.studentName, student.monogram);
        if (error) {
            dialogs.message(MessageKind::Error, MessageButtons::Ok, *error);
        }
    }
}

void warnOfReplaceablePassword(const QString &dataFolder, Dialogs &dialogs)
{
    if (const std::optional<QString> warning = teacherPasswordWarning(dataFolder)) {
        dialogs.message(MessageKind::Warning, MessageButtons::Ok, *warning);
    }
}

PasswordOutcome passwordOutcome(bool confirmed, const QString &typed, const QString &dataFolder)
{
    // A cancelled dialog is settled before the stored hash is consulted, so text left in the field
    // cannot turn it into Wrong or Matching.
    if (!confirmed) {
        return PasswordOutcome::Cancelled;
    }
    return checkTeacherPassword(dataFolder, typed) ? PasswordOutcome::Matching
                                                   : PasswordOutcome::Wrong;
}

LoginOutcome ShowLogin(QWidget *mainWindow, const LoginContext &context, Dialogs &dialogs)
{
    // Starts as Cancelled and NotAsked. The password member changes only in the two teacher
    // branches, so after a student login it still reads NotAsked.
    LoginOutcome outcome;
    const QString path = classListPath(context.dataFolder);
    const LoginClassList list = loginClassList(readClassList(path));
    if (list.fellBack) {
        dialogs.message(MessageKind::Warning, MessageButtons::Ok, classListUnreadableMessage(path));
    }
    const TeacherAccess access = teacherAccess(context);
    TUsersForm users(list.lines, access, dialogs, mainWindow);
    users.exec();
    const UsersFormResult result = users.result();
    outcome.choice = result.choice;
    if (result.choice == LoginChoice::StudentConfirmed) {
        outcome.student = result.student;
        // A fallback list says nothing about what the file holds, so its "unknown" class or name
        // must not cause a write to the class list. A folder for a new class is still created.
        applyStudentLogin(context, result, dialogs, !list.fellBack);
    } else if (result.choice == LoginChoice::TeacherRequested
               && access == TeacherAccess::FirstPassword) {
        const QString title = QStringLiteral("Tanári jelszó beállítása");
        TPasswordForm first(title, QStringLiteral("Új tanári jelszó:"), mainWindow);
        // Cancelling the first prompt ends the login step; the second prompt is not shown.
        if (first.exec() != QDialog::Accepted) {
            outcome.password = PasswordOutcome::Cancelled;
            return outcome;
        }
        TPasswordForm second(title, QStringLiteral("Új tanári jelszó még egyszer:"), mainWindow);
        const bool confirmed = second.exec() == QDialog::Accepted;
        QString typed = first.takePassword();
        QString again = second.takePassword();
        outcome.password = confirmed
            ? setFirstPassword(context, std::move(typed), std::move(again), dialogs)
            : PasswordOutcome::Cancelled;
        typed.fill(QLatin1Char(' '));
    } else if (result.choice == LoginChoice::TeacherRequested) {
        TPasswordForm password(mainWindow);
        const bool confirmed = password.exec() == QDialog::Accepted;
        // Taken after a cancel as well, so the field is emptied either way; passwordOutcome() then
        // ignores the text.
        QString typed = password.takePassword();
        outcome.password = passwordOutcome(confirmed, typed, context.dataFolder);
        typed.fill(QLatin1Char(' '));
        // The warning about the password file appears only to someone who has just given the right
        // password.
        if (outcome.password == PasswordOutcome::Matching) {
            warnOfReplaceablePassword(context.dataFolder, dialogs);
        }
    }
    return outcome;
}

std::optional<PickedStudent>
PickStudent(QWidget *parent, const QString &dataFolder, const CurrentStudent &current)
{
    // Read anew for each call, so the picker shows the list as it is on disk at that moment,
    // including students added by a login.
    const ClassListFile file = readClassList(classListPath(dataFolder));
    TTanuloForm picker(file.lines, current, parent);
    if (picker.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return picker.picked();
}

StudentDay
studentDayOf(const CurrentStudent &student, const QString &dataFolder, bool longFileNames)
{
    // The values are positional and must keep the order StudentDay expects. The class name is used
    // only to build the folder.
    return {studentFolderOf(dataFolder, student.className, student.studentName, longFileNames),
            student.studentName,
            student.monogram,
            student.programTitle};
}

} // namespace kx

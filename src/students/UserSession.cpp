// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/UserSession.h"

#include <QDir>
#include <QFile>

#include "platform/Dialogs.h"
#include "platform/SafeFile.h"
#include "students/FolderNames.h"
#include "students/TextFiles.h"

namespace kx {
namespace {

using What = UiChange::What;

QString notAvailableMessage(const QString &folder)
{
    return QStringLiteral("\r\nAz alábbi mappa nem létezik, vagy nem elérhető:\r\n\r\n") + folder;
}

QString noAccessMessage(const QString &folder)
{
    return QStringLiteral("\r\nA felhasználónak nincs hozzáférése az alábbi mappához:\r\n\r\n")
        + folder;
}

// Creates and removes "tmptmp" in `folder`.
bool probeFolder(const QString &folder)
{
    QDir dir(folder);
    const QString probe = QStringLiteral("tmptmp");
    // A probe folder left by an interrupted run would make mkdir() fail below. rmdir() removes
    // only an empty folder, so a "tmptmp" with content stays and the probe then reports failure.
    if (dir.exists(probe)) {
        dir.rmdir(probe);
    }
    // Both steps count: a folder where entries can be created but not removed fails the probe too.
    return dir.mkdir(probe) && dir.rmdir(probe);
}

} // namespace

// Teacher mode needs both the request and a matching password. Every other combination,
// LoginChoice::Cancelled and a wrong password included, comes out as student mode, so a caller
// that must treat a cancelled login differently has to look at `choice` itself.
ModeDecision decideMode(LoginChoice choice,
                        PasswordOutcome password,
                        const CurrentStudent &fromLogin,
                        const QString &loginName)
{
    ModeDecision decision;
    decision.student = fromLogin;
    const bool teacher =
        choice == LoginChoice::TeacherRequested && password == PasswordOutcome::Matching;
    if (teacher) {
        decision.mode = ProgramMode::Teacher;
        // The class name stays as it came from the login; the other three fields are replaced.
        // takeClipboardLock also keeps its default, false, because this branch returns before the
        // line that sets it.
        decision.student.studentName = loginName;
        decision.student.monogram = QStringLiteral("TNR");
        decision.student.programTitle = kTeacherProgramTitle;
        decision.message = QStringLiteral("\r\nTanári eszköztár bekapcsolva");
        return decision;
    }
    decision.mode = ProgramMode::Student;
    // An unknown user name leaves "WW": an empty monogram would name the day's work file
    // after the date alone and the backups "_1.rtf".
    if (decision.student.studentName == QStringLiteral("Névtelen") && !loginName.isEmpty()) {
        // Only the default name "Névtelen" triggers this. With the login name "kovacs" the
        // monogram becomes "kovacs"; a pupil who gave a name keeps the monogram from the login.
        decision.student.monogram = loginName;
    }
    decision.message = QStringLiteral("\r\nBelépés tanulói jogosultsággal");
    decision.takeClipboardLock = true;
    return decision;
}

// Apply this before uiForMode(): in student mode that function does not mention these three items,
// so they stay off only because they were switched off here. Teacher mode switches them on again.
std::vector<UiChange> uiBeforeLogin()
{
    return {{UiItem::PickStudentButton, What::Visible, false},
            {UiItem::ClassLists, What::Enabled, false},
            {UiItem::PickStudent, What::Enabled, false}};
}

QString wordProcessorMissingNote()
{
    return QStringLiteral("(nincs LibreOffice: a soffice program nem található)");
}

ModeUi uiForMode(ProgramMode mode, bool wordProcessorAvailable)
{
    ModeUi ui;
    const UiItem teacherItems[] = {UiItem::EditInWord,
                                   UiItem::Decode,
                                   UiItem::KeystrokeSupplement,
                                   UiItem::SyllableSupplement,
                                   UiItem::Statistics,
                                   UiItem::ResultsList};
    const bool teacher = mode == ProgramMode::Teacher;
    // These items are set explicitly in both modes, on for the teacher and off for the student, so
    // the result does not depend on their earlier state.
    for (const UiItem item : teacherItems) {
        ui.changes.push_back({item, What::Enabled, teacher});
    }
    // For a student the list ends here, with the correction keys off and an empty hint, which
    // leaves the button's hint alone.
    if (!teacher) {
        return ui;
    }
    if (!wordProcessorAvailable) {
        // The loop above has already pushed EditInWord as enabled. Changes are applied in order,
        // so this second entry wins; moved before the loop, it would be overridden and the item
        // would stay on.
        ui.changes.push_back({UiItem::EditInWord, What::Enabled, false});
    }
    ui.changes.push_back({UiItem::ClassLists, What::Enabled, true});
    ui.changes.push_back({UiItem::PickStudent, What::Enabled, true});
    ui.changes.push_back({UiItem::DownloadFromInternet, What::Enabled, false});
    // Both controls of the correction keys are disabled while correctionKeysOn is set below, so
    // the keys are on in teacher mode and these two items cannot switch them off.
    ui.changes.push_back({UiItem::CorrectionKeysButton, What::Enabled, false});
    ui.changes.push_back({UiItem::CorrectionKeysItem, What::Enabled, false});
    ui.changes.push_back({UiItem::SaveAsTxt, What::Visible, true});
    ui.changes.push_back({UiItem::PickStudentButton, What::Visible, true});
    ui.correctionKeysOn = true;
    ui.correctionKeysButtonHint =
        QStringLiteral("Javítóbillentyűk és vágólap működik| Javítóbillentyűk ki- és bekapcsolása");
    return ui;
}

// With the temp folder "/tmp" and the data folder "/data", a student gets
// "/tmp/Kopirex/<class>/<student>/" and "/data/DOLGOZAT/<class>/<student>/"; the teacher gets one
// folder in place of the last two levels. On failure the paths are still filled in and `failed` is
// set, so callers must check the flag, not the strings.
UserFolders buildUserFolders(const QString &tempFolder,
                             const QString &dataFolder,
                             const CurrentStudent &student,
                             bool longFileNames,
                             Dialogs &dialogs,
                             ProgramMode mode)
{
    UserFolders folders;
    // The QString(...) around each branch gives the conditional one common type, even where
    // joining strings with + yields a string-builder expression.
    const QString own = mode == ProgramMode::Teacher
        ? QString(teacherFolderName() + QLatin1Char('/'))
        : QString(ClassFolderName(student.className) + QLatin1Char('/')
                  + StudentFolderName(student.studentName, longFileNames) + QLatin1Char('/'));
    const QString temp = textfile::withSlash(tempFolder);
    const QString data = textfile::withSlash(dataFolder);

    folders.privateWorkFolder = temp + QStringLiteral("Kopirex/") + own;
    // mkpath() creates the missing parents and also succeeds when the folder already exists, so a
    // second login passes here.
    if (!QDir().mkpath(folders.privateWorkFolder)) {
        dialogs.message(
            MessageKind::Error, MessageButtons::Ok, notAvailableMessage(folders.privateWorkFolder));
        // Falls back to the bare temp folder, which still ends with "/". There is no early return:
        // the student folder is tried as well, so the user sees each folder that could not be
        // created.
        folders.privateWorkFolder = temp;
        folders.failed = true;
    }
    folders.studentFolder = data + QStringLiteral("DOLGOZAT/") + own;
    if (!QDir().mkpath(folders.studentFolder)) {
        dialogs.message(
            MessageKind::Error, MessageButtons::Ok, notAvailableMessage(folders.studentFolder));
        folders.studentFolder = data + QStringLiteral("DOLGOZAT/");
        folders.failed = true;
    }
    // Probing makes sense only when both folders were created; otherwise one of the paths is a
    // fallback and the user has already had a message. The loop does not stop at the first
    // failure, so two inaccessible folders give two messages. The paths stay unchanged here.
    if (!folders.failed) {
        for (const QString &folder : {folders.privateWorkFolder, folders.studentFolder}) {
            if (!probeFolder(folder)) {
                dialogs.message(MessageKind::Error, MessageButtons::Ok, noAccessMessage(folder));
                folders.failed = true;
            }
        }
    }
    return folders;
}

QString teacherFolderName()
{
    return QStringLiteral(u".Tanári mappa");
}

// An answer other than Yes counts as staying in the program.
bool askQuitAfterFolderFailure(Dialogs &dialogs)
{
    return dialogs.message(MessageKind::Error,
                           MessageButtons::YesNo,
                           QStringLiteral("\r\nSúlyos hozzáférési hibák miatt javasolt\r\n\r\n"
                                          "a programból való azonnali kilépés!\r\n"))
        == Answer::Yes;
}

QString folderStatusText(bool failed)
{
    return failed ? QStringLiteral("Hiba történt! Nincs hozzáférése a Kopirex mappákhoz!")
                  : QStringLiteral("Hozzáférési jogosultságok rendben");
}

StudentSettings
loadStudentSettings(const QString &studentFolder, const QString &dataFolder, Dialogs &dialogs)
{
    const StudentStateRead read = ReadStudentState(studentFolder, dataFolder);
    if (read.error) {
        dialogs.message(MessageKind::Error, MessageButtons::Ok, *read.error);
    }
    return read.settings;
}

// Only decides; loading and copying are left to the caller. The file checks come in as functions,
// and `hasWorkMark` is asked only about a file that `exists` has confirmed.
TodaysWorkRestore decideTodaysWorkRestore(const QString &dailyWorkFile,
                                          const QString &privateCopy,
                                          const std::function<bool(const QString &)> &exists,
                                          const std::function<bool(const QString &)> &hasWorkMark)
{
    TodaysWorkRestore restore;
    if (exists(dailyWorkFile)) {
        if (hasWorkMark(dailyWorkFile)) {
            restore.kind = TodaysWorkRestore::Kind::LoadDailyWork;
            restore.load = dailyWorkFile;
        }
        // A daily work file that exists without the mark gives Nothing. The private copy is not
        // considered then, since loading it would lead to copying it over a file that is already
        // there.
        return restore;
    }
    if (exists(privateCopy) && hasWorkMark(privateCopy)) {
        restore.kind = TodaysWorkRestore::Kind::LoadPrivateCopy;
        restore.load = privateCopy;
    }
    return restore;
}

bool copyPrivateCopyToStudentFolder(const QString &privateCopy,
                                    const QString &dailyWorkFile,
                                    const QString &studentFolder,
                                    Dialogs &dialogs)
{
    // The copy uses only the two file paths. `studentFolder` appears just in the error message, so
    // it has to be the folder that holds `dailyWorkFile` for the message to be right.
    const bool ok = copyFileAtomically(privateCopy, dailyWorkFile, nullptr, FileKind::DailyWork);
    if (!ok) {
        dialogs.message(MessageKind::Error,
                        MessageButtons::Ok,
                        QStringLiteral("\r\nEredménytelen mentés az alábbi mappába:\r\n\r\n")
                            + studentFolder);
    }
    return ok;
}

} // namespace kx

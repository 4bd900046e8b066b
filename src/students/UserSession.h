// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "core/Version.h"
#include "students/StudentState.h"

// The part of the deferred start-up that follows the login: the mode, what each mode
// enables, the per-user folders, the student's settings and today's work.
namespace kx {

class Dialogs;

enum class ProgramMode {
    Student,
    Teacher
};

// The current student of the program state.
struct CurrentStudent
{
    QString className = QStringLiteral("Noname");
    QString studentName = QStringLiteral("Névtelen");
    QString monogram = QStringLiteral("WW");
    QString programTitle = QStringLiteral("Névtelen");
};

enum class LoginChoice {
    TeacherRequested,
    StudentConfirmed,
    Cancelled
};

// What the teacher-password dialog answered (only asked after TeacherRequested).
enum class PasswordOutcome {
    NotAsked,
    Matching,
    Wrong,
    Cancelled
};

struct ModeDecision
{
    ProgramMode mode = ProgramMode::Student;
    CurrentStudent student;
    // "\r\nTanári eszköztár bekapcsolva" or "\r\nBelépés tanulói jogosultsággal"
    QString message;
    bool takeClipboardLock = false;
};

// The window caption in teacher mode: " Kopirex - 1.7.6.0".
inline const QString kTeacherProgramTitle =
    QStringLiteral(" Kopirex - ") + QLatin1String(kProgramVersion);

// Mode and current student after the login. `loginName` is the operating system's user name
// as the workspace cut it (8 characters). Teacher mode needs no word processor: only the items
// that open or convert word-processor documents are off without one (uiForMode).
ModeDecision decideMode(LoginChoice choice,
                        PasswordOutcome password,
                        const CurrentStudent &fromLogin,
                        const QString &loginName);

// The menu items and toolbar buttons the modes switch. The shell maps them to its actions.
enum class UiItem {
    EditInWord, // "Szerkesztés &LibreOffice Writerben"
    Decode, // "&Dekódolás"
    KeystrokeSupplement, // "Kiegészítés &leütésszámmal"
    SyllableSupplement, // "Kiegészítés &szótagszámmal"
    Statistics, // "Statisztika"
    ResultsList, // "&Eredményjegyzék"
    ClassLists, // "&Osztályok, névsorok"
    PickStudent, // "&Tanuló kiválasztása" (menu, Ctrl+T)
    PickStudentButton, // toolbar "Tanuló kiválasztása"
    DownloadFromInternet, // "&Letöltés az internetről"
    CorrectionKeysItem, // "&Javítóbillentyűk engedélyezése"
    CorrectionKeysButton,
    SaveAsTxt, // "Mentés másként, TXT..."
    EtalonSelect, // Etalon ▸ "&Kijelöl"
    WorkSelect // Dolgozat ▸ "&Kijelöl"
};

struct UiChange
{
    UiItem item;
    enum class What {
        Enabled,
        Visible
    } what;
    bool value;

    bool operator==(const UiChange &) const = default;
};

struct ModeUi
{
    std::vector<UiChange> changes; // applied in order
    bool correctionKeysOn = false; // teacher mode switches them on
    QString correctionKeysButtonHint; // empty: leave it
};

// Before the login: the teacher-only items and the picker button are off.
std::vector<UiChange> uiBeforeLogin();
// The selections of etalons and works stay on without the word processor: texts and RTF
// documents load through the program's own reader, and only a word-processor document is
// refused, with a message. Without one, teacher mode leaves off only the item that opens the
// word processor; wordProcessorMissingNote() says why beside it.
ModeUi uiForMode(ProgramMode mode, bool wordProcessorAvailable = true);
// What the item that opens the word processor says when there is none.
QString wordProcessorMissingNote();

// The two per-user folders, created and probed.
struct UserFolders
{
    QString privateWorkFolder; // ends with "/"
    QString studentFolder; // ends with "/"
    bool failed = false;
};

// In teacher mode both are the teacher's own folder (teacherFolderName()) right under
// "Kopirex/" and "DOLGOZAT/", apart from every class.
UserFolders buildUserFolders(const QString &tempFolder,
                             const QString &dataFolder,
                             const CurrentStudent &student,
                             bool longFileNames,
                             Dialogs &dialogs,
                             ProgramMode mode = ProgramMode::Student);

// The teacher's own folder in "DOLGOZAT/": its space is a character no class folder name
// keeps (ClassFolderName), so no class list can produce it, and its leading full stop keeps it
// out of file pickers and folder listings among the classes.
QString teacherFolderName();

// After a folder failure: true when the user chose to quit.
bool askQuitAfterFolderFailure(Dialogs &dialogs);
// Status panel 4 after the start-up.
QString folderStatusText(bool failed);

// The student's settings from TANULO.DAT; a read error is shown and the defaults kept.
StudentSettings
loadStudentSettings(const QString &studentFolder, const QString &dataFolder, Dialogs &dialogs);

// Restoring today's daily work in student mode.
struct TodaysWorkRestore
{
    enum class Kind {
        Nothing,
        LoadDailyWork, // load `load` and enable "Mai munka"
        LoadPrivateCopy // load `load`, enable "Mai munka", copy it over the daily work file
    };

    Kind kind = Kind::Nothing;
    QString load;
};

TodaysWorkRestore decideTodaysWorkRestore(const QString &dailyWorkFile,
                                          const QString &privateCopy,
                                          const std::function<bool(const QString &)> &exists,
                                          const std::function<bool(const QString &)> &hasWorkMark);

// Copies the private daily work copy into the student folder without ever leaving a torn
// file there; shows "\r\nEredménytelen mentés az alábbi mappába:..." on failure.
bool copyPrivateCopyToStudentFolder(const QString &privateCopy,
                                    const QString &dailyWorkFile,
                                    const QString &studentFolder,
                                    Dialogs &dialogs);

} // namespace kx

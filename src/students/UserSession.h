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
// as the workspace cut it (8 characters). Without a word processor the login is a student's.
ModeDecision decideMode(LoginChoice choice,
                        PasswordOutcome password,
                        bool wordProcessorAvailable,
                        const CurrentStudent &fromLogin,
                        const QString &loginName);

// The menu items and toolbar buttons the modes switch. The shell maps them to its actions.
enum class UiItem {
    EditInWord, // "Szerkesztés &Wordben"
    Decode, // "&Dekódolás"
    KeystrokeSupplement, // "Kiegészítés &leütésszámmal"
    SyllableSupplement, // "Kiegészités &szótagszámmal"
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
// refused, with a message.
ModeUi uiForMode(ProgramMode mode);

// The two per-user folders, created and probed.
struct UserFolders
{
    QString privateWorkFolder; // ends with "/"
    QString studentFolder; // ends with "/"
    bool failed = false;
};

UserFolders buildUserFolders(const QString &tempFolder,
                             const QString &dataFolder,
                             const CurrentStudent &student,
                             bool longFileNames,
                             Dialogs &dialogs);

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

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/UserSession.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/Dialogs.h"
#include "QtApp.h"
#include "students/FolderNames.h"

namespace kx {
namespace {

using test::u;

// Matches on all three fields at once and ignores position. A true result therefore does not show
// that the change is the last one for its item, and a false result only rules out this exact
// combination, not other changes to the same item.
bool has(const std::vector<UiChange> &changes, UiItem item, UiChange::What what, bool value)
{
    return std::find(changes.begin(), changes.end(), UiChange {item, what, value}) != changes.end();
}

// Walks the login outcomes through decideMode. Only a teacher request with a matching password may
// give teacher mode; a wrong or cancelled password must end in the same unnamed student session as
// a cancelled login.
TEST(UserSession, ModeAfterTheLogin)
{
    const CurrentStudent student {u("9. a"), u("Tóth Anna"), u("TA"), u("Tóth Anna   9. a")};
    // Default-constructed, for the rows where the login picked nobody. The names expected in those
    // rows must then come from decideMode and not from this input.
    const CurrentStudent unnamed;

    // The rows are filled by position, so a field added or moved here has to be changed in every
    // row too.
    const struct
    {
        const char *name;
        LoginChoice choice;
        PasswordOutcome password;
        CurrentStudent fromLogin;
        ProgramMode mode;
        const char *studentName;
        const char *monogram;
        const char *title;
    } cases[] = {
        {"student",
         LoginChoice::StudentConfirmed,
         PasswordOutcome::NotAsked,
         student,
         ProgramMode::Student,
         "Tóth Anna",
         "TA",
         "Tóth Anna   9. a"},
        {"cancelled",
         LoginChoice::Cancelled,
         PasswordOutcome::NotAsked,
         unnamed,
         ProgramMode::Student,
         "Névtelen",
         "kovacsj",
         "Névtelen"},
        {"teacher",
         LoginChoice::TeacherRequested,
         PasswordOutcome::Matching,
         unnamed,
         ProgramMode::Teacher,
         "kovacsj",
         "TNR",
         " Kopirex - 1.7.6.0"},
        {"teacher, wrong",
         LoginChoice::TeacherRequested,
         PasswordOutcome::Wrong,
         unnamed,
         ProgramMode::Student,
         "Névtelen",
         "kovacsj",
         "Névtelen"},
        {"teacher, cancelled",
         LoginChoice::TeacherRequested,
         PasswordOutcome::Cancelled,
         unnamed,
         ProgramMode::Student,
         "Névtelen",
         "kovacsj",
         "Névtelen"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The same user name lands in different fields: the unnamed student rows expect "kovacsj"
        // as the monogram, while the teacher row expects it as the student name, with "TNR" as the
        // monogram.
        const ModeDecision d = decideMode(c.choice, c.password, c.fromLogin, u("kovacsj"));
        EXPECT_EQ(d.mode, c.mode);
        EXPECT_EQ(d.student.studentName, u(c.studentName));
        EXPECT_EQ(d.student.monogram, u(c.monogram));
        EXPECT_EQ(d.student.programTitle, u(c.title));
        EXPECT_EQ(d.message,
                  c.mode == ProgramMode::Teacher ? u("\r\nTanári eszköztár bekapcsolva")
                                                 : u("\r\nBelépés tanulói jogosultsággal"));
        EXPECT_EQ(d.takeClipboardLock, c.mode == ProgramMode::Student);
    }
}

TEST(UserSession, UnknownUserNameKeepsTheDefaultMonogram)
{
    // A null user name has nothing to offer as a monogram, so the default one must survive instead
    // of being overwritten with an empty string.
    const ModeDecision d =
        decideMode(LoginChoice::Cancelled, PasswordOutcome::NotAsked, CurrentStudent {}, QString());
    EXPECT_EQ(d.student.monogram, CurrentStudent {}.monogram);
    // The comparison above would also hold if both monograms were empty; this check rules that
    // out.
    EXPECT_FALSE(d.student.monogram.isEmpty());
}

TEST(UserSession, MenusOfEachMode)
{
    using W = UiChange::What;
    const ModeUi teacher = uiForMode(ProgramMode::Teacher);
    EXPECT_TRUE(has(teacher.changes, UiItem::EditInWord, W::Enabled, true));
    EXPECT_TRUE(has(teacher.changes, UiItem::ClassLists, W::Enabled, true));
    EXPECT_TRUE(has(teacher.changes, UiItem::PickStudent, W::Enabled, true));
    EXPECT_TRUE(has(teacher.changes, UiItem::DownloadFromInternet, W::Enabled, false));
    // The button is disabled although the correction keys themselves are on in teacher mode, as
    // correctionKeysOn shows below. The two settings are independent.
    EXPECT_TRUE(has(teacher.changes, UiItem::CorrectionKeysButton, W::Enabled, false));
    EXPECT_TRUE(has(teacher.changes, UiItem::PickStudentButton, W::Visible, true));
    EXPECT_TRUE(teacher.correctionKeysOn);
    EXPECT_EQ(teacher.correctionKeysButtonHint,
              u("Javítóbillentyűk és vágólap működik| Javítóbillentyűk ki- és bekapcsolása"));

    // Without LibreOffice teacher mode opens; only the item that opens it is off.
    const ModeUi noOffice = uiForMode(ProgramMode::Teacher, false);
    // Changes apply in order: the last one for the item counts.
    const auto lastEditInWord = std::find_if(
        noOffice.changes.rbegin(), noOffice.changes.rend(), [](const UiChange &change) {
            // The search runs from the end, so the first hit is the change that takes effect. The
            // check on Enabled skips Visible changes of the same item, which say nothing about
            // this state.
            return change.item == UiItem::EditInWord && change.what == W::Enabled;
        });
    // Must stop the test here, because the next line dereferences the iterator.
    ASSERT_NE(lastEditInWord, noOffice.changes.rend());
    EXPECT_FALSE(lastEditInWord->value);
    for (const UiItem item : {UiItem::ClassLists,
                              UiItem::PickStudent,
                              UiItem::ResultsList,
                              UiItem::Statistics,
                              UiItem::Decode,
                              UiItem::KeystrokeSupplement,
                              UiItem::SyllableSupplement}) {
        EXPECT_TRUE(has(noOffice.changes, item, W::Enabled, true));
    }

    const ModeUi student = uiForMode(ProgramMode::Student);
    EXPECT_TRUE(has(student.changes, UiItem::Statistics, W::Enabled, false));
    EXPECT_TRUE(has(student.changes, UiItem::ResultsList, W::Enabled, false));
    // Texts and RTF documents need no word processor: the selections stay on.
    EXPECT_FALSE(has(student.changes, UiItem::EtalonSelect, W::Enabled, false));
    EXPECT_FALSE(has(student.changes, UiItem::WorkSelect, W::Enabled, false));
    // Student mode must not switch the class lists on. Together with the last check of this test,
    // which has them disabled before login, this means that entering student mode gives no access
    // to them.
    EXPECT_FALSE(has(student.changes, UiItem::ClassLists, W::Enabled, true));
    EXPECT_FALSE(student.correctionKeysOn);
    EXPECT_TRUE(has(uiBeforeLogin(), UiItem::ClassLists, W::Enabled, false));
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder tree
// and no recorded dialogs. The private and the shared tree are siblings under one temporary root,
// which is removed with the fixture.
class FoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::ensureQtApp();
        temp = root.filePath(QStringLiteral("tmp"));
        data = root.filePath(QStringLiteral("data"));
        QDir().mkpath(temp);
        // Creates the data folder on the way. The class and student folders are left out on
        // purpose, since making them is the job of buildUserFolders.
        QDir().mkpath(data + QStringLiteral("/DOLGOZAT"));
    }

    QTemporaryDir root;
    QString temp;
    QString data;
    ScriptedDialogs dialogs;
    const CurrentStudent student {u("9. a"), u("Tóth Anna"), u("TA"), u("Tóth Anna   9. a")};
};

TEST_F(FoldersTest, BothFoldersAreMadeAndProbed)
{
    // With false as the fourth argument, class "9. a" and name "Tóth Anna" are expected as
    // "9._a/TóthAnna". The failure test passes true and expects "Tóth_Anna" in the reported path.
    const UserFolders f = buildUserFolders(temp, data, student, false, dialogs);
    EXPECT_FALSE(f.failed);
    EXPECT_EQ(f.privateWorkFolder, temp + u("/Kopirex/9._a/TóthAnna/"));
    EXPECT_EQ(f.studentFolder, data + u("/DOLGOZAT/9._a/TóthAnna/"));
    EXPECT_TRUE(QFileInfo(f.privateWorkFolder).isDir());
    EXPECT_TRUE(QFileInfo(f.studentFolder).isDir());
    // The probe file must not stay behind in the student's folder.
    EXPECT_FALSE(QFileInfo::exists(f.studentFolder + u("tmptmp")));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(folderStatusText(f.failed), u("Hozzáférési jogosultságok rendben"));
}

TEST_F(FoldersTest, TheTeacherHasAFolderNoClassCanHave)
{
    // Class and name are filled in, yet neither may show up in the paths: the expected folders
    // have a single level, teacherFolderName(), where a student has class and name.
    const CurrentStudent teacher {u("Noname"), u("kovacsj"), u("TNR"), kTeacherProgramTitle};
    const UserFolders f =
        buildUserFolders(temp, data, teacher, false, dialogs, ProgramMode::Teacher);
    EXPECT_FALSE(f.failed);
    EXPECT_EQ(f.studentFolder, data + u("/DOLGOZAT/") + teacherFolderName() + u("/"));
    EXPECT_EQ(f.privateWorkFolder, temp + u("/Kopirex/") + teacherFolderName() + u("/"));
    EXPECT_TRUE(QFileInfo(f.studentFolder).isDir());
    // No class folder appears for the teacher.
    EXPECT_EQ(QDir(data + u("/DOLGOZAT")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList());
    // On Unix the leading dot makes the folder hidden. That is why the listing above, which does
    // not ask for QDir::Hidden, comes out empty although the folder exists.
    EXPECT_TRUE(teacherFolderName().startsWith(QLatin1Char('.')));

    // Whatever a class list holds, its folder is another one.
    for (const char *className : {".Tanári mappa", "Tanári mappa", ".Tanári_mappa", "Noname"}) {
        SCOPED_TRACE(className);
        EXPECT_NE(ClassFolderName(u(className)), teacherFolderName());
    }
}

TEST_F(FoldersTest, FailuresFallBackAndAreReported)
{
    // A plain file where the class folder belongs makes creating the folder fail whatever rights
    // the test runs with, which removing permissions would not do for root.
    test::writeAll(data + u("/DOLGOZAT/9._a"), "in the way");
    const UserFolders f = buildUserFolders(temp, data, student, true, dialogs);
    EXPECT_TRUE(f.failed);
    // The fallback is the parent that still works, while the message below names the full folder
    // that could not be made.
    EXPECT_EQ(f.studentFolder, data + u("/DOLGOZAT/"));
    ASSERT_EQ(dialogs.shown.size(), 1U);
    EXPECT_EQ(dialogs.shown[0].text,
              u("\r\nAz alábbi mappa nem létezik, vagy nem elérhető:\r\n\r\n") + data
                  + u("/DOLGOZAT/9._a/Tóth_Anna/"));
    // The answer has to be queued before the question is asked. No means carrying on, hence false.
    dialogs.answers = {Answer::No};
    EXPECT_FALSE(askQuitAfterFolderFailure(dialogs));
    EXPECT_EQ(dialogs.shown.back().buttons, MessageButtons::YesNo);
    EXPECT_EQ(folderStatusText(f.failed),
              u("Hiba történt! Nincs hozzáférése a Kopirex mappákhoz!"));
}

TEST_F(FoldersTest, TodaysWorkRestore)
{
    // These two paths are only compared, never opened: the lambdas below answer for the disk from
    // the flags of the row.
    const QString daily = u("/d/1215TA.RTF");
    const QString copy = u("/p/1215TA.RTF");

    const struct
    {
        // An unmarked daily work gives Nothing even when a marked private copy exists. The copy
        // counts only when the daily file is absent, so it can never replace work that is already
        // there.
        const char *name;
        bool dailyExists, dailyMarked, copyExists, copyMarked;
        TodaysWorkRestore::Kind kind;
    } cases[] = {
        {"daily", true, true, true, true, TodaysWorkRestore::Kind::LoadDailyWork},
        {"daily without mark", true, false, true, true, TodaysWorkRestore::Kind::Nothing},
        {"private copy", false, false, true, true, TodaysWorkRestore::Kind::LoadPrivateCopy},
        {"copy without mark", false, false, true, false, TodaysWorkRestore::Kind::Nothing},
        {"none", false, false, false, false, TodaysWorkRestore::Kind::Nothing},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TodaysWorkRestore r = decideTodaysWorkRestore(
            daily,
            copy,
            [&](const QString &p) { return p == daily ? c.dailyExists : c.copyExists; },
            [&](const QString &p) { return p == daily ? c.dailyMarked : c.copyMarked; });
        EXPECT_EQ(r.kind, c.kind);
    }

    const QString source = temp + u("/1215TA.RTF");
    test::writeAll(source, "{\\rtf1 work}");
    const QString target = data + u("/1215TA.RTF");
    // From here on real files are used, and the target written by this successful copy is the
    // starting state for the failing one.
    EXPECT_TRUE(copyPrivateCopyToStudentFolder(source, target, data, dialogs));
    EXPECT_EQ(test::readAll(target), QByteArray("{\\rtf1 work}"));
    EXPECT_FALSE(copyPrivateCopyToStudentFolder(temp + u("/missing"), target, data, dialogs));
    // One dialog after two calls also shows that the successful copy was silent.
    ASSERT_EQ(dialogs.shown.size(), 1U);
    EXPECT_EQ(dialogs.shown[0].text,
              u("\r\nEredménytelen mentés az alábbi mappába:\r\n\r\n") + data);
    // A failed copy must leave the earlier target as it was, so the source has to prove readable
    // before the target is touched.
    EXPECT_EQ(test::readAll(target), QByteArray("{\\rtf1 work}"));
}

} // namespace
} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/Login.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/editor/RichEditor.h"
#include "app/editor/WorkDocument.h"
#include "app/shell/ActionTable.h"
#include "app/shell/Startup.h"
#include "app/shell/TMainForm.h"
#include "LoginScript.h"
#include "platform/Dialogs.h"
#include "students/ClipboardLock.h"
#include "students/FolderNames.h"
#include "students/StudentsDay.h"
#include "students/TeacherPassword.h"

namespace kx {

// Logs in to a TMainForm with scripted outcomes and checks the mode, names, menus, folders and
// clipboard lock that follow. The Login fixture replaces showLogin by a function that returns its
// outcome member, so a test fills that in and then calls runDeferredStartup. Teacher logins pass
// the typed password through passwordOutcome, which works on the data folder, so a password has to
// be stored there first. One test stores it by running the program itself in a separate process.
// The function here serves other test files and always gives the default outcome, a cancelled
// login.
void scriptCancelledLogin(TMainForm &form)
{
    form.showLogin = [](QWidget *, const LoginContext &, Dialogs &) {
        return LoginOutcome {};
    };
}

namespace {

const QString kStudentMessage = QStringLiteral(u"\r\nBelépés tanulói jogosultsággal");
const QString kTeacherMessage = QStringLiteral(u"\r\nTanári eszköztár bekapcsolva");

// A file that cannot be opened reads as empty, with no error of its own.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The title comes from programTitleFor, so window titles are compared with what that function
// gives for this name and class.
CurrentStudent anna()
{
    return {QStringLiteral("-9. a-"),
            QStringLiteral(u"Kis Anna"),
            QStringLiteral("KA"),
            programTitleFor(QStringLiteral(u"Kis Anna"), QStringLiteral("-9. a-"))};
}

class Login : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        state.clock = &clock;
        state.dialogs = &dialogs;
        state.beepHook = [] {
        };
        // Folder names end in a slash because file and folder names are appended to them directly.
        state.folders.dataFolder = m_dir.path() + QLatin1Char('/');
        state.folders.tempFolder = m_dir.path() + QStringLiteral("/tmp/");
        QDir().mkpath(state.folders.tempFolder);
        state.files.scratchRtf = state.folders.tempFolder + QStringLiteral("Temp.RTF");
        state.session.loginName = QStringLiteral("tanar");
        state.office.wordAvailable = true;
        form = std::make_unique<TMainForm>(state);
        form->execDialog = [](QDialog &) {
            return int(QDialog::Accepted);
        };
        form->keyboardLanguageProbe = [] {
            return QStringLiteral("Hungarian");
        };
        // The outcome is read when the dialog would open, not when this is set, so a test can
        // still change it until the start-up runs. The counter shows how often a login was asked
        // for.
        form->showLogin = [this](QWidget *, const LoginContext &context, Dialogs &) {
            ++logins;
            EXPECT_EQ(context.dataFolder, state.folders.dataFolder);
            return outcome;
        };
    }

    bool enabled(Act name) const { return form->action(name)->isEnabled(); }

    bool visible(Act name) const { return form->action(name)->isVisible(); }

    bool shown(const QString &text) const
    {
        for (const ShownMessage &message : dialogs.shown) {
            if (message.text == text) {
                return true;
            }
        }
        return false;
    }

    // Set the password in the data folder before calling this, if the test needs one: the typed
    // text is judged here, before the form's start-up sees the result.
    void teacherLogin(bool confirmed, const QString &typed)
    {
        outcome.choice = LoginChoice::TeacherRequested;
        outcome.password = passwordOutcome(confirmed, typed, state.folders.dataFolder);
        form->runDeferredStartup();
    }

    QTemporaryDir m_dir;
    FakeClock clock;
    ScriptedDialogs dialogs;
    ProgramState state;
    LoginOutcome outcome;
    int logins = 0;
    std::unique_ptr<TMainForm> form;
};

TEST_F(Login, StudentLoginGivesStudentMode)
{
    outcome.choice = LoginChoice::StudentConfirmed;
    outcome.student = anna();
    form->runDeferredStartup();

    EXPECT_EQ(logins, 1);
    EXPECT_FALSE(state.session.teacherMode);
    EXPECT_TRUE(shown(kStudentMessage));
    EXPECT_EQ(state.session.studentName, QStringLiteral(u"Kis Anna"));
    EXPECT_EQ(state.session.className, QStringLiteral("-9. a-"));
    EXPECT_EQ(state.session.monogram, QStringLiteral("KA"));
    EXPECT_EQ(form->windowTitle(), anna().programTitle);
    // These actions belong to the teacher and must be off, whatever the student's name or class.
    for (const Act teacherOnly :
         {Act::Classes, Act::ChooseStudent, Act::Statistics, Act::Results, Act::Decode}) {
        SCOPED_TRACE(actName(teacherOnly));
        EXPECT_FALSE(enabled(teacherOnly));
    }
    EXPECT_FALSE(visible(Act::BtnChooseStudent));
    EXPECT_FALSE(visible(Act::SaveAsText));

    ASSERT_NE(form->clipboardLock(), nullptr);
    EXPECT_TRUE(form->clipboardLock()->engaged());
    // Text is put on the clipboard while the lock is engaged. The events are processed before
    // looking, so that a clearing done in reply to the change has had its turn.
    QApplication::clipboard()->setText(QStringLiteral("from elsewhere"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());

    // The student's folder lies under the data folder as DOLGOZAT, then class, then student, and
    // the login has to create it.
    const QString folder = state.folders.dataFolder + QStringLiteral("DOLGOZAT/")
        + ClassFolderName(QStringLiteral("-9. a-")) + QLatin1Char('/')
        + StudentFolderName(QStringLiteral(u"Kis Anna"), false) + QLatin1Char('/');
    EXPECT_EQ(state.folders.studentFolder, folder);
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_TRUE(QDir(state.folders.privateWorkFolder).exists());
    EXPECT_TRUE(state.folders.privateWorkFolder.startsWith(state.folders.tempFolder));
    EXPECT_EQ(form->panelText(4), QStringLiteral(u"Hozzáférési jogosultságok rendben"));
}

TEST_F(Login, TeacherModeOnlyWithTheRightPassword)
{
    QString error;
    ASSERT_TRUE(setTeacherPassword(state.folders.dataFolder, QStringLiteral("titok-123"), &error))
        << error.toStdString();

    struct Case
    {
        const char *label;
        bool confirmed;
        const char *typed;
        bool teacher;
    };

    // The password is stored once for all four cases. The last one types it correctly but cancels,
    // which must count as no password at all.
    const Case cases[] = {
        {"right", true, "titok-123", true},
        {"wrong", true, "titok-124", false},
        {"empty", true, "", false},
        {"cancelled", false, "titok-123", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        dialogs.shown.clear();
        // Each case starts with a new form, because the login changes actions and menus for good.
        // The hooks belong to the form and have to be set again.
        form = std::make_unique<TMainForm>(state);
        form->execDialog = [](QDialog &) {
            return int(QDialog::Accepted);
        };
        form->showLogin = [this](QWidget *, const LoginContext &, Dialogs &) {
            return outcome;
        };
        teacherLogin(c.confirmed, QString::fromUtf8(c.typed));
        EXPECT_EQ(state.session.teacherMode, c.teacher);
        EXPECT_TRUE(shown(c.teacher ? kTeacherMessage : kStudentMessage));
        EXPECT_EQ(enabled(Act::Classes), c.teacher);
        EXPECT_EQ(enabled(Act::ChooseStudent), c.teacher);
        EXPECT_EQ(enabled(Act::Statistics), c.teacher);
        // The teacher's items are in the menus only in teacher mode.
        for (const Act item : {Act::BtnChooseStudent,
                               Act::SaveAsText,
                               Act::ClassExam,
                               Act::ClassDay,
                               Act::InternetAddresses}) {
            SCOPED_TRACE(actName(item));
            EXPECT_EQ(visible(item), c.teacher);
        }
        // The lock exists in student mode only, so a teacher can still use the clipboard.
        EXPECT_EQ(form->clipboardLock() != nullptr, !c.teacher);
        EXPECT_EQ(state.typing.correctionKeys, c.teacher);
        if (c.teacher) {
            EXPECT_EQ(form->windowTitle(), kTeacherProgramTitle);
            EXPECT_EQ(state.session.studentName, QStringLiteral("tanar"));
            // In teacher mode the correction keys are on and the action for them is disabled, so
            // they cannot be switched off there.
            EXPECT_FALSE(enabled(Act::CorrectionKeys));
        } else {
            EXPECT_EQ(state.session.studentName, QStringLiteral(u"Névtelen"));
        }
        // The state outlives the form. Without this reset the first case, which opens teacher
        // mode, would carry over into the next one.
        state.session.teacherMode = false;
        state.typing.correctionKeys = false;
    }
}

TEST_F(Login, WithoutAPasswordTeacherModeIsClosed)
{
    // No password is stored and an empty one is confirmed. The two must not be taken as a match:
    // the result is student mode.
    teacherLogin(true, QString());
    EXPECT_FALSE(state.session.teacherMode);
    EXPECT_TRUE(shown(kStudentMessage));
    EXPECT_EQ(teacherAccess({state.folders.dataFolder, false}), TeacherAccess::FirstPassword);
}

TEST_F(Login, TeacherModeOpensWithoutLibreOffice)
{
    // No soffice on the PATH: the start-up finds no word processor.
    QTemporaryDir emptyBin;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(emptyBin.path()));
    state.office.wordAvailable = measureSystem().officeAvailable;
    // The path is restored right after the measurement and before the assertion, which leaves the
    // test on failure and would otherwise pass the empty path on to later tests.
    qputenv("PATH", path);
    ASSERT_FALSE(state.office.wordAvailable);

    QString error;
    ASSERT_TRUE(setTeacherPassword(state.folders.dataFolder, QStringLiteral("titok123"), &error));
    teacherLogin(true, QStringLiteral("titok123"));
    EXPECT_TRUE(state.session.teacherMode);
    EXPECT_TRUE(shown(kTeacherMessage));
    for (const Act item : {Act::Classes,
                           Act::ChooseStudent,
                           Act::Results,
                           Act::Statistics,
                           Act::Decode,
                           Act::KeystrokeSupplement}) {
        SCOPED_TRACE(actName(item));
        EXPECT_TRUE(enabled(item));
    }
    EXPECT_TRUE(visible(Act::BtnChooseStudent));
    // Only what opens the word processor is off, and it says why.
    QAction *writer = form->action(Act::EditInOffice);
    EXPECT_FALSE(writer->isEnabled());
    EXPECT_TRUE(writer->text().contains(QStringLiteral("soffice"))) << writer->text().toStdString();
}

TEST_F(Login, CancelledLoginIsTheUnnamedStudent)
{
    // The outcome is left at its default, which is a cancelled login. The monogram is then the
    // login name from SetUp, while the student name and class get fixed values.
    form->runDeferredStartup();
    EXPECT_FALSE(state.session.teacherMode);
    EXPECT_EQ(state.session.studentName, QStringLiteral(u"Névtelen"));
    EXPECT_EQ(state.session.className, QStringLiteral("Noname"));
    EXPECT_EQ(state.session.monogram, QStringLiteral("tanar"));
    EXPECT_NE(form->clipboardLock(), nullptr);
    EXPECT_TRUE(QDir(state.folders.studentFolder).exists());
}

TEST_F(Login, SetTeacherPasswordThroughAPipeThenLogIn)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The separate process gets the same data folder through its environment, so the password it
    // stores is the one this test then logs in with.
    env.insert(QStringLiteral("KOPIREX_DATA"), state.folders.dataFolder);
    env.insert(QStringLiteral("TMPDIR"), state.folders.tempFolder);
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(KOPIREX_PROGRAM), {QStringLiteral("--set-teacher-password")});
    ASSERT_TRUE(program.waitForStarted());
    // The password goes in twice, one per line, and closing the channel ends the input, so the
    // program cannot wait for more.
    program.write("Kulcs-2026\nKulcs-2026\n");
    program.closeWriteChannel();
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0);
    const QByteArray said = program.readAllStandardOutput() + program.readAllStandardError();
    // The password must show up neither in what the program prints nor as plain text in its
    // password file.
    EXPECT_FALSE(said.contains("Kulcs-2026"));
    EXPECT_FALSE(readAll(teacherPasswordPath(state.folders.dataFolder)).contains("Kulcs-2026"));
    ASSERT_EQ(teacherPasswordState(state.folders.dataFolder), TeacherPasswordState::Set);

    teacherLogin(true, QStringLiteral("Kulcs-2026"));
    EXPECT_TRUE(state.session.teacherMode);
}

TEST_F(Login, RestoresTodaysWorkFromThePrivateCopy)
{
    outcome.choice = LoginChoice::StudentConfirmed;
    outcome.student = anna();
    const QDate today = clock.now().date();
    // The copy is saved under the temporary folder before the login, and the student's own folder
    // has no work for today. What the editor shows afterwards can therefore only come from the
    // private copy.
    const QString privateFolder = state.folders.tempFolder + QStringLiteral("Kopirex/")
        + ClassFolderName(QStringLiteral("-9. a-")) + QLatin1Char('/')
        + StudentFolderName(QStringLiteral(u"Kis Anna"), false) + QLatin1Char('/');
    QDir().mkpath(privateFolder);
    RichEditor source;
    source.setPlainText(QStringLiteral("Mai munka"));
    ASSERT_TRUE(saveWorkFile(source, dailyWorkFile(privateFolder, today, QStringLiteral("KA"))));

    form->runDeferredStartup();
    EXPECT_TRUE(enabled(Act::Today));
    // After the restore, today's work file is the one in the student's folder, and it must exist
    // there with its mark.
    EXPECT_EQ(state.files.dailyWorkFile,
              dailyWorkFile(state.folders.studentFolder, today, QStringLiteral("KA")));
    EXPECT_TRUE(HasWorkFileMark(state.files.dailyWorkFile));
    EXPECT_TRUE(form->editorP().toPlainText().contains(QStringLiteral("Mai munka")));
}

TEST_F(Login, StudentPickerFillsTheClassmateMenuAndOpensTheDay)
{
    QString error;
    ASSERT_TRUE(setTeacherPassword(state.folders.dataFolder, QStringLiteral("titok-123"), &error));
    teacherLogin(true, QStringLiteral("titok-123"));
    ASSERT_TRUE(state.session.teacherMode);

    PickedStudent picked;
    picked.student = anna();
    picked.classmates = makeClassmateList(QStringLiteral("-9. a-"),
                                          {{QStringLiteral(u"Kis Anna"), QStringLiteral("KA")},
                                           {QStringLiteral(u"Nagy Béla"), QStringLiteral("NB")}});
    // Stands in for the picker dialog. It is handed the current student, who is still the teacher
    // under the login name, and returns a choice made in advance. It refers to local variables, so
    // it may run only within this test.
    form->pickStudent = [&](QWidget *, const QString &, const CurrentStudent &current) {
        EXPECT_EQ(current.studentName, QStringLiteral("tanar"));
        return std::optional<PickedStudent>(picked);
    };
    form->action(Act::ChooseStudent)->trigger();
    EXPECT_EQ(state.session.studentName, QStringLiteral(u"Kis Anna"));
    EXPECT_EQ(form->windowTitle(), anna().programTitle);
    const QList<QAction *> items = form->classmateMenu()->actions();
    // Two classmates make three menu entries, and the second classmate is at index 2.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[2]->text(), QStringLiteral(u"Nagy Béla"));

    // Choosing from this menu changes the name, monogram and title without the picker, while the
    // class stays that of the list.
    items[2]->trigger();
    EXPECT_EQ(state.session.studentName, QStringLiteral(u"Nagy Béla"));
    EXPECT_EQ(state.session.monogram, QStringLiteral("NB"));
    EXPECT_EQ(form->windowTitle(),
              programTitleFor(QStringLiteral(u"Nagy Béla"), QStringLiteral("-9. a-")));
}

} // namespace
} // namespace kx

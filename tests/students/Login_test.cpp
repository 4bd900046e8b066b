// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/Login.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/Dialogs.h"
#include "QtApp.h"
#include "students/ClassList.h"
#include "students/PasswordForm.h"
#include "students/TeacherPassword.h"

namespace kx {
namespace {

using test::u;

// Checks the login from the form to its effects on disk. TUsersForm turns typed or chosen values
// into a UsersFormResult, and applyStudentLogin() then adds new students to the class list and
// makes a folder for a new class. The teacher's way starts with teacherAccess(), which decides
// what the form offers; after that a password is checked or a first one is set, and decideMode()
// picks the program mode. The fixture gives the tests a folder and recorded messages, and this
// helper reads a box in its displayed order.
QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i) {
        items << box->itemText(i);
    }
    return items;
}

// The order is deliberately unsorted, with 9. b before 9. a and names out of alphabetical order,
// so that sorted boxes can be told from boxes in file order. The position of the lines matters as
// well: the tests below insert at index 1 and append after the final empty line.
const QStringList kList = {u("-9. b-"),
                           u("Varga Máté, VM"),
                           u("Tóth Eszter, TE"),
                           u(""),
                           u("-9. a-"),
                           u("Szabó Gergely, SG"),
                           u("Kovács Anna, KA"),
                           u("Zuzoze-Nagy Anna, ZNA"),
                           u("Balogh Béla, BB"),
                           u("")};

// GoogleTest makes a new fixture object for each test, so each one starts with its own folder, a
// freshly written class list and no recorded messages. Tests that change the file or set a
// password therefore don't affect one another.
class LoginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::ensureQtApp();
        context.dataFolder = dir.path();
        ASSERT_TRUE(writeClassList(classListPath(dir.path()), kList));
    }

    // Types into an editable box as a user would.
    static void type(QComboBox *box, const QString &text)
    {
        // insert() replaces the selection, so selecting everything first removes the old text
        // instead of adding to it.
        box->lineEdit()->selectAll();
        box->lineEdit()->insert(text);
    }

    static void choose(QComboBox *box, const QString &text)
    {
        const int index = box->findText(text);
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
        // box unchanged.
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so
        // it is sent by hand to reach code that listens for it.
        Q_EMIT box->activated(index);
    }

    // Reads the file again on each call, so the tests compare what is really on disk.
    QStringList fileLines() const { return readClassList(classListPath(dir.path())).lines; }

    QTemporaryDir dir;
    LoginContext context;
    ScriptedDialogs dialogs;
};

TEST_F(LoginTest, OpensOnTheFirstClassSortedWithItsStudents)
{
    TUsersForm form(kList, TeacherAccess::Open, dialogs);
    EXPECT_EQ(form.windowTitle(), u("Bejelentkezés, azonosítás"));
    EXPECT_EQ(itemsOf(form.classBox()), (QStringList {u("9. a"), u("9. b")}));
    // The hyphenated name ends the class block: Balogh Béla is not listed.
    EXPECT_EQ(itemsOf(form.nameBox()), (QStringList {u("Kovács Anna"), u("Szabó Gergely")}));
    // The monograms follow the order of the names, not one of their own, so the same index in both
    // boxes belongs to the same student.
    EXPECT_EQ(itemsOf(form.monogramBox()), (QStringList {u("KA"), u("SG")}));
    EXPECT_EQ(form.headerField()->text(), u("Kovács Anna   9. a"));

    choose(form.classBox(), u("9. b"));
    EXPECT_EQ(itemsOf(form.nameBox()), (QStringList {u("Tóth Eszter"), u("Varga Máté")}));
    choose(form.nameBox(), u("Varga Máté"));
    EXPECT_EQ(form.monogramBox()->currentText(), u("VM"));
    EXPECT_EQ(form.headerField()->text(), u("Varga Máté   9. b"));
}

TEST_F(LoginTest, KnownStudentChangesNothing)
{
    TUsersForm form(kList, TeacherAccess::Open, dialogs);
    choose(form.nameBox(), u("Szabó Gergely"));
    form.okButton()->click();
    const UsersFormResult result = form.result();
    ASSERT_EQ(result.choice, LoginChoice::StudentConfirmed);
    EXPECT_EQ(result.student.className, u("9. a"));
    EXPECT_EQ(result.student.studentName, u("Szabó Gergely"));
    EXPECT_EQ(result.student.monogram, u("SG"));
    EXPECT_EQ(result.student.programTitle, u("Szabó Gergely   9. a"));
    EXPECT_TRUE(result.classKnown && result.nameKnown);
    applyStudentLogin(context, result, dialogs);
    // Both class and student were known, so the file must keep every line, including the empty
    // ones.
    EXPECT_EQ(fileLines(), kList);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(LoginTest, NewStudentOfAKnownClassGoesRightAfterTheClassLine)
{
    TUsersForm form(kList, TeacherAccess::Open, dialogs);
    choose(form.classBox(), u("9. b"));
    type(form.nameBox(), u("Új Elek"));
    type(form.monogramBox(), u("ÚE"));
    EXPECT_EQ(form.headerField()->text(), u("Új Elek   9. b"));
    form.okButton()->click();
    const UsersFormResult result = form.result();
    EXPECT_TRUE(result.classKnown);
    EXPECT_FALSE(result.nameKnown);
    applyStudentLogin(context, result, dialogs);
    QStringList expected = kList;
    // Index 0 is the line of 9. b, so the new student comes at 1, before Varga Máté. The file is
    // not sorted; the form does that when it shows the names.
    expected.insert(1, u("Új Elek, ÚE"));
    EXPECT_EQ(fileLines(), expected);
    // A known class gets no folder at login.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("DOLGOZAT"))));
}

TEST_F(LoginTest, NewClassIsAppendedAndGetsTheStudentFolder)
{
    TUsersForm form(kList, TeacherAccess::Open, dialogs);
    type(form.classBox(), u("9. c"));
    type(form.nameBox(), u("Új Elek"));
    type(form.monogramBox(), u(" ÚE  "));
    form.okButton()->click();
    const UsersFormResult result = form.result();
    ASSERT_EQ(result.choice, LoginChoice::StudentConfirmed);
    EXPECT_EQ(result.student.monogram, u("ÚE"));
    EXPECT_EQ(result.student.programTitle, u("Új Elek   9. c"));
    EXPECT_FALSE(result.classKnown);
    applyStudentLogin(context, result, dialogs);
    // Three lines are added after the old end of the list: the class line, the student and a
    // closing empty line.
    EXPECT_EQ(fileLines(), kList + (QStringList {u("-9. c-"), u("Új Elek, ÚE"), u("")}));
    // The folder uses the short form of the student's name, where Új and Elek are joined, and the
    // class name with its space replaced.
    EXPECT_TRUE(QFileInfo(dir.filePath(u("DOLGOZAT/9._c/ÚjElek"))).isDir());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(LoginTest, FolderOfANewClassThatCannotBeMadeIsReportedAndLoginGoesOn)
{
    // A plain file with the name of the needed folder makes creating the path fail, whatever
    // rights the user running the test has.
    test::writeAll(dir.filePath(QStringLiteral("DOLGOZAT")), "a file in the way");
    // Filled by hand without a form. The known flags keep their defaults, which lead to the path
    // for a new class.
    UsersFormResult result;
    result.choice = LoginChoice::StudentConfirmed;
    result.student = {u("9. c"), u("Új Elek"), u("ÚE"), u("Új Elek   9. c")};
    applyStudentLogin(context, result, dialogs);
    ASSERT_EQ(dialogs.shown.size(), 1U);
    EXPECT_EQ(dialogs.shown[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.shown[0].text,
              u("\r\nA program nem tudja létrehozni az alábbi mappát:\r\n\r\n") + dir.path()
                  + u("/DOLGOZAT/9._c/ÚjElek/"));
    // The three lines for class, student and end of block are written even though the folder
    // failed.
    EXPECT_EQ(fileLines().size(), kList.size() + 3);
}

TEST_F(LoginTest, MonogramRule)
{
    // Spaces are taken off first and the length is checked afterwards. Three leading spaces before
    // KE lose one, which leaves 4 characters and a refusal; two leave " KE", which has 3 and
    // passes with its space.
    const struct
    {
        const char *typed;
        const char *accepted; // nullptr: refused
    } cases[] = {
        {" KE  ", "KE"},
        {"KE", "KE"},
        {"KNA", "KNA"},
        {"K", nullptr},
        {"KEMN", nullptr},
        {"", nullptr},
        {"  KE", " KE"}, // only one leading space goes
        {"KE   ", "KE "}, // at most two trailing spaces go
        {"   KE", nullptr},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedDialogs local;
        TUsersForm form(kList, TeacherAccess::Open, local);
        // Needed for the isVisible() check below, which would be false for a form that was never
        // shown.
        form.show();
        type(form.monogramBox(), u(c.typed));
        form.okButton()->click();
        if (c.accepted != nullptr) {
            EXPECT_EQ(form.result().choice, LoginChoice::StudentConfirmed);
            EXPECT_EQ(form.result().student.monogram, u(c.accepted));
            EXPECT_TRUE(local.shown.empty());
        } else {
            // A refused monogram leaves the form open for correction, with the result still at
            // Cancelled.
            EXPECT_EQ(form.result().choice, LoginChoice::Cancelled);
            EXPECT_TRUE(form.isVisible());
            ASSERT_EQ(local.shown.size(), 1U);
            EXPECT_EQ(local.shown[0].kind, MessageKind::Warning);
            EXPECT_EQ(local.shown[0].text, u("\r\nA monogram 2 vagy 3 karakterből álljon"));
            // An editable combo box passes the focus on to its line edit, so either of the two may
            // be reported.
            EXPECT_TRUE(form.focusWidget() == form.monogramBox()
                        || form.focusWidget() == form.monogramBox()->lineEdit());
        }
    }
}

TEST_F(LoginTest, CancelAndTeacherButton)
{
    {
        TUsersForm form(kList, TeacherAccess::Open, dialogs);
        form.cancelButton()->click();
        EXPECT_EQ(form.result().choice, LoginChoice::Cancelled);
    }
    {
        TUsersForm form(kList, TeacherAccess::Open, dialogs);
        EXPECT_TRUE(form.teacherButton()->isEnabled());
        // isHidden() is used because the form is never shown here: isVisible() would be false for
        // every child, whether hidden on purpose or not.
        EXPECT_TRUE(form.teacherNote()->isHidden());
        form.teacherButton()->click();
        EXPECT_EQ(form.result().choice, LoginChoice::TeacherRequested);
    }
}

TEST_F(LoginTest, WithoutAPasswordInAFolderOthersWriteTeacherModeIsClosed)
{
    // A pupil who deleted the file could set a password of their own here.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
    // Two things together close teacher mode: no password is stored, and others may write to the
    // folder.
    EXPECT_EQ(teacherAccess(context), TeacherAccess::NoPassword);
    TUsersForm form(kList, teacherAccess(context), dialogs);
    EXPECT_FALSE(form.teacherButton()->isEnabled());
    EXPECT_FALSE(form.teacherNote()->isHidden());
    EXPECT_EQ(form.teacherNote()->text(),
              u("Tanári jelszó nincs beállítva, csak tanulóként lehet belépni. A rendszergazda a "
                "„kopirex --set-teacher-password” paranccsal állíthatja be."));
    // Even a typed password cannot open it, nor can a first one be set.
    EXPECT_EQ(passwordOutcome(true, QString(), dir.path()), PasswordOutcome::Wrong);
    // With no stored password there is nothing to match, so a confirmed entry is Wrong whatever
    // was typed.
    EXPECT_EQ(passwordOutcome(true, u("bármi"), dir.path()), PasswordOutcome::Wrong);
    // setFirstPassword() checks the folder again itself and doesn't rely on the disabled button.
    EXPECT_EQ(setFirstPassword(context, u("alma fa"), u("alma fa"), dialogs),
              PasswordOutcome::Cancelled);
    EXPECT_EQ(teacherPasswordState(dir.path()), TeacherPasswordState::NotSet);
}

TEST_F(LoginTest, FirstPasswordIsSetAtTheLoginOfANewInstallation)
{
    // The data folder is the user's own: nobody else can put a password file there.
    ASSERT_EQ(teacherAccess(context), TeacherAccess::FirstPassword);
    {
        TUsersForm form(kList, TeacherAccess::FirstPassword, dialogs);
        EXPECT_TRUE(form.teacherButton()->isEnabled());
        EXPECT_FALSE(form.teacherNote()->isHidden());
        EXPECT_EQ(form.teacherNote()->text(), firstPasswordNote());
        form.teacherButton()->click();
        EXPECT_EQ(form.result().choice, LoginChoice::TeacherRequested);
    }

    // The rows share one folder and must run in this order: the first three leave no password
    // behind, "set" stores one, and "already set" needs it to be there. A null entry stands for
    // the long text made below.
    const struct
    {
        const char *name;
        const char *first;
        const char *second;
        PasswordOutcome outcome;
        const char *says;
    } cases[] = {
        {"empty", "", "", PasswordOutcome::Cancelled, "Üres jelszó"},
        {"typed differently", "alma fa", "alma fá", PasswordOutcome::Cancelled, "nem egyezik"},
        {"too long", nullptr, nullptr, PasswordOutcome::Cancelled, "1024"},
        {"set", "Gépírás 2026", "Gépírás 2026", PasswordOutcome::Matching, "beállítva"},
        // Once one exists, the login never sets another.
        {"already set", "másik", "másik", PasswordOutcome::Cancelled, "set-teacher-password"},
    };

    // One character more than the limit of 1024 that the message names.
    const QString tooLong(1025, QLatin1Char('x'));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by all rows, so it is emptied to let the check below count the
        // messages of this row alone.
        dialogs.shown.clear();
        const QString first = c.first ? u(c.first) : tooLong;
        const QString second = c.second ? u(c.second) : tooLong;
        EXPECT_EQ(setFirstPassword(context, first, second, dialogs), c.outcome);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_TRUE(dialogs.shown.front().text.contains(u(c.says)))
            << dialogs.shown.front().text.toStdString();
    }
    // The last row was refused, so the password of the row before it must still be the valid one.
    EXPECT_TRUE(checkTeacherPassword(dir.path(), u("Gépírás 2026")));
    EXPECT_FALSE(checkTeacherPassword(dir.path(), u("másik")));
    EXPECT_EQ(teacherAccess(context), TeacherAccess::Open);
}

TEST(FirstPasswordPlace, SafeOnlyWhenNoFileAndNobodyElseWrites)
{
    QTemporaryDir dir;
    const QString own = dir.path() + QStringLiteral("/own");
    const QString shared = dir.path() + QStringLiteral("/shared");
    const QString inShared = shared + QStringLiteral("/inner");
    const QString sticky = dir.path() + QStringLiteral("/sticky");
    const QString inSticky = sticky + QStringLiteral("/inner");
    for (const QString &folder : {own, inShared, inSticky}) {
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    // chmod() sets the mode exactly, whatever the umask, and can set the sticky bit, for which Qt
    // has no permission flag. It comes after the inner folders are made.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(sticky).constData(), 01777), 0);
    const QString elsewhere = dir.path() + QStringLiteral("/elsewhere.DAT");

    // The parent folders count too: whoever can write to the parent could rename an inner folder
    // and put another in its place. A sticky parent prevents that for entries of other users, but
    // new files can still be added to the sticky folder itself.
    const struct
    {
        const char *name;
        QString writeFolder;
        QStringList existing; // password files already there
        bool allowed;
    } cases[] = {
        {"own folder", own, {}, true},
        {"folder others write", shared, {}, false},
        {"own folder inside one others write", inShared, {}, false},
        // Others cannot move an entry of a sticky folder (as /tmp).
        {"own folder inside a sticky one", inSticky, {}, true},
        {"sticky folder itself", sticky, {}, false},
        {"missing folder", dir.path() + QStringLiteral("/none"), {}, false},
        {"a file in another place read", own, {elsewhere}, false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &path : c.existing) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const QString writePath = c.writeFolder + QStringLiteral("/KXPASSWD.DAT");
        // The first argument lists the places where a password is read, the second is where it
        // would be written. A file at any of the read places is enough for a no, as the row with
        // elsewhere shows.
        EXPECT_EQ(firstPasswordFromLogin({writePath, elsewhere}, writePath), c.allowed);
        // Removed again so that a file made for one row can't decide the next.
        for (const QString &path : c.existing) {
            QFile::remove(path);
        }
    }
    // A dangling link where the file would be read counts as a file.
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/nothing"), elsewhere));
    // The own folder was accepted in the first row, so the refusal here comes from the link alone.
    // QFile::exists() follows links and would report this one as missing.
    EXPECT_FALSE(firstPasswordFromLogin({elsewhere}, own + QStringLiteral("/KXPASSWD.DAT")));
}

TEST_F(LoginTest, TeacherPasswordRightWrongCancelled)
{
    QString error;
    ASSERT_TRUE(setTeacherPassword(dir.path(), u("Tanár-Jelszó ő"), &error));
    EXPECT_EQ(teacherAccess(context), TeacherAccess::Open);

    // Upper and lower case and accents all count. The last row types the right password but
    // cancels, which must not lead to teacher mode.
    const struct
    {
        bool confirmed;
        const char *typed;
        PasswordOutcome outcome;
        ProgramMode mode;
    } cases[] = {
        {true, "Tanár-Jelszó ő", PasswordOutcome::Matching, ProgramMode::Teacher},
        {true, "tanár-jelszó ő", PasswordOutcome::Wrong, ProgramMode::Student},
        {true, "Tanar-Jelszo o", PasswordOutcome::Wrong, ProgramMode::Student},
        {true, "", PasswordOutcome::Wrong, ProgramMode::Student},
        {false, "Tanár-Jelszó ő", PasswordOutcome::Cancelled, ProgramMode::Student},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        TPasswordForm form;
        EXPECT_EQ(form.passwordField()->echoMode(), QLineEdit::Password);
        form.passwordField()->setText(u(c.typed));
        (c.confirmed ? form.okButton() : form.cancelButton())->click();
        const bool confirmed = form.result() == QDialog::Accepted;
        // takePassword() returns the text and empties the field, so it can be called only once for
        // each entry; the next line checks that nothing stays behind in the form.
        const PasswordOutcome outcome = passwordOutcome(confirmed, form.takePassword(), dir.path());
        EXPECT_TRUE(form.passwordField()->text().isEmpty());
        EXPECT_EQ(outcome, c.outcome);
        const ModeDecision mode =
            decideMode(LoginChoice::TeacherRequested, outcome, CurrentStudent {}, u("kovacsj"));
        EXPECT_EQ(mode.mode, c.mode);
        // The clipboard is locked exactly when the mode is Student, so a wrong or cancelled
        // password ends in student mode with the lock.
        EXPECT_EQ(mode.takeClipboardLock, c.mode == ProgramMode::Student);
    }
}

} // namespace
} // namespace kx

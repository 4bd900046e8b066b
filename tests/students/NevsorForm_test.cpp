// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/NevsorForm.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/Dialogs.h"
#include "QtApp.h"
#include "students/ClassList.h"
#include "students/ClassListEditor.h"

namespace kx {
namespace {

using test::u;

// Drives the class list form by typing into its text area and pressing its buttons, then checks
// the list file, the folder tree and the messages shown. The fixture gives each test its own
// temporary data folder, which the editor finds through context. Except in the help test,
// connectClassListEditor joins the form to the editor before any text is set. The dialogs object
// holds the scripted answers and keeps the messages in order, so wording and sequence can both be
// compared.
class NevsorFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Widgets need a QApplication before they are constructed, so the tests build their forms
        // in the test bodies, after this has run.
        test::ensureQtApp();
        context.dataFolder = dir.path();
        context.longFileNames = false;
    }

    QString works(const QString &rest) const
    {
        // An empty rest gives the work folder itself, which is how a test checks that it was not
        // created.
        return QDir(dir.path()).filePath(QStringLiteral("DOLGOZAT/") + rest);
    }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const ShownMessage &m : dialogs.shown) {
            texts << m.text;
        }
        return texts;
    }

    QTemporaryDir dir;
    ClassListEditorContext context;
    ScriptedDialogs dialogs;
};

TEST_F(NevsorFormTest, OpensWithTheFileAndSaveDisabled)
{
    ASSERT_TRUE(writeClassList(classListPath(dir.path()), defaultClassList()));
    TNevsorForm form(dialogs);
    connectClassListEditor(form, context, dialogs);
    EXPECT_EQ(form.windowTitle(), u("Osztályok, névsorok szerkesztése"));
    EXPECT_EQ(form.lines(), defaultClassList());
    EXPECT_FALSE(form.applyButton()->isEnabled());
    form.textArea()->appendPlainText(QStringLiteral("x"));
    EXPECT_TRUE(form.applyButton()->isEnabled());
}

TEST_F(NevsorFormTest, ApplySavesAsTypedAndWarnsPerBadLine)
{
    TNevsorForm form(dialogs);
    connectClassListEditor(form, context, dialogs);
    // The text ends in a newline, so the editor holds a fifth, empty line; with CR LF after each
    // line the file ends in two of them. The space after "-9. a-" is saved too.
    form.textArea()->setPlainText(u("-9. a- \nTóth Anna, T\nKovács Éva, KÉ\nAnna\n"));
    form.applyButton()->click();
    // The literal is cut after \xE1 because a hex escape takes in every hex digit that follows it,
    // and the c of "cs" is one.
    EXPECT_EQ(test::readAll(classListPath(dir.path())),
              QByteArray("-9. a- \r\nT\xF3th Anna, T\r\nKov\xE1"
                         "cs \xC9va, K\xC9\r\nAnna\r\n\r\n"));
    // A one-letter monogram and a line with no monogram part get different messages. The empty
    // last line gets none.
    EXPECT_EQ(shownTexts(),
              (QStringList {u("Hibás sor, nem tartalmaz monogramot:\r\nTóth Anna, T\r\n"),
                            u("Hibás, rövid sor:\r\nAnna\r\n")}));
}

TEST_F(NevsorFormTest, UnwritableListStopsWithTheAccessError)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Nevsor.txt"))); // a folder in the way
    TNevsorForm form(dialogs);
    connectClassListEditor(form, context, dialogs);
    form.textArea()->setPlainText(u("Anna"));
    form.foldersButton()->click();
    // "Anna" would also bring the short line warning, so a single message shows that the run ended
    // at the failed save.
    ASSERT_EQ(dialogs.shown.size(), 1U);
    EXPECT_EQ(dialogs.shown[0].text, u("Fájl hozzáférési hiba:\r\n") + classListPath(dir.path()));
    EXPECT_EQ(form.lines(), QStringList {u("Anna")});
    EXPECT_FALSE(QFileInfo::exists(works(QString())));
}

TEST_F(NevsorFormTest, FolderPassesAskPerMissingFolder)
{
    // The folder of 9. b exists beforehand, so the class question comes for 9. a only. The space
    // in a class name becomes an underscore on disk.
    ASSERT_TRUE(QDir().mkpath(works(u("9._b"))));
    TNevsorForm form(dialogs);
    connectClassListEditor(form, context, dialogs);
    form.textArea()->setPlainText(
        u("Árva Ödön, ÁÖ\n-9. a-\nTóth Anna, TA\nSzabó Gergely, SG\n-9. b-\nAnna\nAl Bence, AB"));
    // The save's check warns; class 9. a: yes. Students: Árva (under the last class, 9. b):
    // yes; Tóth: yes; Szabó: no; the short line warns again; Al Bence: yes.
    dialogs.answers = {
        Answer::Ok, Answer::Yes, Answer::Yes, Answer::Yes, Answer::No, Answer::Ok, Answer::Yes};
    form.foldersButton()->click();

    const QStringList texts = shownTexts();
    // Eight messages meet seven scripted answers, as the closing note comes last. With
    // longFileNames off, Szabó Gergely is cut to SzabGerg, while AlBence keeps all its letters.
    const QStringList expected = {
        u("Hibás, rövid sor:\r\nAnna\r\n"),
        u("Osztálymappa létesítése (9. a):\r\n\r\n      ") + works(u("9._a")) + u("\r\n"),
        u("Tanulói mappa létesítése (Árva Ödön):\r\n\r\n      ") + works(u("9._b/ÁrvaÖdön"))
            + u("\r\n"),
        u("Tanulói mappa létesítése (Tóth Anna):\r\n\r\n      ") + works(u("9._a/TóthAnna"))
            + u("\r\n"),
        u("Tanulói mappa létesítése (Szabó Gergely):\r\n\r\n      ") + works(u("9._a/SzabGerg"))
            + u("\r\n"),
        u("Hibás, rövid sor:\r\nAnna\r\n"),
        u("Tanulói mappa létesítése (Al Bence):\r\n\r\n      ") + works(u("9._b/AlBence"))
            + u("\r\n"),
        u("A létesített tanulói mappákhoz a rendszergazdának teljes jogú\r\nhozzáférést "
          "(írás-olvasás) kell a  biztosítania!"),
    };
    EXPECT_EQ(texts, expected);
    EXPECT_TRUE(QFileInfo(works(u("9._a/TóthAnna"))).isDir());
    EXPECT_TRUE(QFileInfo(works(u("9._b/ÁrvaÖdön"))).isDir());
    EXPECT_TRUE(QFileInfo(works(u("9._b/AlBence"))).isDir());
    // A refusal skips that one folder; Al Bence, who comes later in the list, still gets his.
    EXPECT_FALSE(QFileInfo::exists(works(u("9._a/SzabGerg"))));
}

TEST_F(NevsorFormTest, NothingAskedWhenAllFoldersExist)
{
    ASSERT_TRUE(QDir().mkpath(works(u("9._a/TóthAnna"))));
    TNevsorForm form(dialogs);
    connectClassListEditor(form, context, dialogs);
    form.textArea()->setPlainText(u("-9. a-\nTóth Anna, TA\n"));
    form.foldersButton()->click();
    // With nothing created, even the closing note about access rights is left out.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(NevsorFormTest, UnsafeNamesStayInsideTheWorkFolder)
{
    TNevsorForm form(dialogs);
    connectClassListEditor(form, context, dialogs);
    // The class ".." and the student ".." each turn into "_", and in "../../x" the slashes become
    // underscores, giving ".._.._x".
    form.textArea()->setPlainText(u("-..-\n.., XY\n../../x, XY\n"));
    form.foldersButton()->click();
    EXPECT_TRUE(QFileInfo(works(u("_/_"))).isDir());
    EXPECT_TRUE(QFileInfo(works(u("_/.._.._x"))).isDir());
    const QStringList top = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // A folder that climbed out of DOLGOZAT by one level would show up here, and so would a lock
    // file left beside the list.
    EXPECT_EQ(top, (QStringList {u("DOLGOZAT"), u("Nevsor.txt")}));
}

TEST_F(NevsorFormTest, HelpShowsTheFormatRules)
{
    TNevsorForm form(dialogs);
    // No editor is connected here: the form answers its help button by itself, through the dialogs
    // given to its constructor.
    form.helpButton()->click();
    ASSERT_EQ(dialogs.shown.size(), 1U);
    EXPECT_EQ(dialogs.shown[0].kind, MessageKind::Information);
    EXPECT_EQ(dialogs.shown[0].text,
              u("Az osztálynevet \"-\" (kötőjelek) közé kell tenni!\r\n\r\nA tanuló nevét vessző "
                "+ szóköz + 2-3 betűs monogram kövesse."));
}

} // namespace
} // namespace kx

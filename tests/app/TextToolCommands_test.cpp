// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tools/TextToolCommands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/editor/RichEditor.h"
#include "app/shell/ActionTable.h"
#include "app/shell/TMainForm.h"
#include "assignments/WorkDocument.h"
#include "core/Cp1250.h"
#include "correction/Report.h"
#include "FakeOffice.h"
#include "keyboard/TBtnForm.h"
#include "LoginScript.h"
#include "MainWindowTesting.h"
#include "platform/Dialogs.h"
#include "platform/OfficeLauncher.h"
#include "platform/rtf/RtfWriter.h"
#include "tools/HelpPages.h"
#include "tools/TSzotagForm.h"

namespace kx {
namespace {

using test::FakeOffice;

// Runs the text tool commands of the main form from their menu actions, with the file choosers,
// message boxes, modal dialogs and the office program all scripted. A test lists file names and
// answers in `dialogs`, may set `runDialog`, triggers an action, then checks the messages, the
// editor text and the RTF files handed to the office. The same `dialogs` object gathers messages
// through a whole test, so its `shown` list is cleared between runs where the next check expects
// only new ones. The state must be prepared before the form is built on it.
const QString kExported =
    QStringLiteral(u"Az exportálás LibreOffice-ba befejeződött, a tálcán elérhető\r\n");

// Modal dialogs do not run their own loop here: `runDialog` plays the user and returns the result,
// and while it is unset each dialog counts as cancelled.
class TextTools : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        test::prepareTestState(state, clock, dialogs, beeps, m_dir.path());
        state.buffers = WorkBuffers::allocate();
        form = std::make_unique<TMainForm>(state);
        form->execDialog = [this](QDialog &dialog) {
            return runDialog ? runDialog(dialog) : int(QDialog::Rejected);
        };
        // Fixed before the login script runs, so the outcome does not depend on the keyboard
        // layout of the machine.
        form->keyboardLanguageProbe = [] {
            return QStringLiteral("Hungarian");
        };
        scriptCancelledLogin(*form);
        form->resize(1000, 700);
        form->show();
        state.session.teacherMode = true;
        // From here on, exported documents go to the fake, which lists their paths in `opened`
        // instead of starting a program.
        form->textTools().office = &office;
    }

    void TearDown() override { form->hide(); }

    // The name is appended straight to the folder, so dataFolder must end in a slash. An existing
    // file is overwritten, and the bytes are flushed when `f` is destroyed on return.
    QString writeFile(const char *name, const QByteArray &bytes)
    {
        const QString path = state.folders.dataFolder + QLatin1String(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // The text files are stored in code page 1250, where an accented letter such as á is one byte,
    // not two as in UTF-8.
    static QByteArray cp(const char *utf8)
    {
        const std::string text = cp1250::fromUtf8(utf8);
        return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    }

    // The teacher's tools are on in teacher mode.
    void trigger(Act name)
    {
        QAction *action = form->action(name);
        // A disabled QAction ignores trigger(), so without this line a test could pass or fail
        // merely because the command did not run.
        action->setEnabled(true);
        action->trigger();
    }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const ShownMessage &m : dialogs.shown) {
            texts << m.text;
        }
        return texts;
    }

    // A file that cannot be opened reads as empty, so the checks on its content fail instead of
    // the helper.
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    FakeClock clock;
    ScriptedDialogs dialogs;
    ProgramState state;
    FakeOffice office;
    // Declared after the state and the office it uses, so it is destroyed before them.
    std::unique_ptr<TMainForm> form;
    std::function<int(QDialog &)> runDialog;
    int beeps = 0;
};

TEST_F(TextTools, StatisticsAppendsTheReportToTheLoadedText)
{
    // The two lines have 18 and 11 characters, 29 in all. The capitals S and A cost one more
    // keystroke each, which gives 31, and the single line end makes 32. The 9 syllables add up as
    // one for each of the five words in the first line, the lone "s" included, and two each for
    // "Alma" and "alma".
    dialogs.fileNames = {writeFile("minta.txt", cp("Szép kert és s ház\r\nAlma, alma."))};
    trigger(Act::Statistics);

    EXPECT_EQ(dialogs.fileCaptions, QStringList {QStringLiteral(u"Fájl kijelölése")});
    EXPECT_TRUE(dialogs.shown.empty());
    const QString text = form->editor().text();
    // The ¶ stands only after the first line, as the file has no line end after the second.
    EXPECT_TRUE(text.startsWith(QStringLiteral(u"Szép kert és s ház¶\r\nAlma, alma.\r\n=====")))
        << text.left(60).toStdString();
    // In the word list "Alma" and "alma" are separate entries, so upper and lower case are told
    // apart, and the accented "és" comes after both.
    for (const QString &expected :
         {QStringLiteral(u"\r\n KARAKTER STATISZTIKA\r\n"),
          QStringLiteral(u"Fájl:        minta.txt\r\n"),
          QStringLiteral(u"Leütésszám:  31 + 1 enter, összesen 32\r\n"),
          QStringLiteral(u"Sorok száma: 2\r\n"),
          QStringLiteral(u"Szótagszám:  9\r\n"),
          QStringLiteral(u"Szavak száma: 7/7\r\n"),
          QStringLiteral(u"  1. \tAlma        \t1\r\n  2. \talma        \t1\r\n  3. \tés")}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    }
    EXPECT_EQ(form->panelText(3), QStringLiteral("Statisztika"));
    EXPECT_FALSE(form->editor().isModified());
}

TEST_F(TextTools, StatisticsAsksAboutAHeaderAndDropsTheForeignNote)
{
    const QByteArray text = cp("Név: Kiss Anna\r\nOsztály: 9.A\r\n\r\nelső sor\r\nmásodik sor\r\n"
                               "harmadik sor\r\n\r\nNem a Kopirexban készült");
    const QString question = QStringLiteral(
        u"A statisztika a fejléc adatait is\r\ntartalmazni fogja.\r\n\r\nFolytatja?");

    dialogs.fileNames = {writeFile("fejlec.txt", text)};
    // Answering No must stop the command before any statistics are made; the second run takes the
    // same file with Yes.
    dialogs.answers = {Answer::No};
    trigger(Act::Statistics);
    EXPECT_EQ(shownTexts(), QStringList {question});
    EXPECT_FALSE(form->editor().text().contains(QStringLiteral("STATISZTIKA")));

    dialogs.shown.clear();
    dialogs.fileNames = {state.folders.dataFolder + QStringLiteral("fejlec.txt")};
    dialogs.answers = {Answer::Yes};
    trigger(Act::Statistics);
    EXPECT_EQ(shownTexts(), QStringList {question});
    const QString shown = form->editor().text();
    EXPECT_TRUE(shown.contains(QStringLiteral("STATISZTIKA")));
    // The closing note is left out of the count as well: the capital N of "Név" gives 1, and "Nem"
    // in the note would have made it 2.
    EXPECT_FALSE(shown.contains(QStringLiteral("Kopirexban")));
    // The header's letters are counted too.
    EXPECT_TRUE(shown.contains(QStringLiteral("N(C=78) > 1 ")));
}

TEST_F(TextTools, CancelledChoiceLeavesTheEditorAlone)
{
    form->editor().setText(QStringLiteral("marad"));
    form->editor().setModified(false);
    // No file name is scripted, so each of the three commands gets a cancelled file choice and
    // must stop there without a message.
    for (const Act command : {Act::Statistics, Act::SyllableSupplement, Act::KeystrokeSupplement}) {
        SCOPED_TRACE(actName(command));
        trigger(command);
        EXPECT_EQ(form->editor().text(), QStringLiteral("marad"));
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_TRUE(office.opened.isEmpty());
    }
}

TEST_F(TextTools, KeystrokeSupplementOpensTheDocumentInWriter)
{
    // The number after each line is a running total. "Alma" has four letters, one more keystroke
    // for the capital and one for Enter, which is 6. "fa" adds two letters and an Enter, which is
    // 9, although the file ends without a line break.
    dialogs.fileNames = {writeFile("leutes.txt", cp("Alma\r\nfa"))};
    trigger(Act::KeystrokeSupplement);

    ASSERT_EQ(office.opened.size(), 1);
    const QByteArray rtf = readAll(office.opened.front());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("Alma 6")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("fa   9"));
    EXPECT_TRUE(rtf.contains("Courier New"));
    // A4, 1.6 cm left and 1 cm right (28.35 points a centimetre), top and bottom 2 cm.
    EXPECT_TRUE(rtf.contains("\\paperw11906\\paperh16838"));
    // RTF measures in twips, twenty to a point, so a centimetre is 28.35 × 20 = 567. Then 1.6 cm
    // is 907, 1 cm is 567 and 2 cm is 1134.
    EXPECT_TRUE(rtf.contains("\\margl907\\margr567\\margt1134\\margb1134")) << rtf.toStdString();
    EXPECT_EQ(shownTexts(), QStringList {kExported});
    // The loaded text stays in the editor.
    EXPECT_TRUE(form->editor().text().startsWith(QStringLiteral("Alma")));
}

TEST_F(TextTools, KeystrokeSupplementRefusals)
{
    // One character over the limit of 70; the message gives the length found.
    dialogs.fileNames = {writeFile("hosszu.txt", QByteArray(71, 'a'))};
    trigger(Act::KeystrokeSupplement);
    EXPECT_EQ(shownTexts(),
              QStringList {QStringLiteral(u"A leghosszabb sor több mint 70 karaktert "
                                          u"tartalmaz:\r\n            (71)")});

    dialogs.shown.clear();
    QByteArray many;
    // One line over the limit of 540.
    for (int i = 0; i < 541; ++i) {
        many += "sor\r\n";
    }
    dialogs.fileNames = {writeFile("sok.txt", many)};
    trigger(Act::KeystrokeSupplement);
    EXPECT_EQ(
        shownTexts(),
        QStringList {QStringLiteral(u"\r\nA betöltött szöveg több mint 540 sort tartalmaz!\r\n")});
    // Checked once for both refusals: neither file may reach the office.
    EXPECT_TRUE(office.opened.isEmpty());
}

TEST_F(TextTools, WithoutWriterTheDocumentIsShownAndCanBeSaved)
{
    office.installed = false;
    const QString target = state.folders.dataFolder + QStringLiteral("kiegeszitett.rtf");
    // The names are used in order: first the file to load, then the target for saving the finished
    // document.
    dialogs.fileNames = {writeFile("leutes.txt", cp("Alma\r\nfa")), target};
    trigger(Act::KeystrokeSupplement);

    EXPECT_TRUE(dialogs.shown.empty());
    // Without Writer the finished document replaces the loaded text in the editor, while a
    // successful export leaves the loaded text there.
    EXPECT_EQ(form->editor().text(), QStringLiteral("Alma 6\r\nfa   9"));
    EXPECT_TRUE(readAll(target).contains("Alma 6"));
    EXPECT_EQ(dialogs.fileCaptions.size(), 2);
}

TEST_F(TextTools, WriterThatDoesNotStartFallsBackToTheEditor)
{
    // Writer is installed but fails to start, so the user gets one message and then the document
    // in the editor.
    office.starts = false;
    dialogs.fileNames = {writeFile("leutes.txt", cp("Alma\r\nfa"))};
    trigger(Act::KeystrokeSupplement);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("nem indul")));
    EXPECT_EQ(form->editor().text(), QStringLiteral("Alma 6\r\nfa   9"));
}

TEST_F(TextTools, SyllableSupplementAsksItsSettings)
{
    // "ros-" and "szul" are one word split at a line end and must come out as "rosszul". With two
    // syllables in each word, the running count is 2 after "asztal", 4 after "alatt" and 6 after
    // "rosszul".
    dialogs.fileNames = {writeFile("szotag.txt", cp("*asztal alatt\r\nros-\r\nszul"))};
    runDialog = [](QDialog &dialog) {
        auto *settings = qobject_cast<TSzotagForm *>(&dialog);
        EXPECT_NE(settings, nullptr);
        // EXPECT_NE does not leave the function, and the ASSERT macros cannot be used in a lambda
        // that returns a value, so the null pointer needs its own exit.
        if (settings == nullptr) {
            return int(QDialog::Rejected);
        }
        // Defaults: re-wrap, 20 syllables, running counts.
        EXPECT_TRUE(settings->wrapButton()->isChecked());
        EXPECT_EQ(settings->perLineField()->text(), QStringLiteral("20"));
        // Two syllables to a line puts "asztal" on a line by itself, which the check on the
        // wrapped document relies on.
        settings->perLineField()->setText(QStringLiteral("2"));
        settings->okClicked();
        return settings->result();
    };
    trigger(Act::SyllableSupplement);

    // One command makes two documents, the re-wrapped text first and the counted one second.
    ASSERT_EQ(office.opened.size(), 2);
    const QByteArray wrapped = readAll(office.opened[0]);
    const QByteArray counted = readAll(office.opened[1]);
    EXPECT_TRUE(wrapped.contains("asztal }\\par")) << wrapped.toStdString();
    EXPECT_TRUE(wrapped.contains("\\margl1134\\margr567"));
    EXPECT_TRUE(counted.contains("asztal     2")) << counted.toStdString();
    EXPECT_TRUE(counted.contains("rosszul    6"));
    // RTF gives font sizes in half points, so 22 is 11 points.
    EXPECT_TRUE(counted.contains("\\fs22"));
    EXPECT_EQ(shownTexts(), QStringList {kExported});
    // The accepted value stays in the tools object after the dialog has closed.
    EXPECT_EQ(form->textTools().syllableSettings.perLine, 2);

    // Cancelled settings end the command.
    office.opened.clear();
    dialogs.shown.clear();
    dialogs.fileNames = {state.folders.dataFolder + QStringLiteral("szotag.txt")};
    // With no script the settings dialog returns Rejected, and the command must end without a
    // document or a message.
    runDialog = nullptr;
    trigger(Act::SyllableSupplement);
    EXPECT_TRUE(office.opened.isEmpty());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TextTools, SyllableSupplementWarnsOfLongLines)
{
    QByteArray many;
    for (int i = 0; i < 401; ++i) {
        many += "sor\r\n";
    }
    dialogs.fileNames = {writeFile("sok.txt", many)};
    // No dialog script is set yet, and cancelled settings would end the command silently. The
    // message therefore shows that the limit of 400 lines is checked before the settings are
    // asked.
    trigger(Act::SyllableSupplement);
    EXPECT_EQ(
        shownTexts(),
        QStringList {QStringLiteral(u"\r\nA betöltött szöveg több mint 400 sort tartalmaz!\r\n")});

    dialogs.shown.clear();
    dialogs.fileNames = {writeFile("hosszu.txt", QByteArray(80, 'a'))};
    dialogs.answers = {Answer::Cancel};
    runDialog = [](QDialog &dialog) {
        auto &settings = static_cast<TSzotagForm &>(dialog);
        // Without re-wrapping, the syllables per line have no use, so the field must be disabled.
        settings.noWrapButton()->click();
        EXPECT_FALSE(settings.perLineField()->isEnabled());
        settings.okClicked();
        return settings.result();
    };
    trigger(Act::SyllableSupplement);
    // A long line is only a question, unlike too many lines: the user may go on, and here the
    // Cancel answer stops the export.
    EXPECT_EQ(shownTexts(),
              QStringList {QStringLiteral(u"A leghosszab sor 80 karaktert tartalmaz!\r\n\r\n"
                                          u"Biztosan folytatni akarja?")});
    EXPECT_TRUE(office.opened.isEmpty());
}

// Needs no main form, as the dialog checks its own field. "húsz" is the word for twenty, not
// digits, so OK must not accept it; the same dialog then takes 45.
TEST(SyllableSettingsForm, KeepsTheDialogOpenForANonNumber)
{
    TSzotagForm form;
    form.perLineField()->setText(QStringLiteral("húsz"));
    form.okClicked();
    EXPECT_NE(form.result(), QDialog::Accepted);
    form.perLineField()->setText(QStringLiteral("45"));
    form.okClicked();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.settings().perLine, 45);
}

TEST_F(TextTools, DecodingReadsTheSelectedCode)
{
    const std::string row = identificationRow("TEREM-7", cp1250::fromUtf8("Kovács Béla"));
    // The row is built in code page 1250 and must be converted before it can join the editor's
    // Unicode text.
    const QString report = QStringLiteral("Pontszám\r\n") + QString::fromUtf8(cp1250::toUtf8(row));
    const QByteArray rtf = withWorkFileMark("{\\rtf1\\ansi x}");
    // Decoding compares the report with this file, so the first run needs the work file mark in
    // it.
    state.files.dailyWorkFile = writeFile("1215KB.RTF", rtf);
    form->editor().setText(report);
    // The coded part starts with two spaces before its K, and the selection runs from there to the
    // end of the report.
    const int at = static_cast<int>(report.indexOf(QStringLiteral("  K")));
    form->editor().setSelection(at, static_cast<int>(report.size()) - at);
    trigger(Act::Decode);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, MessageKind::Information);
    EXPECT_EQ(dialogs.shown[0].text,
              QStringLiteral(u"\r\nSzámítógép: TEREM-7\r\nFelhasználó: Kovács Béla"));

    // Saved by another word processor: the mark is gone.
    dialogs.shown.clear();
    // Same path as before, so dailyWorkFile and the selection still hold and only the mark is
    // missing.
    writeFile("1215KB.RTF", "{\\rtf1\\ansi x}");
    trigger(Act::Decode);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // A missing mark does not stop the decoding: the same computer and user are named, but as a
    // warning with an extra first line.
    EXPECT_EQ(dialogs.shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(dialogs.shown[0].text,
              QStringLiteral(u"LibreOffice-ban módosítva!\r\n\r\nSzámítógép: TEREM-7\r\n"
                             u"Felhasználó: Kovács Béla"));

    // A selection that starts too early is refused.
    dialogs.shown.clear();
    form->editor().setSelection(0, static_cast<int>(report.size()));
    // Forty-one filler characters and the score line stand before the code, so a selection from 0
    // starts well ahead of it.
    form->editor().setText(QString(41, QLatin1Char('x')) + report);
    form->editor().setSelection(0, form->editor().textLength());
    trigger(Act::Decode);
    EXPECT_EQ(shownTexts(),
              QStringList {QStringLiteral(u"\r\nJelölje ki a \"Kód:...\" kezdetű szövegrészt\r\n"
                                          u"a tanuló munkájában!\r\n")});

    // Without the daily work file nothing is decoded.
    dialogs.shown.clear();
    QFile::remove(state.files.dailyWorkFile);
    form->editor().setSelection(5, 3);
    trigger(Act::Decode);
    EXPECT_TRUE(dialogs.shown.empty());
    // The command gives up silently, but the selection is gone and the caret is back at the start.
    EXPECT_EQ(form->editor().caretPosition(), 0);
}

TEST_F(TextTools, GuideIsShownReadOnly)
{
    trigger(Act::Guide);
    const QString path = state.folders.dataFolder + QStringLiteral("INF_KX.rtf");
    // The test put no guide there, so the command itself must have written the file before showing
    // it.
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(form->editor().text().contains(QStringLiteral(u"Hogyan másol a tanuló")));
    EXPECT_TRUE(form->editor().isReadOnly());
    EXPECT_EQ(form->windowTitle(), QStringLiteral(u"Ismertető"));
    EXPECT_FALSE(form->editor().isModified());

    // A guide of the school's own is shown as it is.
    QFile own(path);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    // \'f5 is the code page 1250 byte for ő, so the text also checks that the RTF is read in the
    // right code page. The second run must not overwrite this file with the built-in guide.
    own.write("{\\rtf1\\ansi Iskolai ismertet\\'f5}");
    // Closing flushes the bytes to disk; the command would otherwise read an incomplete file.
    own.close();
    trigger(Act::Guide);
    EXPECT_EQ(form->editor().text(), QStringLiteral(u"Iskolai ismertető"));
}

TEST_F(TextTools, MissingGuideThatCannotBeWrittenIsNamed)
{
    // The folder does not exist, and opening a file for writing does not create folders, so the
    // guide can be neither found nor written.
    state.folders.dataFolder = m_dir.path() + QStringLiteral("/nincs/ilyen/");
    trigger(Act::Guide);
    EXPECT_EQ(shownTexts(),
              QStringList {QStringLiteral(u"Egy fájl hiányzik:\r\n\r\n") + m_dir.path()
                           + QStringLiteral("/nincs/ilyen/INF_KX.rtf")});
}

TEST_F(TextTools, PostureHelpShowsThePageWithItsPictures)
{
    QString title;
    bool picturesFound = false;
    // The lambda runs inside trigger(), so the locals it captures by reference are filled before
    // they are checked below. If the dialog does not open, the title stays empty and picturesFound
    // stays false.
    runDialog = [&](QDialog &dialog) {
        auto *help = qobject_cast<TWebForm *>(&dialog);
        EXPECT_NE(help, nullptr);
        if (help != nullptr) {
            title = help->windowTitle();
            QTextBrowser *browser = help->browser();
            // Set to true only once the dialog is there; then a single picture that is missing or
            // empty turns it false for good.
            picturesFound = true;
            for (const char *picture : {"testtart.svg", "testtart2.svg", "../bg.svg"}) {
                const QVariant image = browser->loadResource(QTextDocument::ImageResource,
                                                             QUrl(QString::fromLatin1(picture)));
                picturesFound = picturesFound && image.isValid() && !image.toByteArray().isEmpty();
            }
            EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral(u"Az alapsor")));
            EXPECT_LE(help->width(), form->width());
        }
        return int(QDialog::Rejected);
    };
    trigger(Act::Posture);
    EXPECT_EQ(title, QStringLiteral(u"A helyes testtartás"));
    EXPECT_TRUE(picturesFound);

    // At 96 dpi the width is 760, and at 120 dpi it grows by 120/96 to 950. In the first case the
    // height stops at the client's 700. The last two clients are too small and get the minimum
    // passed as the third argument, even where the client is only 500 high.
    const struct
    {
        QSize client;
        qreal dpi;
        QSize expected;
    } sizes[] = {
        {{1366, 700}, 96, {760, 700}},
        {{1920, 1000}, 120, {950, 913}},
        {{700, 600}, 96, {600, 560}},
        {{900, 500}, 96, {600, 560}},
    };

    for (const auto &s : sizes) {
        EXPECT_EQ(TWebForm::sizeFor(s.client, s.dpi, {600, 560}), s.expected);
    }
}

TEST_F(TextTools, KeyboardOpensFromTheHelpMenu)
{
    bool keyboardShown = false;
    runDialog = [&](QDialog &dialog) {
        // The cast succeeds only for the keyboard dialog, so opening another one, or none, leaves
        // the flag false.
        keyboardShown = qobject_cast<TBtnForm *>(&dialog) != nullptr;
        return int(QDialog::Rejected);
    };
    trigger(Act::Keyboard);
    EXPECT_TRUE(keyboardShown);
}

} // namespace
} // namespace kx

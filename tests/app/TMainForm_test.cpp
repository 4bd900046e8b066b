// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/TMainForm.h"

#include <ctime>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "../keyboard/SoundTestSupport.h"
#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/copying/Stopwatch.h"
#include "app/copying/TCForm.h"
#include "app/correction/CorrectionRunner.h"
#include "app/correction/THibaForm.h"
#include "app/editor/RichEditor.h"
#include "app/editor/WorkDocument.h"
#include "app/records/RecordsCommands.h"
#include "app/records/ResultsListCommands.h"
#include "app/records/TEredmForm.h"
#include "app/selection/ExerciseSeriesRunner.h"
#include "app/selection/TFsorForm.h"
#include "app/shell/ActionTable.h"
#include "app/shell/Startup.h"
#include "app/shell/TAboutBox.h"
#include "assignments/DocumentLoading.h"
#include "display/TMargoForm.h"
#include "keyboard/SoundPlayer.h"
#include "keyboard/THangForm.h"
#include "LoginScript.h"
#include "MainWindowTesting.h"
#include "platform/Dialogs.h"
#include "platform/SystemTimeWatch.h"
#include "students/UserSession.h"

namespace kx {
namespace {

// Second half of the save question. It opens with the quotation mark that closes the document
// name, so the test puts \r\n, an opening quote and the name in front: "Névtelen" + this gives
// "Névtelen" dokumentum megváltozott, menti?
const QString kChanged = QStringLiteral(u"\" dokumentum megváltozott, menti?");

// Gives each test a window of its own over a freshly prepared ProgramState in a temporary folder.
// Member order matters: form is declared last and so destroyed first, while the state, clock,
// scripted dialogs and folder set up for it still exist. Keep it last when adding members.
class MainForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on with a null
        // form.
        ASSERT_TRUE(m_dir.isValid());
        // The state has to be prepared before the window is built from it on the next line; the
        // folder, fake clock, dialog script and beep counter all come in through this call.
        test::prepareTestState(state, clock, dialogs, beeps, m_dir.path());
        form = std::make_unique<TMainForm>(state);
        // Takes the place of running a dialog modally, which would wait for a user. The object
        // name is noted for later checks and the answer is Accepted; tests that need a field
        // filled in or a refusal install their own function here.
        form->execDialog = [this](QDialog &dialog) {
            shownDialogs << dialog.objectName();
            return int(QDialog::Accepted);
        };
        // A fixed answer, so that results do not depend on the keyboard layout of the machine
        // running the tests.
        form->keyboardLanguageProbe = [] {
            return QStringLiteral("Hungarian");
        };
        scriptCancelledLogin(*form);
    }

    // Plain concatenation with no separator added, so dataFolder has to end in a slash already.
    QString file(const char *name) const { return state.folders.dataFolder + QLatin1String(name); }

    // Key by key, as a keyboard sends them (QTest::keyClicks knows only ASCII).
    void type(const QString &text) { test::typeKeys(form->editor(), text); }

    // The assertion leaves just this helper, not the calling test, which goes on with the failure
    // recorded. The bytes are flushed when f goes out of scope, so the file is complete on return.
    void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // An unreadable file and an empty one both come back as an empty array. Tests that compare two
    // readings should therefore also check the content or the existence of the file somewhere.
    QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    FakeClock clock;
    ScriptedDialogs dialogs;
    ProgramState state;
    // Counts the error signals through the reference given to prepareTestState: a refused file is
    // expected to add one, saving a report two.
    int beeps = 0;
    // Object names of the dialogs run through execDialog, in order; message boxes and file
    // choosers are recorded separately, in dialogs.
    QStringList shownDialogs;
    std::unique_ptr<TMainForm> form;
};

TEST_F(MainForm, HasEveryMenuItemWithItsShortcut)
{
    struct Case
    {
        Act act;
        const char16_t *caption;
        QKeySequence shortcut;
        bool enabled;
    };

    // Describes a window in which nothing has been opened or chosen yet, hence the disabled
    // viewing, correction and student commands. Captions keep their ampersands because text()
    // returns the mnemonic marks too, and {} as a shortcut demands that there be none.
    const Case cases[] = {
        {Act::New, u"&Új", QKeySequence(Qt::CTRL | Qt::Key_N), true},
        {Act::Open, u"Meg&nyit...", QKeySequence(Qt::CTRL | Qt::Key_O), true},
        {Act::Save, u"&Ment", QKeySequence(Qt::CTRL | Qt::Key_S), true},
        {Act::SaveAs, u"Ment máskén&t...", {}, true},
        {Act::Print, u"&Nyomtatás", QKeySequence(Qt::CTRL | Qt::Key_P), true},
        {Act::Count, u"Leütésszám", QKeySequence(Qt::CTRL | Qt::Key_L), true},
        {Act::Quit, u"&Kilépés", QKeySequence(Qt::ALT | Qt::Key_F4), true},
        {Act::Sounds, u"&Hangok", {}, true},
        {Act::SoundTest, u"Hang&teszt", {}, true},
        {Act::Margins, u"Oldalbeállítások", {}, true},
        {Act::CorrectionKeys, u"&Javítóbillentyűk engedélyezése", {}, true},
        {Act::ShowEtalon, u"Etalon megjelenítése", {}, true},
        {Act::ShowAll, u"Mindent mutat", {}, true},
        {Act::Follows, u"Szövegablak mozog", {}, true},
        {Act::WorkChoose, u"&Kijelöl", QKeySequence(Qt::CTRL | Qt::Key_K), true},
        {Act::WorkView, u"&Megnéz", {}, false},
        {Act::Correct, u"&Javítás", QKeySequence(Qt::CTRL | Qt::Key_J), false},
        {Act::EtalonChoose, u"&Kijelöl", QKeySequence(Qt::CTRL | Qt::Key_E), true},
        {Act::EtalonView, u"&Megnéz", {}, false},
        {Act::Download, u"&Letöltés az internetről", {}, true},
        {Act::PracticeText, u"Gyakorló szöveg a hibáimból", {}, true},
        {Act::Today, u"Mai munka", QKeySequence(Qt::CTRL | Qt::Key_M), false},
        {Act::Earlier, u"&Korábbi..", QKeySequence(Qt::CTRL | Qt::Key_B), true},
        {Act::Series, u"Feladatsorok..", QKeySequence(Qt::CTRL | Qt::Key_F), true},
        {Act::Progress, u"Fejlődés...", {}, true},
        {Act::Stopwatch, u"&Stopper", {}, true},
        {Act::EditInOffice, u"Szerkesztés &LibreOffice Writerben", {}, false},
        {Act::KeystrokeSupplement, u"Kiegészítés &leütésszámmal", {}, false},
        {Act::SyllableSupplement, u"Kiegészítés &szótagszámmal", {}, false},
        {Act::Statistics, u"Statisztika", {}, false},
        {Act::Results, u"&Eredményjegyzék", {}, false},
        {Act::Classes, u"&Osztályok, névsorok", {}, false},
        {Act::ChooseStudent, u"&Tanuló kiválasztása", QKeySequence(Qt::CTRL | Qt::Key_T), false},
        {Act::Decode, u"&Dekódolás", QKeySequence(Qt::CTRL | Qt::Key_D), false},
        {Act::Spelling, u"Helyesírás ellenőrzése", QKeySequence(Qt::CTRL | Qt::Key_H), true},
        {Act::Keyboard, u"&Billentyűzet", {}, true},
        {Act::Posture, u"Helyes testtartás", {}, true},
        {Act::Guide, u"&Ismertető", {}, true},
        {Act::About, u"&Névjegy", {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(actName(c.act));
        QAction *a = form->action(c.act);
        // Fatal, since the lines below dereference the pointer.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf16(c.caption));
        EXPECT_EQ(a->shortcut(), c.shortcut);
        EXPECT_EQ(a->isEnabled(), c.enabled);
    }
    // shortcut() gives just the first key sequence of an action. Quit has Alt+F4 there, so its
    // second one, Alt+X, has to be looked for in the full list.
    EXPECT_TRUE(form->action(Act::Quit)->shortcuts().contains(QKeySequence(Qt::ALT | Qt::Key_X)));
    // This action exists but is hidden, which is why it is checked here and has no row above.
    EXPECT_FALSE(form->action(Act::SaveAsText)->isVisible());
    QStringList menus;
    // The actions of the menu bar are the top-level menus from left to right, so the comparison
    // fixes their order as well as their names. The spaces before &Súgó belong to the caption.
    for (QAction *menu : form->menuBar()->actions()) {
        menus << menu->text();
    }
    EXPECT_EQ(menus,
              QStringList({QStringLiteral(u"&Fájl"),
                           QStringLiteral(u"&Beállítások"),
                           QStringLiteral("&Dolgozat"),
                           QStringLiteral("&Etalon"),
                           QStringLiteral(u"Előzménye&k"),
                           QStringLiteral(u"Es&zközök"),
                           QStringLiteral(u"     &Súgó")}));
}

TEST_F(MainForm, EveryActionIsBuiltOnceUnderItsTableName)
{
    // Walks the program's own table, so a newly added row is tested without touching this code.
    for (const ActionRow &row : kActionTable) {
        SCOPED_TRACE(row.objectName);
        QAction *a = form->action(row.act);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->objectName(), QLatin1String(row.objectName));
        // The search goes through the whole window; a second action built under the same name
        // would make this 2 and leave lookups by name ambiguous.
        EXPECT_EQ(form->findChildren<QAction *>(QLatin1String(row.objectName)).size(), 1);
    }
    // The toolbar in its order, the font name and size boxes between the correction keys and
    // the bold button.
    QToolBar *bar = form->findChild<QToolBar *>(QStringLiteral("ToolBar"));
    ASSERT_NE(bar, nullptr);
    QStringList shown;
    // Rebuilds the toolbar as one line of names. Separators are sorted out first: an unnamed one
    // would otherwise fall into the next branch and be listed by its widget. A box placed in the
    // bar is wrapped in an unnamed action, so its name is taken from the widget.
    for (QAction *a : bar->actions()) {
        if (a->isSeparator()) {
            shown << QStringLiteral("|");
        } else if (a->objectName().isEmpty()) {
            shown << bar->widgetForAction(a)->objectName(); // a box standing in the toolbar
        } else {
            shown << a->objectName();
        }
    }
    // One comparison covers names, order and grouping. Moving a button past a separator is enough
    // to fail it.
    EXPECT_EQ(shown.join(QLatin1Char(' ')).toStdString(),
              std::string("btnNew btnOpen btnSave btnPrint btnSound btnCount btnCorrect "
                          "btnCorrectionKeys | FontName FontSize | btnBold btnItalic "
                          "btnUnderline | btnAlignLeft btnAlignCentre btnAlignRight "
                          "btnBullets | btnStopwatch btnChooseStudent StopwatchLabel"));
}

TEST_F(MainForm, ToolBarHintsSplitIntoTooltipAndStatusText)
{
    QAction *keys = form->action(Act::BtnCorrectionKeys);
    EXPECT_EQ(keys->toolTip(), QStringLiteral(u"Javítóbillentyűk letiltva"));
    EXPECT_EQ(keys->statusTip(), QStringLiteral(u"Javítóbillentyűk ki- és bekapcsolása"));
    EXPECT_EQ(form->action(Act::BtnNew)->toolTip(), QStringLiteral(u"Új"));
    // One call has to move three things together: the tooltip, the flag in the state and the check
    // mark of the menu item. The tooltip tells the present state, while the status text describes
    // what the button does.
    form->toggleCorrectionKeys();
    EXPECT_EQ(keys->toolTip(), QStringLiteral(u"Javítóbillentyűk aktívak"));
    EXPECT_TRUE(state.typing.correctionKeys);
    EXPECT_TRUE(form->action(Act::CorrectionKeys)->isChecked());
}

TEST_F(MainForm, CaptionRule)
{
    // The folder is dropped and the program title follows a dash: /x/work.rtf becomes "work.rtf -
    // Kopirex".
    form->setFileName(QStringLiteral("/x/work.rtf"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("work.rtf - Kopirex"));
    state.session.programTitle = QStringLiteral(u"Kiss Anna   9. a");
    // The same name is set again after the title changed, because the caption is checked as the
    // result of setFileName and not of the assignment to the session.
    form->setFileName(QStringLiteral("/x/work.rtf"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral(u"work.rtf - Kiss Anna   9. a"));
    state.session.teacherMode = true;
    state.session.programTitle = kTeacherProgramTitle;
    form->setFileName(QStringLiteral("/x/b.rtf"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("b.rtf - Kopirex"));
    // The scratch file never shows.
    form->setFileName(state.files.scratchRtf);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("b.rtf - Kopirex"));
    // The scratch file does become the current file; just the caption stays at the last name
    // shown. Code that needs the real path must read currentFileName, not the window title.
    EXPECT_EQ(state.files.currentFileName, state.files.scratchRtf);
    state.session.teacherMode = false;
    // With a downloaded text in use both halves of the caption change source: internetTextName
    // replaces the file name c.rtf, and studentName replaces programTitle.
    state.internet.internetTextInUse = true;
    state.internet.internetTextName = QStringLiteral("Szoveg12");
    state.session.studentName = QStringLiteral("Kiss Anna");
    form->setFileName(QStringLiteral("/x/c.rtf"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Szoveg12 - Kiss Anna"));
}

TEST_F(MainForm, StatusPanelsFollowTypingAndTheCaret)
{
    EXPECT_EQ(form->panelText(2), QString());
    EXPECT_TRUE(form->action(Act::BtnCorrectionKeys)->isEnabled());
    // Nine letters put the caret in column 10, as columns count from 1. The keystroke count is
    // also 10, but for another reason: the capital Á costs two strokes, 8 + 2. The syllables are
    // the four vowels Á, í, ű and ő.
    type(QStringLiteral(u"Árvíztűrő"));
    EXPECT_EQ(form->panelText(1), QStringLiteral("Sor:  1 Oszlop: 10"));
    EXPECT_EQ(form->panelText(2), QStringLiteral(u"Módosítva "));
    EXPECT_EQ(form->panelText(4), QStringLiteral(u"Leütésszám:  10   Szótagszám:   4"));
    // Once typing has begun the correction keys cannot be switched.
    EXPECT_FALSE(form->action(Act::BtnCorrectionKeys)->isEnabled());
    EXPECT_FALSE(form->action(Act::CorrectionKeys)->isEnabled());
    // The counts fall back to 0 on the new, empty row although the text above is still there.
    QTest::keyClick(&form->editor(), Qt::Key_Return);
    EXPECT_EQ(form->panelText(1), QStringLiteral("Sor:  2 Oszlop:  1"));
    EXPECT_EQ(form->panelText(4), QStringLiteral(u"Leütésszám:   0   Szótagszám:   0"));

    // Saving clears the modified state and gives the switch back.
    dialogs.fileNames.push_back(file("a.rtf"));
    ASSERT_TRUE(form->save());
    EXPECT_EQ(form->panelText(2), QString());
    EXPECT_TRUE(form->action(Act::BtnCorrectionKeys)->isEnabled());
}

// Checks that with a report shown the panel takes its figures from the correction run handed over
// and not from counting the text in the editor.
TEST_F(MainForm, ReportPanelUsesTheRunResults)
{
    auto tables = std::make_unique<CorrectionTables>();
    // Ten keystrokes in each row make the expected sum easy to follow: it is ten times the number
    // of rows counted.
    for (int row = 1; row <= 5; ++row) {
        tables->lineKeystrokes[static_cast<std::size_t>(row)] = 10;
        tables->rowKind[static_cast<std::size_t>(row)] = RowKind::Compared;
    }
    ReportRunResults run;
    // A borrowed pointer: the unique_ptr above remains the owner, so the tables must stay alive as
    // long as the status bar is refreshed from this run.
    run.tables = tables.get();
    run.workBodyStart = 2;
    run.etalonBodyStart = 1;
    run.rowsBeforeMinutes = 20;
    run.totalRows = 20;
    form->setReportRun(run);
    form->editor().setText(QStringLiteral(" title\r\n 1 abc\r\n 2 def\r\n 3 ghi"));
    form->setShown(Shown::Report);
    form->editor().setCaret(form->editor().textLength());
    form->refreshStatusBar();
    // The caret stands in row 4 and the body of the work begins in row 2, so rows 2 to 4 count: 3
    // x 10 = 30 keystrokes.
    EXPECT_EQ(form->panelText(4), QStringLiteral(u"Leütésszám:   30  Hibaszám:  0"));
    // The last row, " 3 ghi", has six characters, which would put a caret at its end in column 7.
    // In a report the column shown is two less, 5.
    EXPECT_EQ(form->panelText(1), QStringLiteral("Sor:  4 Oszlop:  5"));
    // Row 1 is the title, above the start of the body, so there is nothing to count and the panel
    // must be empty rather than show zeros.
    form->editor().setCaret(0);
    form->refreshStatusBar();
    EXPECT_EQ(form->panelText(4), QString());
}

TEST_F(MainForm, SaveChangesQuestion)
{
    struct Case
    {
        const char *name;
        Answer answer;
        // When false, no file name is queued, and the last row relies on this acting as a
        // cancelled save dialog.
        bool saveDialogAnswered;
        // Whether the new document is really begun, seen from the editor being emptied.
        bool proceeds;
        bool saved;
    };

    const Case cases[] = {
        {"Cancel keeps the text", Answer::Cancel, false, false, false},
        {"No drops the changes", Answer::No, false, true, false},
        {"Yes saves first", Answer::Yes, true, true, true},
        {"Yes but the save dialog cancelled keeps the text", Answer::Yes, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form->newDocument();
        // Removes what an earlier row saved, so that the existence check below speaks of this row
        // alone.
        QFile::remove(file("q.rtf"));
        dialogs.shown.clear();
        type(QStringLiteral("abc"));
        dialogs.answers = {c.answer};
        if (c.saveDialogAnswered) {
            dialogs.fileNames = {file("q.rtf")};
        }
        // The call under test; the one at the top of the loop merely gives an empty start.
        form->newDocument();
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, QStringLiteral(u"\r\n\"Névtelen") + kChanged);
        EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(form->editor().text().isEmpty(), c.proceeds);
        EXPECT_EQ(QFile::exists(file("q.rtf")), c.saved);
        // After a cancelled question the text is still there and still modified. Without this the
        // newDocument at the top of the next round would ask too, before an answer had been
        // scripted for it.
        form->editor().setModified(false);
    }
}

TEST_F(MainForm, NoQuestionWhenNothingCounts)
{
    type(QStringLiteral("abc"));
    // First exemption: a teacher is not asked, even though the text was typed and never saved. The
    // text must still be dropped.
    state.session.teacherMode = true;
    form->newDocument();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(form->editor().text(), QString());
    state.session.teacherMode = false;
    type(QStringLiteral("abc"));
    // Second exemption, back in student mode: a document whose current name is the scratch file is
    // replaced without a question.
    form->setFileName(state.files.scratchRtf);
    form->newDocument();
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MainForm, NewDocumentResetsEditorAndPanels)
{
    type(QStringLiteral("abc"));
    form->setShown(Shown::Work);
    form->setPanelText(4, QStringLiteral("x"));
    form->editor().setReadOnly(true);
    // Viewing is a further reason not to ask, so the typed text above may vanish silently.
    // newDocument must also end the viewing and lift the write protection, or the new document
    // could not be typed in.
    state.window.viewing = true;
    form->newDocument();
    EXPECT_TRUE(dialogs.shown.empty()); // viewing: nothing to ask
    EXPECT_EQ(form->editor().text(), QString());
    EXPECT_FALSE(form->editor().isReadOnly());
    EXPECT_FALSE(state.window.viewing);
    EXPECT_EQ(form->panelText(3), QString());
    EXPECT_EQ(form->windowTitle(), QStringLiteral(u"Névtelen - Kopirex"));
    EXPECT_EQ(form->editor().rightIndent(), state.page.currentIndent);
    EXPECT_EQ(form->editor().currentCharFormat().fontPointSize(), 12);
    // Copying without Enter keys takes the line width from copyingIndent instead of currentIndent,
    // here 300, and the text size follows editorFontHeight, here 15 instead of the 12 seen above.
    state.typing.copyingMode = true;
    state.typing.copyWithEnters = false;
    state.page.copyingIndent = 300;
    state.preferences.editorFontHeight = 15;
    form->newDocument();
    EXPECT_EQ(form->editor().rightIndent(), 300);
    EXPECT_EQ(form->editor().currentCharFormat().fontPointSize(), 15);
}

TEST_F(MainForm, SaveWritesAMarkedFileAndSaveAsAsksBeforeOverwriting)
{
    type(QStringLiteral(u"első"));
    // The name is given without an extension on purpose: the file must come out as w.rtf, and that
    // is the name the caption shows.
    dialogs.fileNames = {file("w")};
    ASSERT_TRUE(form->save());
    const QByteArray saved = readFile(file("w.rtf"));
    // The header reads \rtf9 where ordinary RTF has \rtf1. Opening a document depends on this
    // difference, so a save that lost it would produce files the program then refuses.
    EXPECT_TRUE(saved.startsWith("{\\rtf9"));
    EXPECT_TRUE(HasWorkFileMark(file("w.rtf")));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("w.rtf - Kopirex"));
    EXPECT_EQ(dialogs.fileCaptions, QStringList({QStringLiteral(u"Mentés másként")}));

    // Named now: Save writes without asking.
    type(QStringLiteral("x"));
    ASSERT_TRUE(form->save());
    // Still the one caption from the first save, which proves that no second dialog was opened.
    EXPECT_EQ(dialogs.fileCaptions.size(), 1);
    EXPECT_NE(readFile(file("w.rtf")), saved);

    // Save as over an existing file: only Yes overwrites.
    const QByteArray before = readFile(file("w.rtf"));
    type(QStringLiteral("y"));
    dialogs.fileNames = {file("w.rtf")};
    dialogs.answers = {Answer::No};
    EXPECT_FALSE(form->saveAs());
    EXPECT_EQ(dialogs.shown.back().text,
              QStringLiteral("\"") + QDir::toNativeSeparators(file("w.rtf"))
                  + QStringLiteral(u"\"\r\n\r\n nevű állomány már létezik. Felülírható?"));
    // After No the old bytes must be intact, so the question has to come before the file is opened
    // for writing.
    EXPECT_EQ(readFile(file("w.rtf")), before);
    dialogs.fileNames = {file("w.rtf")};
    dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(form->saveAs());
    EXPECT_NE(readFile(file("w.rtf")), before);
    EXPECT_FALSE(form->editor().isModified());
}

TEST_F(MainForm, ReportIsAlwaysSavedThroughTheDialog)
{
    // Gives the document a name first. An ordinary text with a name is saved without asking, so
    // the dialog seen below can be due just to the report being shown.
    form->setFileName(file("old.rtf"));
    form->editor().setText(QStringLiteral("report"));
    form->setShown(Shown::Report);
    form->setCorrectionSaveName(file("Kiss_0302.RTF"));
    dialogs.fileNames = {file("Kiss_0302.RTF")};
    ASSERT_TRUE(form->save());
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(dialogs.fileCaptions.size(), 1);
    EXPECT_TRUE(HasWorkFileMark(file("Kiss_0302.RTF")));
}

TEST_F(MainForm, OpenAcceptsOnlyOurOwnFiles)
{
    // Valid RTF, but with the usual \rtf1 header, so it must be refused: message, one beep, and an
    // editor left as it was.
    writeFile(file("foreign.rtf"), "{\\rtf1\\ansi foreign text}");
    dialogs.fileNames = {file("foreign.rtf")};
    form->openDocument();
    EXPECT_EQ(form->editor().text(), QString());
    EXPECT_EQ(beeps, 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral(u"\r\nNem a Kopirexban készült!"));
    EXPECT_EQ(dialogs.shown[0].kind, MessageKind::Information);
    EXPECT_EQ(dialogs.fileCaptions, QStringList({QStringLiteral("Megnyitás")}));

    writeFile(file("ours.rtf"), "{\\rtf9\\ansi our text}");
    dialogs.fileNames = {file("ours.rtf")};
    form->openDocument();
    EXPECT_EQ(form->editor().text(), QStringLiteral("our text"));
    EXPECT_FALSE(form->editor().isModified());
    // The caret goes to the end of the loaded text, and "our text" has eight characters.
    EXPECT_EQ(form->editor().caretPosition(), 8);
    // The loaded text is taken over as already accepted, so work can continue from it.
    EXPECT_EQ(state.typing.acceptedText, QStringLiteral("our text"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ours.rtf - Kopirex"));

    // A file that went away: the retry question, and No gives up.
    dialogs.shown.clear();
    dialogs.fileNames = {file("gone.rtf")};
    dialogs.answers = {Answer::No};
    form->openDocument();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(
        dialogs.shown[0].text.endsWith(QStringLiteral(u"\r\nnem elérhető. Újabb próbálkozás?")));
}

TEST_F(MainForm, DroppedFilesOpenOnlyTheFirst)
{
    writeFile(file("one.txt"), "egy");
    writeFile(file("two.txt"), "kett\xf5");
    writeFile(file("three.txt"), "h\xe1rom");
    // Three files are offered and the first wins, in the text as well as in the caption; the
    // others are not appended or opened in turn.
    form->openDroppedFiles({file("one.txt"), file("two.txt"), file("three.txt")});
    EXPECT_EQ(form->editor().text(), QStringLiteral("egy"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("one.txt - Kopirex"));
    type(QStringLiteral("!")); // with the correction keys off it lands at the end
    dialogs.answers = {Answer::Cancel};
    // A drop replaces the document like any other opening, so unsaved typing brings up the
    // question and Cancel keeps "egy!".
    form->openDroppedFiles({file("two.txt")});
    EXPECT_EQ(form->editor().text(), QStringLiteral("egy!"));
}

// Stands for LibreOffice: writes a fixed RTF as the conversion of any document.
class FixedConverter : public DocumentConverter
{
public:
    // Each source path in the order of the calls, so a test can tell which documents came through
    // the converter and how many.
    QStringList sources;

    // Succeeds if the target could be opened and something was written. The result has the
    // ordinary \rtf1 header, so a converted text must be let in without the mark that opening a
    // document asks for. In RTF \'f6 is the byte F6, the letter ö.
    bool convert(const QString &source, const QString &targetRtf) override
    {
        sources << source;
        QFile out(targetRtf);
        return out.open(QIODevice::WriteOnly) && out.write("{\\rtf1\\ansi Word sz\\'f6veg}") > 0;
    }
};

TEST_F(MainForm, AWordDocumentDroppedOrNamedAtStartIsConvertedNotReadAsText)
{
    // A .docx is a zip container; read as text it would fill the editor with its bytes.
    writeFile(file("level.docx"), QByteArray("PK\x03\x04", 4) + QByteArray(64, '\x01'));
    writeFile(file("level.odt"), QByteArray("PK\x03\x04", 4) + QByteArray(64, '\x02'));
    const QByteArray docx = readFile(file("level.docx"));
    // Shared, because the test goes on reading sources while the state holds the converter for the
    // window.
    auto converter = std::make_shared<FixedConverter>();
    state.office.converter = converter;
    form->openDroppedFiles({file("level.docx")});
    EXPECT_EQ(form->editor().text(), QStringLiteral(u"Word szöveg"));
    ASSERT_EQ(converter->sources, QStringList {file("level.docx")});
    // The window is unnamed: Ctrl+S never writes RTF over the Word document.
    EXPECT_EQ(form->windowTitle(), names::kUnnamed + QStringLiteral(" - Kopirex"));
    // The original must be byte for byte the same after the conversion.
    EXPECT_EQ(readFile(file("level.docx")), docx);

    // Named at start, the same road.
    form = std::make_unique<TMainForm>(state);
    // The hooks put on the first window in SetUp went away with it, so the login script has to be
    // installed again. The converter lives in the state and carries over.
    scriptCancelledLogin(*form);
    form->setStartupFile(file("level.odt"));
    form->show();
    // The startup file is expected in the editor after the window has been shown and the event
    // loop has had a turn.
    QApplication::processEvents();
    EXPECT_EQ(form->editor().text(), QStringLiteral(u"Word szöveg"));
    EXPECT_EQ(converter->sources.size(), 2);
    form->hide();

    // Without LibreOffice it says so and the editor keeps what it held.
    state.office.converter.reset();
    // Both ways of converting are taken away, the converter and Word, so that just the message
    // remains.
    state.office.wordAvailable = false;
    dialogs.shown.clear();
    form->openDroppedFiles({file("level.docx")});
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("LibreOffice")));
    EXPECT_EQ(form->editor().text(), QStringLiteral(u"Word szöveg"));
}

TEST_F(MainForm, PasteRefusedInStudentMode)
{
    QApplication::clipboard()->setText(QStringLiteral("copied"));
    type(QStringLiteral("ab"));
    QTest::keyClick(&form->editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->editor().text(), QStringLiteral("ab"));
    state.session.teacherMode = true;
    // The flag is set first and applyMode called after it, so that the window takes up the new
    // mode; from then on the same key press pastes.
    form->applyMode();
    QTest::keyClick(&form->editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->editor().text(), QStringLiteral("abcopied"));
}

TEST_F(MainForm, SystemTimeChangeIsReportedOnce)
{
    // Sends the watcher's signal by hand, so the reaction of the window can be tested without the
    // right to set the system clock.
    Q_EMIT form->systemTimeWatch().changed();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral(u"\r\nA rendszeridő változott"));
    EXPECT_EQ(dialogs.shown[0].kind, MessageKind::Warning);
    EXPECT_TRUE(state.window.clockChanged);
}

// The real system clock: setting it (to the time it already shows) is reported; a busy
// event loop, which delays every timer, is not.
TEST_F(MainForm, OnlyARealClockSetIsReported)
{
    if (!form->systemTimeWatch().watching()) {
        GTEST_SKIP() << "the system does not report clock changes";
    }
    // Keeps the event loop turning for the given time instead of handling events once, because a
    // report may arrive some time after its cause.
    auto processFor = [](int ms) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    };
    // Busy: nothing runs for two and a half seconds, then everything late at once.
    QElapsedTimer busy;
    busy.start();
    // Spins without handling events, so timers fall due and wait. A watcher that judged by late
    // timers would take this for a clock change.
    while (busy.elapsed() < 2500) { }
    processFor(300);
    EXPECT_TRUE(dialogs.shown.empty());

    timespec now {};
    ASSERT_EQ(::clock_gettime(CLOCK_REALTIME, &now), 0);
    // Sets the clock to the time just read, so the machine's time hardly moves; it is the act of
    // setting that must be noticed. Ordinary users may not do this, and then the test is skipped.
    if (::clock_settime(CLOCK_REALTIME, &now) != 0) {
        GTEST_SKIP() << "setting the clock is not allowed here";
    }
    processFor(500);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral(u"\r\nA rendszeridő változott"));
}

TEST_F(MainForm, FormattingCommandsChangeTheSelectionUnlessViewing)
{
    form->editor().setText(QStringLiteral("abc def"));
    form->editor().setSelection(0, 3);
    form->action(Act::BtnBold)->trigger();
    // With the caret inside "abc" both the format and the button must report bold. The button
    // follows the caret, as the move to position 6 in "def" shows by releasing it.
    form->editor().setCaret(1);
    EXPECT_GE(form->editor().currentCharFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(form->action(Act::BtnBold)->isChecked());
    form->editor().setCaret(6);
    EXPECT_FALSE(form->action(Act::BtnBold)->isChecked());
    // While viewing, the same kind of command must leave the text alone, so "def" may not become
    // italic.
    state.window.viewing = true;
    form->editor().setSelection(4, 3);
    form->action(Act::BtnItalic)->trigger();
    form->editor().setCaret(6);
    EXPECT_FALSE(form->editor().currentCharFormat().fontItalic());
    state.window.viewing = false;
    form->editor().setSelection(4, 3);
    form->action(Act::BtnAlignRight)->trigger();
    // Alignment is a set of flags, so the one of interest is masked out rather than compared as a
    // whole.
    EXPECT_TRUE(form->editor().alignment() & Qt::AlignRight);
}

TEST_F(MainForm, KeystrokeCountCommand)
{
    // The lines before the blank one are the header and do not count; the body "Árvíztűrő" gives
    // 10, its capital costing two strokes. The selected "Kiss" gives 5 in the same way, and is
    // counted although it lies in the header.
    form->editor().setText(QStringLiteral(u"Kiss Anna\r\n9. a\r\n\r\nÁrvíztűrő"));
    // Cleared beforehand, so the later check shows that colouring the header does not mark the
    // document as changed.
    form->editor().setModified(false);
    form->editor().setSelection(0, 4);
    form->keystrokeCountCommand();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              QStringLiteral(u"A szöveg leütésszáma: 10\r\n\r\nA kilelölt szöveg leütésszáma: 5"));
    EXPECT_EQ(form->panelText(4), QStringLiteral(u"Leütésszám:  10   Kijelölve:   5"));
    EXPECT_EQ(form->panelText(3), QString());
    EXPECT_FALSE(form->editor().isModified());
    // The header turns blue and italic; typing goes on in black.
    form->editor().setCaret(1);
    EXPECT_TRUE(form->editor().currentCharFormat().fontItalic());
    EXPECT_EQ(form->editor().currentCharFormat().foreground().color(), QColor(Qt::blue));
    form->editor().setCaret(form->editor().textLength());
    EXPECT_FALSE(form->editor().currentCharFormat().fontItalic());
}

// The menus' dialogs cost memory at every start; they are built when first opened, once.
TEST_F(MainForm, MenuDialogsAreBuiltAtTheirFirstUse)
{
    EXPECT_TRUE(form->findChildren<TAboutBox *>().isEmpty());
    EXPECT_TRUE(form->findChildren<TMargoForm *>().isEmpty());
    EXPECT_TRUE(form->findChildren<THangForm *>().isEmpty());
    EXPECT_TRUE(form->findChildren<THibaForm *>().isEmpty());
    EXPECT_TRUE(form->findChildren<TCForm *>().isEmpty());
    EXPECT_TRUE(form->findChildren<TFsorForm *>().isEmpty());
    EXPECT_TRUE(form->findChildren<TEredmForm *>().isEmpty());
    // The first call builds the dialog and the second must return the same object. Comparing
    // addresses shows this, and the counts below rule out a spare copy left in the window.
    EXPECT_EQ(&form->correctionRunner().errorDialog(), &form->correctionRunner().errorDialog());
    EXPECT_EQ(&form->stopwatch().countdownForm(), &form->stopwatch().countdownForm());
    EXPECT_EQ(&form->exerciseSeries().chooser(), &form->exerciseSeries().chooser());
    EXPECT_EQ(form->findChildren<THibaForm *>().size(), 1);
    EXPECT_EQ(form->findChildren<TCForm *>().size(), 1);
    EXPECT_EQ(form->findChildren<TFsorForm *>().size(), 1);
    EXPECT_EQ(&form->records().resultsList().resultsDialog(),
              &form->records().resultsList().resultsDialog());
    EXPECT_EQ(form->findChildren<TEredmForm *>().size(), 1);
    TAboutBox &box = form->aboutBox();
    EXPECT_EQ(&form->aboutBox(), &box);
    EXPECT_EQ(form->findChildren<TAboutBox *>().size(), 1);
    EXPECT_EQ(&form->marginForm(), &form->marginForm());
    EXPECT_EQ(form->findChildren<TMargoForm *>().size(), 1);
}

// The three hidden editors of the copying road are made at their first use, hidden, and lay
// their lines out in the geometry the second stage of start-up gave them, made before or after.
TEST_F(MainForm, HiddenEditorsAreMadeAtTheirFirstUseInTheStartGeometry)
{
    for (const char *name : {"EditorD", "EditorE", "EditorP"}) {
        EXPECT_EQ(form->findChild<RichEditor *>(QLatin1String(name)), nullptr) << name;
    }
    // Made before the second stage of start-up, unlike the other two below, so both orders are
    // covered.
    RichEditor &early = form->editorD();
    EXPECT_EQ(&form->editorD(), &early);
    EXPECT_EQ(early.objectName(), QStringLiteral("EditorD"));
    EXPECT_FALSE(early.isVisible());

    form->runDeferredStartup();
    const QRect start = form->editor().geometry();
    ASSERT_TRUE(start.isValid());
    // The window is narrowed after the geometry was noted. The hidden editors must keep the start
    // geometry, since a different width would break their lines in different places.
    form->resize(form->width() - 100, form->height());
    EXPECT_EQ(early.geometry(), start);
    for (RichEditor *late : {&form->editorE(), &form->editorP()}) {
        EXPECT_EQ(late->geometry(), start) << late->objectName().toStdString();
        EXPECT_FALSE(late->isVisible());
    }
    // The visible editor and the three hidden ones.
    EXPECT_EQ(form->findChildren<RichEditor *>().size(), 4);
}

TEST_F(MainForm, DeferredStartupShowsAboutBoxAndAccessStatus)
{
    state.office.printerName = QStringLiteral("PDF");
    form->runDeferredStartup();
    EXPECT_EQ(shownDialogs, QStringList({QStringLiteral("AboutBox")}));
    EXPECT_EQ(form->aboutBox().summary().size(), 4);
    EXPECT_EQ(form->aboutBox().summary()[1], QStringLiteral(u"Nyomtató: PDF"));
    EXPECT_EQ(form->panelText(4), QStringLiteral(u"Hozzáférési jogosultságok rendben"));
    // At this point the caption is the bare document name, without the program title that
    // newDocument adds.
    EXPECT_EQ(form->windowTitle(), QStringLiteral(u"Névtelen"));
    EXPECT_EQ(state.session.className, QStringLiteral("Noname"));
    EXPECT_GT(state.page.copyingIndent, 0);
    EXPECT_GT(state.page.centimetreStep, 0);
    EXPECT_EQ(form->editor().rightIndent(), state.page.currentIndent);
    EXPECT_EQ(form->editor().textLimit(), 320000);
    EXPECT_FALSE(form->editor().isModified());
    form->runDeferredStartup(); // once only
    EXPECT_EQ(shownDialogs.size(), 1);

    state.folders.folderFailure = true;
    // A second window is needed because the start-up stage runs once per window and the first has
    // used up its turn. It shares the state, where the folder failure has just been set.
    TMainForm second(state);
    second.execDialog = [](QDialog &) {
        return 1;
    };
    scriptCancelledLogin(second);
    second.runDeferredStartup();
    EXPECT_EQ(second.panelText(4),
              QStringLiteral(u"Hiba történt! Nincs hozzáférése a Kopirex mappákhoz!"));
}

TEST_F(MainForm, MarginsSetTheEditorsLineWidth)
{
    // Set by hand, since the start-up stage that normally works out the centimetre step is not run
    // here.
    state.page.pageIndent = 400;
    state.page.centimetreStep = 38;
    form->execDialog = [this](QDialog &dialog) {
        shownDialogs << dialog.objectName();
        // Fills in the field while the dialog is supposedly open, as a user would before pressing
        // OK.
        form->marginForm().field(MarginSide::Left)->setText(QStringLiteral("3.5"));
        return int(QDialog::Accepted);
    };
    form->action(Act::Margins)->trigger();
    EXPECT_EQ(state.page.pageMargins.left, 3.5);
    // One centimetre more margin: one centimetre step narrower.
    EXPECT_EQ(state.page.currentIndent, 438);
    EXPECT_EQ(form->editor().rightIndent(), 438);

    form->execDialog = [](QDialog &) {
        return int(QDialog::Rejected);
    };
    // The margins in the state are changed behind the dialog's back. As the dialog is then
    // refused, the width must not be worked out again and stays 438, that is 400 + 38.
    state.page.pageMargins = state.page.defaultPageMargins;
    form->action(Act::Margins)->trigger();
    EXPECT_EQ(state.page.currentIndent, 438);
}

TEST_F(MainForm, SoundButtonFollowsTheSoundMode)
{
    QAction *button = form->action(Act::BtnSound);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->isChecked());
    form->execDialog = [this](QDialog &dialog) {
        // The hook serves whatever dialog is run, so the mode is chosen just when it is the sound
        // dialog.
        if (&dialog == &form->soundModeForm()) {
            form->soundModeForm().setChosenMode(SoundMode::KeyClick);
        }
        return int(QDialog::Accepted);
    };
    form->action(Act::Sounds)->trigger();
    EXPECT_EQ(form->soundPlayer().mode(), SoundMode::KeyClick);
    EXPECT_TRUE(button->isChecked());
    button->trigger(); // up: silence
    EXPECT_EQ(form->soundPlayer().mode(), SoundMode::None);
}

TEST_F(MainForm, WindowSizeRules)
{
    form->resize(900, 700);
    form->show();
    // The start size is noted when the window is shown; the later rules are reckoned from it, not
    // from the current size.
    ASSERT_EQ(state.window.startSize, QSize(900, 700));
    EXPECT_LE(form->maximumWidth(), 1024);

    // A student who has not typed yet may make the window small.
    form->resize(400, 200);
    QApplication::processEvents();
    EXPECT_EQ(form->size(), QSize(400, 200));

    // Once typing has begun it becomes a strip of half the start width.
    state.typing.typedKeystrokes = 5;
    // Together with the keystrokes above, this makes typing count as begun.
    state.typing.acceptedTextValid = true;
    form->resize(420, 200);
    QApplication::processEvents();
    // The height asked for is not in question; the width 420 is overruled by 900 / 2 - 12 = 438.
    EXPECT_EQ(form->width(), 900 / 2 - 12);

    // The teacher gets the start width back, half as high.
    state.session.teacherMode = true;
    form->resize(300, 250);
    QApplication::processEvents();
    // The requested 300 x 250 gives way to the full start width and half the start height, 700 / 2
    // = 350.
    EXPECT_EQ(form->size(), QSize(900, 350));
    form->hide();
}

TEST_F(MainForm, OpensTheFileNamedAtStart)
{
    // The byte E9 is é in the single-byte Central European code page. It is not valid UTF-8 here,
    // so the text comes out right just if the file is read as single-byte text.
    writeFile(file("start.txt"), "kezd\xe9s");
    form->setStartupFile(file("start.txt"));
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(form->editor().text(), QStringLiteral(u"kezdés"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("start.txt - Kopirex"));
    form->hide();
}

TEST_F(MainForm, CloseAsksAndCanBeCancelled)
{
    type(QStringLiteral("abc"));
    dialogs.answers = {Answer::Cancel};
    EXPECT_FALSE(form->close());
    // A cancelled close must leave no trace: with the flag still false the program can go on and
    // be closed later.
    EXPECT_FALSE(state.window.closing);
    dialogs.answers = {Answer::No};
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(state.window.closing);
    // The buffers are released once the close is really going ahead, so nothing may use them after
    // it.
    EXPECT_EQ(state.buffers, nullptr);
}

TEST_F(MainForm, CloseWritesTheStudentState)
{
    state.folders.studentFolder =
        state.folders.dataFolder + QStringLiteral("DOLGOZAT/Noname/Nevtelen/");
    // The folder has to exist before the window closes, as the student file is written into it.
    QDir().mkpath(state.folders.studentFolder);
    state.preferences.showAll = false;
    EXPECT_TRUE(form->close());
    const QByteArray written = readFile(state.folders.studentFolder + QStringLiteral("TANULO.DAT"));
    const QList<QByteArray> lines = written.split('\n');
    // Fatal, because the lines below index up to the fourth element.
    ASSERT_GE(lines.size(), 4);
    // Splitting at \n leaves the \r of each line ending in place. The text is stored in single
    // bytes, F3 being ó.
    EXPECT_EQ(lines[2], QByteArray("PC hangsz\xf3r\xf3\r"));
    // The fourth line holds the display choice; "Rejt" is what showAll = false turns into.
    EXPECT_EQ(lines[3], QByteArray("Rejt\r"));
}

// The signal of errors, wired as the program wires it: through the window's sound player, so
// that it follows the sound mode (silent in mode 0) and the sound choice.
TEST(MainFormSound, ErrorSignalFollowsTheSoundSettings)
{
    // Each row pairs a mode with a stored sound choice. Mode None must win over the choice and
    // play nothing; in the other two the choice decides between "beep" and "embedded".
    const struct
    {
        const char *name;
        SoundMode mode;
        QString choice;
        QStringList played;
    } cases[] = {
        {"mode 0", SoundMode::None, QStringLiteral(u"PC hangszóró"), {}},
        {"key clicks, system beep",
         SoundMode::KeyClick,
         QStringLiteral(u"PC hangszóró"),
         {QStringLiteral("beep")}},
        {"beat, the program's click",
         SoundMode::Metronome,
         QStringLiteral(u"Alapértelmezett"),
         {QStringLiteral("embedded")}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        FakeClock clock;
        ScriptedDialogs dialogs;
        ProgramState state;
        // Wires the state without the fixture's beep counter, so that the signal travels through
        // the window's sound player and can be caught at the backend.
        connectProgramState(state, clock, dialogs);
        test::prepareWorkspace(state, dir.path());
        TMainForm form(state);
        test::FakeSoundBackend sounds;
        form.soundPlayer().setBackend(sounds);
        form.soundPlayer().setMode(c.mode);
        form.soundPlayer().setChoice(SoundChoice::fromStoredText(c.choice));

        // A refused file is one of the commands that signal.
        QFile foreign(state.folders.dataFolder + QStringLiteral("foreign.rtf"));
        ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
        foreign.write("{\\rtf1\\ansi foreign text}");
        // Closed by hand, since the object lives on to the end of the round and the bytes must be
        // on disk before the window reads the file.
        foreign.close();
        dialogs.fileNames = {foreign.fileName()};
        form.openDocument();
        // Makes sure the refusal took place; in the silent row an empty list would otherwise also
        // fit a command that never ran.
        ASSERT_TRUE(dialogs.shown.size() == 1u);
        EXPECT_EQ(sounds.played, c.played);
    }
}

} // namespace
} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/editor/RichEditor.h"
#include "app/records/TSelFileForm.h"
#include "app/selection/EtalonSelection.h"
#include "app/selection/WorkSelection.h"
#include "app/shell/TMainForm.h"
#include "assignments/DocumentLoading.h"
#include "assignments/WorkDocument.h"
#include "core/ContinuousEtalon.h"
#include "LoginScript.h"
#include "MainWindowTesting.h"
#include "platform/Dialogs.h"

namespace kx {
namespace {

// A header, an empty line and six body lines, the first marked with "*".
const QByteArray kEtalon = "Gepiras gyakorlat\r\n"
                           "\r\n"
                           "*Az alma piros, a korte sarga.\r\n"
                           "A szilva kek, a dio barna.\r\n"
                           "Az eper piros, a citrom sarga.\r\n"
                           "A szolo zold, a meggy bordo.\r\n"
                           "A barack narancs, a mak fekete.\r\n"
                           "A ribizli piros, a kokusz feher.";

// The texts are compared whole with what the dialogs recorded, so their line breaks and leading
// spaces count too.
const QString kKeepQuestion = QStringLiteral(u"A szerkesztőben lévő szöveg törölhető?");
const QString kWriteHere = QStringLiteral(u"Dolgozat megírása ebben a szerkesztőben?");
const QString kTimed = QStringLiteral(u"\r\nMásolás írása időre ?\r\n");
const QString kNoConverter = QStringLiteral(u"LibreOffice RTF \r\n\r\nA dokumentum megnyitásához "
                                            u"LibreOffice szükséges,\r\nde nincs telepítve.");

// Gives each test a main window over its own temporary folder, with a fake clock and scripted
// dialogs. A test queues file names and answers in dialogs, calls a menu action or a click
// handler, and then checks the texts shown, the program state and the window's editors.
class Selection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The state is prepared and its buffers allocated before the main window is built on it.
        test::prepareTestState(state, clock, dialogs, beeps, m_dir.path());
        state.buffers = WorkBuffers::allocate();
        form = test::quietMainWindow(state);
        // The editor wraps at its width while its right indent is 0.
        form->resize(1000, 700);
        form->show();
    }

    void TearDown() override { form->hide(); }

    // The name is appended without a separator, so dataFolder has to end with a slash.
    QString file(const char *name) const { return state.folders.dataFolder + QLatin1String(name); }

    // WriteOnly empties an existing file first, and the QFile closes it on return, so the handlers
    // read complete contents. A failed ASSERT here ends only this helper, not the test that called
    // it.
    void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The messages stay in the order they were shown and pile up over the whole test, so a test
    // that checks a second action clears dialogs.shown first.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const ShownMessage &m : dialogs.shown) {
            texts << m.text;
        }
        return texts;
    }

    // Lines are numbered from 1, and a number past the last line reads as an empty string.
    LineTable &display() { return state.buffers->etalonDisplay; }

    QTemporaryDir m_dir;
    FakeClock clock;
    ScriptedDialogs dialogs;
    ProgramState state;
    int beeps = 0;
    // Declared last so that it is destroyed first, while the state, the dialogs and the temporary
    // folder it was built on still exist.
    std::unique_ptr<TMainForm> form;
};

TEST_F(Selection, MenuItemsAreWired)
{
    EXPECT_TRUE(form->action(Act::EtalonChoose)->isEnabled());
    // Viewing needs a chosen etalon, so this action starts disabled while the choosing actions are
    // enabled.
    EXPECT_FALSE(form->action(Act::EtalonView)->isEnabled());
    EXPECT_TRUE(form->action(Act::WorkChoose)->isEnabled());
    EXPECT_TRUE(form->action(Act::PopWork)->isEnabled());

    // Cancelled dialogs: nothing changes, the work choice notes the cancel.
    form->action(Act::EtalonChoose)->trigger();
    EXPECT_EQ(dialogs.fileCaptions, QStringList({QStringLiteral(u"Etalon kijelölése")}));
    EXPECT_FALSE(state.window.etalonChosen);
    form->action(Act::PopWork)->trigger();
    EXPECT_TRUE(state.work.selectionCancelled);
    EXPECT_EQ(dialogs.fileCaptions.last(), QStringLiteral(u"Dolgozat kijelölése"));

    // Nothing to view yet.
    form->etalonSelection().EtlMegnezClick();
    form->workSelection().DolgMegnezClick();
    // The view handlers are called directly, because Qt ignores trigger() on a disabled action.
    // With nothing to show, each beeps once.
    EXPECT_EQ(beeps, 2);
}

// The folder is remembered apart from etalonPath, because that path can hold a title instead of a
// file name. The test first checks the fallback folder, then the remembered one, then the rule
// itself on single values.
TEST_F(Selection, EtalonPickerOpensWhereTheLastEtalonFileCameFrom)
{
    const QString etalonFolder = QDir(state.folders.dataFolder).filePath(QStringLiteral("ETALON"));
    ASSERT_TRUE(QDir().mkpath(etalonFolder));
    const QString own = file("sajat");
    ASSERT_TRUE(QDir().mkpath(own));
    writeFile(own + QStringLiteral("/gyak1.txt"), kEtalon);

    // The folder each picker opened in.
    struct FolderDialogs : ScriptedDialogs
    {
        QStringList folders;

        // Notes the folder and passes the call on, so the scripted file names still work as in the
        // base class.
        QString
        openFileName(const QString &caption, const QString &folder, const QString &filter) override
        {
            folders << folder;
            return ScriptedDialogs::openFileName(caption, folder, filter);
        }
    } pickers;

    // pickers is local to this test while the window lives on until the fixture is torn down, so
    // the pointer is set back to the fixture's dialogs further down.
    state.dialogs = &pickers;

    // After an internet text the etalon path is its title, no file of any folder.
    state.files.etalonPath = QStringLiteral(u"Internetes szöveg");
    // With no remembered folder and no usable path, the picker has to open in the ETALON folder
    // under the data folder.
    form->etalonSelection().lastEtalonFolder.clear();
    form->etalonSelection().EtlKijelolClick();
    ASSERT_FALSE(pickers.folders.isEmpty());
    EXPECT_EQ(pickers.folders.last(), etalonFolder);

    // This choice makes "sajat" the remembered folder. The path is then overwritten with a title
    // again, and the next picker still opens in "sajat".
    pickers.fileNames = {own + QStringLiteral("/gyak1.txt")};
    pickers.answers = {Answer::No, Answer::No};
    form->etalonSelection().EtlKijelolClick();
    state.files.etalonPath = QStringLiteral(u"Internetes szöveg");
    form->etalonSelection().EtlKijelolClick();
    EXPECT_EQ(pickers.folders.last(), QFileInfo(own).absoluteFilePath());
    state.dialogs = &dialogs;

    // Only an absolute path to an existing folder is kept. "." does exist, but being relative it
    // would depend on the working directory, so it gives the ETALON folder just like an empty or a
    // removed one.
    const struct
    {
        const char *name;
        QString last;
        QString expected;
    } cases[] = {
        {"none yet", QString(), etalonFolder},
        {"a relative name", QStringLiteral("."), etalonFolder},
        {"a folder since removed", file("eltavolitott"), etalonFolder},
        {"an existing folder", own, own},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(etalonDialogFolder(c.last, state.folders.dataFolder), c.expected);
    }
}

// Follows a plain text etalon from the picker to an editor ready for timed copying. The three Yes
// answers go to the three questions in the order checked below: write here, timed, and the
// stopwatch setting.
TEST_F(Selection, TextEtalonLeadsIntoATimedCopy)
{
    writeFile(file("gyak1.txt"), kEtalon);
    dialogs.fileNames = {file("gyak1.txt")};
    dialogs.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    form->etalonSelection().EtlKijelolClick();

    EXPECT_EQ(shownTexts(),
              QStringList({kWriteHere,
                           kTimed,
                           QStringLiteral("A stopper beállítása: 10 perc.\r\n\r\nMegfelel?")}));
    EXPECT_TRUE(state.window.etalonChosen);
    EXPECT_EQ(state.files.etalonPath, file("gyak1.txt"));
    EXPECT_TRUE(state.etalon.plainTextEtalon);
    EXPECT_TRUE(state.etalon.etalonUsesEnters);
    EXPECT_TRUE(state.typing.copyWithEnters);
    EXPECT_TRUE(state.etalon.shortLineEtalon);
    EXPECT_FALSE(state.etalon.seriesMode);
    // The header, the empty line and the six body lines all count.
    EXPECT_EQ(state.etalon.etalonLineCount, 8);
    // The "*" is not counted: "Az alma piros, a korte sarga." has 29 characters. The longest line
    // is the last one with 32.
    EXPECT_EQ(state.etalon.firstBodyLineLength, 29);
    EXPECT_EQ(state.etalon.longestEtalonLine, 32);
    EXPECT_EQ(display().line(1), "Gepiras gyakorlat");
    // The display lines drop the "*", while the view copy checked below keeps it.
    EXPECT_EQ(display().line(3), "Az alma piros, a korte sarga.");
    EXPECT_EQ(display().line(8), "A ribizli piros, a kokusz feher.");
    EXPECT_EQ(display().line(9), "");
    // The continuous text begins right after the "*", so the header is not part of what has to be
    // copied.
    const std::string body(kEtalon.constData() + kEtalon.indexOf('*') + 1);
    EXPECT_EQ(state.buffers->continuousEtalon, buildContinuousEtalon(body));
    EXPECT_TRUE(form->action(Act::EtalonView)->isEnabled());

    // The etalon view copy keeps the text with its "*"; the editor is a new, empty document
    // set up for copying, the stopwatch armed.
    EXPECT_EQ(form->editorE().text(), QString::fromLatin1(kEtalon));
    EXPECT_TRUE(state.stopwatch.timedCopyingArmed);
    EXPECT_TRUE(state.typing.copyingMode);
    EXPECT_EQ(form->editor().text(), QString());
    EXPECT_FALSE(form->editor().isReadOnly());
    EXPECT_FALSE(state.window.viewing);
    EXPECT_EQ(beeps, 0);

    // "&Megnéz" shows it again, read-only.
    form->action(Act::EtalonView)->trigger();
    EXPECT_EQ(form->editor().text(), QString::fromLatin1(kEtalon));
    EXPECT_TRUE(form->editor().isReadOnly());
    EXPECT_TRUE(state.window.viewing);
    EXPECT_EQ(form->panelText(3), QStringLiteral("Etalon"));
}

// The first No keeps the text already in the editor, Yes goes on to copying in it, and the last No
// declines the timing.
TEST_F(Selection, UntimedCopyKeepsTheTypedTextAndResetsTheStopwatch)
{
    writeFile(file("gyak1.txt"), kEtalon);
    form->editor().setText(QStringLiteral("Elso sor\r\nmasodik"));
    form->editor().setModified(true);
    form->editor().setCaret(form->editor().textLength());
    // Armed beforehand, so that finding it off afterwards shows the untimed choice really resets
    // it.
    state.stopwatch.timedCopyingArmed = true;
    dialogs.fileNames = {file("gyak1.txt")};
    dialogs.answers = {Answer::No, Answer::Yes, Answer::No};
    form->etalonSelection().EtlKijelolClick();

    EXPECT_EQ(shownTexts(), QStringList({kKeepQuestion, kWriteHere, kTimed}));
    EXPECT_EQ(state.typing.keptTextLine, 2);
    EXPECT_EQ(state.typing.keptTextLength, 17);
    EXPECT_FALSE(state.stopwatch.timedCopyingArmed);
    EXPECT_EQ(form->editor().text(), QStringLiteral("Elso sor\r\nmasodik"));
    EXPECT_EQ(form->editor().caretPosition(), 17);
}

// In teacher mode the choice ends in viewing: the etalon goes straight into the main editor,
// read-only and unmodified, where a student would get the copying questions and an empty editor.
TEST_F(Selection, TeacherModeAsksNoCopyingQuestion)
{
    state.session.teacherMode = true;
    writeFile(file("gyak1.txt"), kEtalon);
    dialogs.fileNames = {file("gyak1.txt")};
    form->etalonSelection().EtlKijelolClick();

    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(state.window.etalonChosen);
    EXPECT_EQ(form->editor().text(), QString::fromLatin1(kEtalon));
    EXPECT_TRUE(form->editor().isReadOnly());
    EXPECT_TRUE(state.window.viewing);
    EXPECT_FALSE(form->editor().isModified());
    EXPECT_EQ(form->panelText(3), QStringLiteral("Etalon"));
    // The title takes the file name without its folder.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("gyak1.txt - Kopirex"));
}

// A task of few short lines is repeated line by line as often as repeatCount says: three lines
// times 3 give 9. The line break at the end of the file adds no empty line between the copies.
TEST_F(Selection, ShortTaskIsRepeated)
{
    state.session.teacherMode = true;
    state.preferences.repeatCount = 3;
    writeFile(file("rovid.txt"), "*Az elso sor szovege\r\nA masodik sor szovege\r\nHarmadik\r\n");
    dialogs.fileNames = {file("rovid.txt")};
    form->etalonSelection().EtlKijelolClick();

    ASSERT_TRUE(state.etalon.etalonUsesEnters);
    EXPECT_EQ(state.etalon.etalonLineCount, 9);
    for (int copy = 0; copy < 3; ++copy) {
        SCOPED_TRACE(copy);
        EXPECT_EQ(display().line(copy * 3 + 1), "Az elso sor szovege");
        EXPECT_EQ(display().line(copy * 3 + 3), "Harmadik");
    }
    EXPECT_EQ(display().line(10), "");
}

// Without a "*" in the file the body is found after the header and the empty line, and the mark is
// put in front of it in the view copy only.
TEST_F(Selection, BodyStartIsMarkedWhenTheEtalonHasNone)
{
    state.session.teacherMode = true;
    // A count of 1 keeps the short text single, so the expected strings hold the body just once.
    state.preferences.repeatCount = 1;
    const QByteArray body = "Ez a szoveg torzse, eleg hosszu sor.\r\nMasodik sor.";
    writeFile(file("csillag.txt"), "Gyakorlat\r\n\r\n" + body);
    dialogs.fileNames = {file("csillag.txt")};
    form->etalonSelection().EtlKijelolClick();

    EXPECT_EQ(form->editorE().text(), QString::fromLatin1("Gyakorlat\r\n\r\n*" + body));
    // The length of the first body line without the inserted "*".
    EXPECT_EQ(state.etalon.firstBodyLineLength, 36);
    EXPECT_EQ(display().line(3), "Ez a szoveg torzse, eleg hosszu sor.");
    // Built from the body alone; neither the header nor the mark gets in.
    EXPECT_EQ(state.buffers->continuousEtalon, buildContinuousEtalon(body.toStdString()));
}

// A line of 70 characters is longer than the 64 that fit between margins of 2.5 and 2.0 cm, so
// both margins shrink by 1 cm before copying starts.
TEST_F(Selection, LongLinesGetNarrowMarginsBeforeCopying)
{
    const QByteArray line(70, 'a');
    writeFile(file("szeles.txt"),
              "*" + line + "\r\n" + line + "\r\n" + line + "\r\n" + line + "\r\n" + line + "\r\n"
                  + line);
    state.page.pageMargins.left = 2.5;
    state.page.pageMargins.right = 2.0;
    dialogs.fileNames = {file("szeles.txt")};
    // Yes accepts writing here, Ok closes the notice of the new margins, No declines the timing.
    dialogs.answers = {Answer::Yes, Answer::Ok, Answer::No};
    form->etalonSelection().EtlKijelolClick();

    EXPECT_EQ(
        shownTexts(),
        QStringList({kWriteHere,
                     QStringLiteral(u"\r\nÚj margó beállítások:\r\n\r\n     bal margó   : 1.5 "
                                    u"cm\r\n     jobb margó: 1.0 cm\r\n"),
                     kTimed}));
    EXPECT_EQ(state.page.pageMargins.left, 1.5);
    EXPECT_EQ(state.page.pageMargins.right, 1.0);
    // Each centimetre won takes one step off the right indent. A step is worth four characters, so
    // 64 + 2 * 4 = 72 now fit, enough for 70.
    EXPECT_EQ(state.page.currentIndent, state.page.pageIndent - 2 * state.page.centimetreStep);
    EXPECT_EQ(state.etalon.longestEtalonLine, 70);
    EXPECT_TRUE(state.etalon.shortLineEtalon); // at most 72
}

TEST_F(Selection, LinesLongerThanThePageAlsoGetNarrowMargins)
{
    // 78 characters: over 75, so the etalon is wrapped at the page's width before the
    // display lines are taken, and no display line is that long any more.
    QByteArray line;
    // Adding four characters at a time passes the target: the loop stops at 79, and the cut below
    // brings the line to exactly 78.
    while (line.size() < 78) {
        line += line.isEmpty() ? "szo" : " szo";
    }
    line = line.left(78);
    ASSERT_EQ(line.size(), 78);
    QByteArray text = "*" + line;
    for (int i = 0; i < 6; ++i) {
        text += "\r\n" + line;
    }
    writeFile(file("hosszu.txt"), text);
    state.page.pageMargins.left = 2.5;
    state.page.pageMargins.right = 2.0;
    dialogs.fileNames = {file("hosszu.txt")};
    dialogs.answers = {Answer::Yes, Answer::Ok, Answer::No};
    form->etalonSelection().EtlKijelolClick();

    // Only the margin notice matters here, so the list is searched for it instead of being
    // compared whole; on failure the shown texts are printed.
    EXPECT_TRUE(shownTexts().contains(
        QStringLiteral(u"\r\nÚj margó beállítások:\r\n\r\n     bal margó   : 1.5 "
                       u"cm\r\n     jobb margó: 1.0 cm\r\n")))
        << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(state.page.pageMargins.left, 1.5);
    EXPECT_EQ(state.page.pageMargins.right, 1.0);
}

// One long paragraph is copied without Enters, so its repetitions follow each other in a single
// text, unlike the line-by-line copies of a short task.
TEST_F(Selection, FreeFlowTaskIsRepeatedAsOneText)
{
    state.session.teacherMode = true;
    state.preferences.repeatCount = 3;
    const QByteArray body =
        "Az alma piros, a korte sarga, a szilva kek, a dio barna, az eper piros, "
        "a citrom sarga, a szolo zold.";
    writeFile(file("folyo.txt"), "*" + body + "\r\n");
    dialogs.fileNames = {file("folyo.txt")};
    form->etalonSelection().EtlKijelolClick();

    EXPECT_FALSE(state.etalon.etalonUsesEnters);
    EXPECT_FALSE(state.typing.copyWithEnters);
    // The copies are joined by one space, the line break at the end of the file is dropped, and
    // the "*" stands only before the first copy.
    const QByteArray repeated = body + " " + body + " " + body;
    EXPECT_EQ(form->editorE().text(), QString::fromLatin1("*" + repeated));
    EXPECT_EQ(state.buffers->continuousEtalon, buildContinuousEtalon(repeated.toStdString()));
}

// Stands in for the exercise series and only notes the paths it was started with, so a test can
// tell whether the selection handed a file over or kept it.
class FakeSeries : public ExerciseSeriesEntry
{
public:
    void start(const QString &path) override { started << path; }

    QStringList started;
};

TEST_F(Selection, ExerciseSeriesIsHandedOver)
{
    state.session.teacherMode = true;
    FakeSeries series;
    // From here on the selection passes a recognised series to the fake.
    form->etalonSelection().seriesEntry = &series;
    state.folders.privateWorkFolder = state.folders.dataFolder + QStringLiteral("sajat/");
    QDir().mkpath(state.folders.privateWorkFolder);
    // The title line names the text as a series; the accented letters are single bytes, as in an
    // 8-bit text file.
    const QByteArray text = "1. Feladatsor, az alaptart\xe1s bet\xfbi\r\n\r\n*asdf jkl\xe9\r\n"
                            "asdf jkl\xe9\r\nasdf jkl\xe9";
    writeFile(file("sor1.txt"), text);
    // An FSR file of the same base name in the private folder marks the series as already begun.
    writeFile(state.folders.privateWorkFolder + QStringLiteral("sor1.FSR"), "x");

    // A series already begun goes on without a question.
    dialogs.fileNames = {file("sor1.txt")};
    form->etalonSelection().EtlKijelolClick();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(series.started, QStringList({file("sor1.txt")}));
    EXPECT_TRUE(state.etalon.seriesMode);

    // A new one is asked about; No makes it an ordinary etalon.
    writeFile(file("sor2.txt"), text);
    dialogs.fileNames = {file("sor2.txt")};
    // sor2 has no FSR file, so the user is asked. The answer No also has to turn series mode off
    // again, since the first choice left it on.
    dialogs.answers = {Answer::No};
    form->etalonSelection().EtlKijelolClick();
    EXPECT_EQ(shownTexts(),
              QStringList({QStringLiteral("\r\nA kijelölt szöveg egy FELADATSOR?\r\n")}));
    // Still the one start from sor1; sor2 went on as an ordinary etalon.
    EXPECT_EQ(series.started.size(), 1);
    EXPECT_FALSE(state.etalon.seriesMode);
    EXPECT_TRUE(state.window.etalonChosen);

    // An RTF etalon is never a series.
    dialogs.shown.clear();
    writeFile(file("sor1.rtf"), "{\\rtf1\\ansi 1. Feladatsor\\par\\par *asdf\\par asdf\\par asdf}");
    // The RTF has a series title and a matching FSR file, so only its format can be what keeps it
    // from being a series: there is neither a question nor a second start.
    writeFile(state.folders.privateWorkFolder + QStringLiteral("sor1.FSR"), "x");
    dialogs.fileNames = {file("sor1.rtf")};
    form->etalonSelection().EtlKijelolClick();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(series.started.size(), 1);
    EXPECT_TRUE(state.window.etalonChosen);
}

// saveWorkFile writes the RTF in the program's own work format, and such a file is recognised and
// refused when chosen as an etalon.
TEST_F(Selection, WorkFileIsRefusedAsEtalon)
{
    state.session.teacherMode = true;
    ASSERT_TRUE(saveWorkFile(file("munka.rtf"), QByteArray("{\\rtf1\\ansi munka\\par }")));
    dialogs.fileNames = {file("munka.rtf")};
    form->etalonSelection().EtlKijelolClick();

    EXPECT_EQ(shownTexts(),
              QStringList({QStringLiteral(
                  u"A tanulószerkesztővel készült,\r\n  etalonként nem jelölhető!")}));
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(state.window.etalonChosen);
    // The path is kept although the file was refused, so etalonPath alone does not show that an
    // etalon is chosen; etalonChosen does.
    EXPECT_EQ(state.files.etalonPath, file("munka.rtf"));
    EXPECT_EQ(form->editor().text(), QString());
}

// A .doc file can't be read directly. With no converter at hand, both the etalon and the work
// choice end in the same message and nothing is loaded.
TEST_F(Selection, OtherDocumentsNeedTheConverter)
{
    state.session.teacherMode = true;
    writeFile(file("level.doc"), QByteArray(100, 'x'));
    dialogs.fileNames = {file("level.doc")};
    form->etalonSelection().EtlKijelolClick();
    EXPECT_EQ(shownTexts(), QStringList({kNoConverter}));
    EXPECT_FALSE(state.window.etalonChosen);

    dialogs.shown.clear();
    // The name is queued again for the second picker.
    dialogs.fileNames = {file("level.doc")};
    form->workSelection().DolgBetoltClick();
    EXPECT_EQ(shownTexts(), QStringList({kNoConverter}));
    EXPECT_FALSE(state.work.storedWork);
    // As with a refused etalon, the path is set even though no work was stored; storedWork is what
    // tells them apart.
    EXPECT_EQ(state.files.workPath, file("level.doc"));

    // Too short to be a document: ignored without a word.
    dialogs.shown.clear();
    // At 39 bytes the file is dropped before the converter is considered, so even the message
    // about it stays away; the 100 bytes above were enough to get that far.
    writeFile(file("kicsi.doc"), QByteArray(39, 'x'));
    dialogs.fileNames = {file("kicsi.doc")};
    form->workSelection().DolgBetoltClick();
    EXPECT_TRUE(dialogs.shown.empty());
}

// A word processor that gives a fixed text and, when there is one, its laid-out lines.
class LaidOutConverter : public DocumentConverter
{
public:
    QByteArray rtf;
    QByteArray laidOut; // empty: no laid-out lines are written

    // Both entry points end in convertFor, so the same files come out whichever one the loading
    // code calls.
    bool convert(const QString &source, const QString &targetRtf) override
    {
        return convertFor(source, targetRtf, ConversionPurpose::Etalon);
    }

    bool convertFor(const QString & /*source*/,
                    const QString &targetRtf,
                    ConversionPurpose /*purpose*/) override
    {
        // A short write counts as a failed conversion, so a truncated RTF is never reported as a
        // success.
        QFile out(targetRtf);
        if (!out.open(QIODevice::WriteOnly) || out.write(rtf) != rtf.size()) {
            return false;
        }
        // The laid-out lines go beside the target under the fixed name tmp.txt.
        QFile text(QFileInfo(targetRtf).dir().filePath(QStringLiteral("tmp.txt")));
        // Removed first, so that lines from an earlier conversion can't be taken for this one's
        // when laidOut is empty.
        text.remove();
        return laidOut.isEmpty()
            || (text.open(QIODevice::WriteOnly) && text.write(laidOut) == laidOut.size());
    }
};

// The laid-out text breaks the first paragraph in two and ends with two lines the RTF does not
// have. Those are the page header: they are moved to the top with an empty line after them.
TEST_F(Selection, AWordWorkGetsItsLayoutAndThePageHeaderAfterItOnTop)
{
    LaidOutConverter converter;
    converter.rtf = "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}}\\f0 "
                    "Az alma piros, a korte sarga.\\par A szilva kek.}";
    converter.laidOut =
        "Az alma piros, \r\na korte sarga.\r\nA szilva kek.\r\nKiss Anna\r\n9.b\r\n";
    form->workSelection().converter = &converter;
    writeFile(file("munka.docx"), QByteArray(100, 'x'));
    dialogs.fileNames = {file("munka.docx")};
    form->workSelection().DolgBetoltClick();

    EXPECT_TRUE(dialogs.shown.empty());
    // A ¶ stands where a paragraph really ends. The break after "piros, " comes from the layout
    // only, so it has none, and neither does the last line.
    EXPECT_EQ(form->editor().text(),
              QStringLiteral(u"Kiss Anna¶\r\n9.b¶\r\n¶\r\nAz alma piros, \r\na korte "
                             u"sarga.¶\r\nA szilva kek."));
    // Typed line by line: the short line the word processor broke off is joined again.
    EXPECT_TRUE(state.work.lineModeGuess);
    const LineTable &work = state.buffers->tables().work;
    // Two header lines, the empty one and two paragraphs make 5, although the editor shows six
    // lines.
    ASSERT_EQ(work.count(), 5);
    EXPECT_EQ(work.line(1), "Kiss Anna");
    EXPECT_EQ(work.line(3), "");
    // The space left at the end of the broken line joins the halves: 15 + 14 = 29 characters,
    // which is also the longest line below.
    EXPECT_EQ(work.line(4), "Az alma piros, a korte sarga.");
    EXPECT_EQ(work.line(5), "A szilva kek.");
    // The header lines do not count for the longest line.
    EXPECT_EQ(state.work.longestWorkLine, 29);
}

TEST_F(Selection, AWordWorkWithoutReadableLinesKeepsTheEndsOfItsDisplayLines)
{
    // No laid-out lines, and a paragraph that the editor shows in two lines, the first broken
    // early before a long word: the editor's own two lines are all there is, and the first
    // keeps its end as a line break.
    LaidOutConverter converter;
    // Twelve times eight characters make 96, and the 57 letters of the next word no longer fit
    // behind them, so the word moves whole to the second line.
    QByteArray words;
    for (int i = 0; i < 12; ++i) {
        words += "gepiras ";
    }
    const QByteArray longWord = "legeslegmegszentsegtelenitettebbeknek" + QByteArray(20, 'e');
    converter.rtf =
        "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}}\\f0 " + words + longWord + "}";
    form->workSelection().converter = &converter;
    writeFile(file("munka.docx"), QByteArray(100, 'x'));
    dialogs.fileNames = {file("munka.docx")};
    form->workSelection().DolgBetoltClick();

    // The break has no ¶ before it, since the paragraph does not end there, and the space before
    // it is kept.
    EXPECT_EQ(form->editor().text(), QString::fromLatin1(words + "\r\n" + longWord));
    // With no laid-out lines to go by, the two display lines are not joined again, unlike in the
    // test before.
    EXPECT_EQ(state.buffers->tables().work.count(), 2);
    EXPECT_TRUE(state.work.storedWork);
}

// A text work is split into the line table for grading and kept as a marked copy for viewing. The
// checks follow the flags, the table, the line statistics and then what the window shows.
TEST_F(Selection, StoredTextWorkBecomesALineTable)
{
    state.session.teacherMode = true;
    writeFile(file("munka.txt"), "Kiss Anna\r\n\r\nelso sor\r\nmasodik sor\r\nharmadik sor");
    dialogs.fileNames = {file("munka.txt")};
    form->workSelection().DolgBetoltClick();

    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(state.work.storedWork);
    EXPECT_TRUE(state.work.workViewCopyPresent);
    EXPECT_TRUE(state.work.gradedWithCorrectionKeys);
    EXPECT_FALSE(state.work.selectionCancelled);
    EXPECT_EQ(state.files.workPath, file("munka.txt"));
    const LineTable &work = state.buffers->tables().work;
    EXPECT_EQ(work.count(), 5);
    EXPECT_EQ(work.line(1), "Kiss Anna");
    EXPECT_EQ(work.line(2), "");
    EXPECT_EQ(work.line(5), "harmadik sor");
    EXPECT_EQ(state.work.enterCount, 3); // four line breaks, one empty line
    EXPECT_TRUE(state.work.lineModeGuess); // (5 - 3) / 3 = 0
    // "harmadik sor" is the longest line.
    EXPECT_EQ(state.work.longestWorkLine, 12);
    // Each line break gets a ¶ in front of it, the one after the empty line too; the last line has
    // no break and so no mark.
    const QString marked =
        QStringLiteral(u"Kiss Anna¶\r\n¶\r\nelso sor¶\r\nmasodik sor¶\r\nharmadik sor");
    EXPECT_EQ(form->editor().text(), marked);
    EXPECT_EQ(form->editorD().text(), marked);
    EXPECT_EQ(form->panelText(3), QStringLiteral("Dolgozat"));
    // The panel counts all four breaks, while enterCount leaves out the one that belongs to the
    // empty line.
    EXPECT_EQ(form->panelText(4), QStringLiteral(u"Enterek száma: 4"));
    // Putting in the marks must not make the work look edited.
    EXPECT_FALSE(form->editor().isModified());
    EXPECT_TRUE(form->action(Act::WorkView)->isEnabled());
    EXPECT_FALSE(form->action(Act::Correct)->isEnabled()); // no etalon yet

    // "&Megnéz" shows the marked copy read-only.
    form->newDocument();
    // The new document emptied the main editor, so the text can only come back from the copy kept
    // in editorD.
    form->workSelection().DolgMegnezClick();
    EXPECT_EQ(form->editor().text(), marked);
    EXPECT_TRUE(form->editor().isReadOnly());
    EXPECT_TRUE(state.window.viewing);
}

// An RTF without the program's own format is still a valid work: the message and the beep only
// inform, and its two paragraphs reach the line table.
TEST_F(Selection, ForeignRtfWorkIsLoadedAfterANotice)
{
    state.session.teacherMode = true;
    writeFile(file("idegen.rtf"), "{\\rtf1\\ansi egy sor\\par ketto}");
    dialogs.fileNames = {file("idegen.rtf")};
    form->workSelection().DolgBetoltClick();
    EXPECT_EQ(
        shownTexts(),
        QStringList({QStringLiteral(u"         RTF formátum,\r\nde nem Kopirexban készült!")}));
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(state.work.storedWork);
    EXPECT_EQ(state.buffers->tables().work.line(2), "ketto");
}

TEST_F(Selection, ResultsListComesBeforeTheNextWork)
{
    int exports = 0;
    form->workSelection().resultsExport = [&exports] {
        ++exports;
    };
    // With results waiting to be handed over, the click runs the export callback and stops there;
    // no file picker opens in the same click.
    state.work.resultsHandOver = true;
    form->workSelection().DolgBetoltClick();
    EXPECT_EQ(exports, 1);
    EXPECT_TRUE(dialogs.fileCaptions.isEmpty());
}

TEST_F(Selection, EtalonAfterAStoredWorkOffersTheCorrection)
{
    state.session.teacherMode = true;
    writeFile(file("munka.txt"), "Az alma piros, a korte sarga.");
    writeFile(file("gyak1.txt"), kEtalon);
    // The names are used up in order: the work takes the first, the etalon the second.
    dialogs.fileNames = {file("munka.txt"), file("gyak1.txt")};
    // Declining the correction drops the stored work, as the last check shows, while the question
    // itself gives only the file name without its folder.
    dialogs.answers = {Answer::No};
    form->workSelection().DolgBetoltClick();
    form->etalonSelection().EtlKijelolClick();
    EXPECT_EQ(shownTexts(), QStringList({QStringLiteral("\r\nA javítandó dolgozat: munka.txt")}));
    EXPECT_FALSE(state.work.storedWork);
}

// Runs the picker through the main window's execDialog hook, which takes the place of a modal
// dialog that would wait for a user.
TEST_F(Selection, DailyWorkPickerRunsThroughTheMainWindow)
{
    state.session.studentName = QStringLiteral("Kiss Anna");
    state.session.monogram = QStringLiteral("KA");
    state.folders.studentFolder =
        state.folders.dataFolder + QStringLiteral("DOLGOZAT/9a/Kiss Anna/");
    QDir().mkpath(state.folders.studentFolder);
    writeFile(state.folders.studentFolder + QStringLiteral("0301KA.RTF"), "{\\rtf1 x}");
    writeFile(state.folders.studentFolder + QStringLiteral("0302KA.RTF"), "{\\rtf1 y}");
    // The file of 03.02 is the current day's work, so the picker offers the one before it,
    // 0301KA.RTF.
    state.files.dailyWorkFile = state.folders.studentFolder + QStringLiteral("0302KA.RTF");
    QString caption;
    // accept() sets the result even on a dialog that was never shown, and the hook returns that
    // result as a modal run would. The title is read first.
    form->execDialog = [&caption](QDialog &dialog) {
        caption = dialog.windowTitle();
        dialog.accept();
        return dialog.result();
    };
    EXPECT_EQ(chooseDailyWork(*form, state, QStringLiteral("*.RTF")),
              state.folders.studentFolder + QStringLiteral("0301KA.RTF"));
    // The date in the title is taken from the digits of the file name: 0301 gives 03.01.
    EXPECT_EQ(caption, QStringLiteral("Kiss Anna - 03.01."));

    form->execDialog = [](QDialog &) {
        return int(QDialog::Rejected);
    };
    // A rejected dialog gives an empty path, although a file was preselected.
    EXPECT_EQ(chooseDailyWork(*form, state, QStringLiteral("*.RTF")), QString());
}

// Builds the form straight from its input, with no main window. With three daily works and the
// newest as the current one, the day before has to be preselected.
TEST(DailyWorkPickerForm, OffersYesterdayAndShowsItsDate)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/diak/");
    QDir().mkpath(folder);
    // jegyzet.txt is no daily work and has to stay off the list, which leaves three entries.
    for (const char *name : {"0301KA.RTF", "0302KA.RTF", "0303KA.RTF", "jegyzet.txt"}) {
        QFile f(folder + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1 x}");
    }
    DailyWorkPickerInput input;
    input.studentName = QStringLiteral("Kiss Anna");
    input.monogram = QStringLiteral("KA");
    input.studentFolder = folder;
    input.dataFolder = dir.path() + QLatin1Char('/');
    input.dailyWorkFile = folder + QStringLiteral("0303KA.RTF");
    ScriptedDialogs dialogs;
    TSelFileForm picker(input, dialogs);
    ASSERT_EQ(picker.fileList()->count(), 3);
    // Rows count from 0, so row 1 is 0302KA.RTF, the one before the current 0303KA.RTF.
    EXPECT_EQ(picker.fileList()->currentRow(), 1);
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Kiss Anna - 03.02."));
    picker.accept();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.chosenPath(), folder + QStringLiteral("0302KA.RTF"));

    // Neither folder: an empty list, and OK cancels.
    input.studentFolder = dir.path() + QStringLiteral("/nincs/");
    TSelFileForm empty(input, dialogs);
    EXPECT_EQ(empty.fileList()->count(), 0);
    // With nothing to choose, accepting ends as a rejection, so a caller that looks only at the
    // result never goes on with an empty path.
    empty.accept();
    EXPECT_EQ(empty.result(), QDialog::Rejected);
    EXPECT_TRUE(empty.chosenPath().isEmpty());
}

} // namespace
} // namespace kx

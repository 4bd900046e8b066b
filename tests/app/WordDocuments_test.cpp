// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/editor/RichEditor.h"
#include "app/selection/EtalonSelection.h"
#include "app/selection/WorkSelection.h"
#include "app/shell/TMainForm.h"
#include "assignments/LibreOfficeConverter.h"
#include "LoginScript.h"
#include "MainWindowTesting.h"
#include "platform/Dialogs.h"
#include "platform/OfficeSession.h"
#include "SharedFixtures.h"

namespace kx {
namespace {

// Loads real word-processor files through the main form and checks what reaches the editor, the
// program state and the message boxes. Each test queues a file name in the scripted dialogs, fires
// a selection's click handler and reads back the results. One LibreOffice serves the whole suite,
// and its converter is handed to both selections before every test, while the folder, state and
// form are built anew each time. Without a converter the tests are skipped.
const QString kOfficeData = QStringLiteral(KOPIREX_SOURCE_DIR "/tests/data/office/");

// Word-processor works and etalons through a real LibreOffice, shared by the suite.
class WordDocuments : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test::SuiteOffice::start(); }

    static void TearDownTestSuite() { test::SuiteOffice::stop(); }

    void SetUp() override
    {
        // The skip returns from SetUp at once, so form stays null; TearDown, which still runs, has
        // to allow for that.
        if (!test::SuiteOffice::converter()) {
            GTEST_SKIP() << "LibreOffice (soffice) or its Python UNO bridge (python3-uno) is "
                            "not installed";
        }
        ASSERT_TRUE(m_dir.isValid());
        state.clock = &clock;
        state.dialogs = &dialogs;
        test::prepareWorkspace(state, m_dir.path());
        state.buffers = WorkBuffers::allocate();
        state.session.teacherMode = true;
        form = test::quietMainWindow(state);
        form->resize(1000, 700);
        form->show();
        // The deferred start-up (and its login) would otherwise run at the first events, which
        // a conversion handles while it waits.
        form->runDeferredStartup();
        // Messages from the start-up are dropped here, so that shownTexts() and dialogs.shown hold
        // only what the test's own load brings up.
        dialogs.shown.clear();
        // Set once more after the start-up, because its login works on the same session; the tests
        // then begin in teacher mode whatever the login left.
        state.session.teacherMode = true;
        form->workSelection().converter = test::SuiteOffice::converter();
        form->etalonSelection().converter = test::SuiteOffice::converter();
    }

    void TearDown() override
    {
        if (form) {
            form->hide();
        }
    }

    // Joins the message texts with '|'. The tests compare it with an empty string rather than a
    // count, so that an unexpected message appears in the failure output.
    std::string shownTexts() const
    {
        QStringList texts;
        for (const ShownMessage &m : dialogs.shown) {
            texts << m.text;
        }
        return texts.join(QLatin1Char('|')).toStdString();
    }

    // The editor's display lines without their paragraph marks and hanging spaces.
    QStringList shownLines() const
    {
        QStringList lines;
        for (QString line : form->editor().displayLines()) {
            // The mark has to go before the spaces, since it stands behind them: "abc  ¶" becomes
            // "abc  " and then "abc". The other way round the loop would stop at the mark.
            if (line.endsWith(QChar(0xB6))) {
                line.chop(1);
            }
            while (line.endsWith(QLatin1Char(' '))) {
                line.chop(1);
            }
            lines << line;
        }
        return lines;
    }

    // Reads a layout file as UTF-8 lines and trims trailing spaces, so that the result compares
    // directly with shownLines(). The break after the last line would yield one extra empty piece,
    // which is dropped: "a \r\nb\r\n" gives "a" and "b". A file that cannot be opened records a
    // failure and gives an empty list.
    static QStringList layoutLines(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty()) {
            lines.removeLast();
        }
        for (QString &line : lines) {
            while (line.endsWith(QLatin1Char(' '))) {
                line.chop(1);
            }
        }
        return lines;
    }

    QTemporaryDir m_dir;
    FakeClock clock;
    ScriptedDialogs dialogs;
    ProgramState state;
    // Declared last and so destroyed first, while the state, dialogs and clock it works with still
    // exist.
    std::unique_ptr<TMainForm> form;
};

TEST_F(WordDocuments, AWorkInAnotherFontGetsTheLinesOfItsLayout)
{
    dialogs.fileNames = {kOfficeData + QStringLiteral("letter.docx")};
    form->workSelection().DolgBetoltClick();

    EXPECT_EQ(shownTexts(), std::string());
    EXPECT_TRUE(state.work.storedWork);
    // The laid-out text: six lines, then the page header.
    const QStringList layout = layoutLines(state.folders.tempFolder + QStringLiteral("tmp.txt"));
    ASSERT_EQ(layout.size(), 8);
    const QStringList header = {QStringLiteral(u"Zuzoze Éva"), QStringLiteral("9.a")};
    EXPECT_EQ(layout.mid(6), header);
    // The header goes on top, with an empty line below it, then the text by its layout.
    EXPECT_EQ(shownLines(), header + QStringList {QString()} + layout.mid(0, 6));
    // The line table holds the same lines; only the paragraph ends carry a mark.
    EXPECT_EQ(state.buffers->tables().work.count(), 9);
    const QStringList marked = form->editor().displayLines();
    EXPECT_TRUE(marked[0].endsWith(QChar(0xB6)));
    EXPECT_EQ(marked[2], QStringLiteral(u"¶"));
    EXPECT_FALSE(marked[3].endsWith(QChar(0xB6)));
    EXPECT_TRUE(marked[4].endsWith(QChar(0xB6)));
    EXPECT_EQ(form->panelText(3), QStringLiteral("Dolgozat"));
    // The view copy shows the same.
    EXPECT_EQ(form->editorD().displayLines().size(), 9);
}

TEST_F(WordDocuments, ATypewriterWorkKeepsItsLinesUnderItsPageHeader)
{
    dialogs.fileNames = {kOfficeData + QStringLiteral("typewriter.docx")};
    form->workSelection().DolgBetoltClick();

    EXPECT_EQ(shownTexts(), std::string());
    EXPECT_TRUE(state.work.storedWork);
    const QStringList lines = shownLines();
    // Stops the test before lines[0] and lines[1] are read from a list that is too short.
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral(u"Zuzoze Éva"));
    EXPECT_EQ(lines[1], QStringLiteral("9.a"));
    EXPECT_TRUE(lines.contains(QStringLiteral(u"Gépírás 1. sor: a kert fái között fújt a szél.")));
    EXPECT_TRUE(lines.contains(QStringLiteral(u"Gépírás 5. sor: a kert fái között fújt a szél.")));
    // One Enter per line: typed in line mode.
    EXPECT_TRUE(state.work.lineModeGuess);
}

TEST_F(WordDocuments, ADamagedDocumentLeavesTheEditorAsItWas)
{
    QFile source(kOfficeData + QStringLiteral("letter.docx"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString damaged = state.folders.dataFolder + QStringLiteral("damaged.docx");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A .docx is a zip archive with its directory at the end, so the first 2000 bytes alone cannot
    // be opened as one.
    file.write(source.readAll().left(2000));
    file.close();
    form->editor().setText(QStringLiteral("Ez marad."));
    form->editor().setModified(false);

    dialogs.fileNames = {damaged};
    form->workSelection().DolgBetoltClick();

    // Has to stop the test on failure, because shown[0] is read next.
    ASSERT_EQ(dialogs.shown.size(), 1u) << shownTexts();
    // Only the start is compared; what follows it is left open.
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("LibreOffice RTF ")));
    EXPECT_EQ(dialogs.shown[0].kind, MessageKind::Error);
    EXPECT_EQ(form->editor().text(), QStringLiteral("Ez marad."));
    EXPECT_FALSE(state.work.storedWork);
}

TEST_F(WordDocuments, AnEtalonFromAnOpenDocument)
{
    state.session.teacherMode = true;
    dialogs.fileNames = {kOfficeData + QStringLiteral("letter.odt")};
    form->etalonSelection().EtlKijelolClick();
    EXPECT_EQ(shownTexts(), std::string());
    EXPECT_TRUE(state.window.etalonChosen);
    EXPECT_TRUE(form->editor().text().contains(QStringLiteral(u"árvíztűrő tükörfúrógép")))
        << form->editor().text().toStdString();
    // The page header of an etalon is kept apart in the header memo, whereas a work gets it as the
    // top lines of the editor.
    EXPECT_EQ(form->headerMemo(),
              QStringList({QStringLiteral(u"Zuzoze Éva"), QStringLiteral("9.a")}));
}

} // namespace
} // namespace kx

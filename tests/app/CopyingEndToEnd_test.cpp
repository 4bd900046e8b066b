// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The copying road end to end: the real main window, headless, with answers given by the text
// of each question, the clock moved by hand and the keys sent one by one as a keyboard sends
// them.
#include <algorithm>
#include <cmath>
#include <csignal>

#include <gtest/gtest.h>

#include <QAction>
#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/copying/CopyRecovery.h"
#include "app/copying/Stopwatch.h"
#include "app/copying/TTablaForm.h"
#include "app/copying/TVidd.h"
#include "app/correction/CorrectionRunner.h"
#include "app/editor/LineCalibration.h"
#include "app/editor/RichEditor.h"
#include "app/editor/WorkDocument.h"
#include "app/selection/EtalonSelection.h"
#include "app/selection/WorkSelection.h"
#include "app/shell/TMainForm.h"
#include "assignments/WorkDocument.h"
#include "BatchReport.h"
#include "LoginScript.h"
#include "MainWindowTesting.h"
#include "platform/Cp1250Codec.h"
#include "platform/Dialogs.h"
#include "SharedFixtures.h"
#include "students/FolderNames.h"

namespace kx {
namespace {

// What the student types: the first five lines with three errors (a left-out letter, a wrong
// letter, a wrong letter).
const QStringList kTypedLines = {
    QStringLiteral(u"A Duna Európa második leghoszabb folyója. A Fekete-erdőben ered,"),
    QStringLiteral(u"és tíz orszagon át jut el a Fekete-tengerig. Magyarországon"),
    QStringLiteral(u"Szobnál fordul dél felé, ahol a hegyek között szűk völgyben"),
    QStringLiteral(u"kanyarog, majd Budapesten kettészeli a fővárost. A hidak közül a"),
    QStringLiteral(u"legrégebbi a Széchenyi lánchíd, amelyet a tizenkilencedik szazad"),
};

// What the student had typed when the program was killed in the middle of a copy.
const QString kTypedBeforeKill = kTypedLines[0] + QStringLiteral("\r\n") + kTypedLines[1].left(22);

constexpr char kRootVariable[] = "KOPIREX_TEST_COPY_ROOT";

class CopyingRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // A death test's child runs in a new process: it works in its parent's folder.
        const QString root = qEnvironmentVariableIsSet(kRootVariable)
            ? qEnvironmentVariable(kRootVariable)
            : m_dir.path();
        test::prepareTestState(state, clock, dialogs, beeps, root);
        state.buffers = WorkBuffers::allocate();
        test::placeStudent(
            state, QStringLiteral("Noname"), QStringLiteral("WW"), QStringLiteral("1215"));
        state.preferences.repeatCount = 1;
        form = std::make_unique<TMainForm>(state);
        form->execDialog = [this](QDialog &dialog) {
            return dialogAnswer ? dialogAnswer(dialog) : int(QDialog::Rejected);
        };
        form->keyboardLanguageProbe = [] {
            return QStringLiteral("Hungarian");
        };
        scriptCancelledLogin(*form);
        form->resize(1000, 700);
        form->show();
        etalonFile = state.folders.dataFolder + QStringLiteral("DUNA.TXT");
        writeFile(etalonFile, toCp1250Bytes(test::kDanubeEtalon));
    }

    void TearDown() override { form.reset(); }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The folders the login gives the unnamed student, so that a start after login finds
    // what was written before it.
    void useLoginFolders()
    {
        const QString student = ClassFolderName(QStringLiteral("Noname")) + QLatin1Char('/')
            + StudentFolderName(QStringLiteral(u"Névtelen"), false) + QLatin1Char('/');
        state.folders.privateWorkFolder =
            state.folders.tempFolder + QStringLiteral("Kopirex/") + student;
        state.folders.studentFolder =
            state.folders.dataFolder + QStringLiteral("DOLGOZAT/") + student;
        QDir().mkpath(state.folders.privateWorkFolder);
        QDir().mkpath(state.folders.studentFolder);
    }

    static void setModified(const QString &path, const QDateTime &when)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }

    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Key by key, as a keyboard sends them (QTest::keyClicks knows only ASCII); a second of
    // typing passes after every ten characters, and the clock window ticks.
    void type(const QString &text)
    {
        for (const QChar c : text) {
            test::typeKeys(form->editor(), QString(c));
            if (++m_typed % 10 == 0) {
                clock.advanceMs(1000);
                form->clockWindow().tick();
            }
        }
    }

    void enter() { test::typeKeys(form->editor(), QStringLiteral("\r")); }

    // Lets the stopwatch run out: the clock ticks once a second until the time is up.
    void tickUntilTimeUp(int maxSeconds = 40 * 60)
    {
        for (int s = 0; s < maxSeconds && state.stopwatch.stopwatchRunning; ++s) {
            clock.advanceMs(1000);
            form->clockWindow().tick();
        }
    }

    // Chooses the etalon the way a student does, with a 3-minute (or `minutes`) stopwatch.
    void chooseEtalonForTimedCopy(int minutes = 3)
    {
        dialogs.files << etalonFile;
        form->stopwatch().chooseLength(minutes);
        dialogs.rules = {
            {QStringLiteral(u"Dolgozat megírása ebben a szerkesztőben?"), Answer::Yes},
            {QStringLiteral(u"Másolás írása időre"), Answer::Yes},
            {QStringLiteral(u"A stopper beállítása: %1 perc.").arg(minutes), Answer::Yes}};
        form->etalonSelection().EtlKijelolClick();
        ASSERT_TRUE(state.window.etalonChosen);
        ASSERT_TRUE(state.stopwatch.timedCopyingArmed);
    }

    // In a child process on the same workspace: chooses the etalon, types one and a half
    // lines, lets the clock tick once, types two characters more and is killed as soon as
    // the program is back in its event loop (9.4 s after the first key).
    void killInTheMiddleOfACopy()
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        qputenv(kRootVariable, m_dir.path().toLocal8Bit());
        EXPECT_EXIT(
            {
                chooseEtalonForTimedCopy();
                type(kTypedLines[0]);
                enter();
                type(kTypedLines[1].left(20));
                clock.advanceMs(1000);
                form->clockWindow().tick();
                clock.advanceMs(400);
                type(kTypedLines[1].mid(20, 2));
                QCoreApplication::processEvents();
                std::raise(SIGKILL);
            },
            ::testing::KilledBySignal(SIGKILL),
            "");
        qunsetenv(kRootVariable);
    }

    static bool hasLineStarting(const QStringList &lines, const QString &start)
    {
        return std::any_of(lines.begin(), lines.end(), [&start](const QString &line) {
            return line.startsWith(start);
        });
    }

    QStringList editorLines() const { return form->editor().text().split(QStringLiteral("\r\n")); }

    // The report's "Leütésszám" figure and the sum of its minute rows' "leütés" figures.
    static std::pair<int, int> keystrokesAndMinuteRows(const QStringList &report)
    {
        static const QRegularExpression total(QStringLiteral(u"^  Leütésszám: +([0-9]+)"));
        static const QRegularExpression minute(
            QStringLiteral(u"^ +[0-9]+\\. perc: +([0-9]+) leütés"));
        int keystrokes = -1;
        int rows = 0;
        for (const QString &line : report) {
            if (const QRegularExpressionMatch m = total.match(line); m.hasMatch()) {
                keystrokes = m.captured(1).toInt();
            } else if (const QRegularExpressionMatch r = minute.match(line); r.hasMatch()) {
                rows += r.captured(1).toInt();
            }
        }
        return {keystrokes, rows};
    }

    // What the batch correction prints for `work` (display lines, one per line) against the
    // etalon file.
    QStringList batchReport(const QString &work, const QStringList &options)
    {
        const QString workFile = state.folders.dataFolder + QStringLiteral("work.txt");
        writeFile(workFile, toCp1250Bytes(work));
        return test::batchReport(workFile, etalonFile, options);
    }

    QTemporaryDir m_dir;
    FakeClock clock;
    test::AnsweringDialogs dialogs;
    ProgramState state;
    int beeps = 0;
    int m_typed = 0;
    QString etalonFile;
    std::function<int(QDialog &)> dialogAnswer;
    std::unique_ptr<TMainForm> form;
};

TEST_F(CopyingRoad, TimedCopyWithEntersEndsInTheFiledReport)
{
    chooseEtalonForTimedCopy();
    EXPECT_TRUE(form->textWindow().isShown());
    for (const QString &line : kTypedLines) {
        type(line);
        enter();
    }
    ASSERT_TRUE(state.stopwatch.stopwatchRunning);
    EXPECT_EQ(form->textWindow().currentLine(), kTypedLines.size());
    const qint64 typedMs = state.typing.firstKeystrokeTime.msecsTo(clock.now());
    tickUntilTimeUp();

    EXPECT_TRUE(dialogs.wasShown(QStringLiteral("\r\nA(z) 3 perc letelt.")));
    EXPECT_EQ(form->panelText(3), QStringLiteral(u"Javítás"));
    EXPECT_TRUE(form->editor().isReadOnly());

    // The numbered backup holds the work as corrected, with its title line, and the mark.
    const QString backup = state.folders.privateWorkFolder + QStringLiteral("WW_1.rtf");
    ASSERT_TRUE(QFileInfo::exists(backup));
    EXPECT_TRUE(HasWorkFileMark(backup));
    RichEditor corrected;
    corrected.setRightIndent(form->editor().rightIndent());
    ASSERT_TRUE(corrected.loadRtf(readFile(backup)));
    const QString work = corrected.text();
    EXPECT_TRUE(work.contains(kTypedLines[1]));

    // The same work and etalon through the batch correction give the same rows and figures.
    const QStringList batch = batchReport(work,
                                          {QStringLiteral("--no-correction-keys"),
                                           QStringLiteral("--mode"),
                                           QStringLiteral("auto"),
                                           QStringLiteral("--duration-seconds"),
                                           QString::number(typedMs / 1000)});
    const QStringList shown = editorLines();
    EXPECT_EQ(test::comparableReport(shown), test::comparableReport(batch));
    EXPECT_TRUE(shown.contains(QStringLiteral(u"  Hibaszám:        3")));

    // Minute rows follow the block.
    EXPECT_TRUE(shown.join(QLatin1Char('\n')).contains(QStringLiteral("  1. perc:")));

    // The day's work: the private copy and the student folder's file, both marked, and the
    // daily-work document holding the report.
    ASSERT_TRUE(QFileInfo::exists(state.files.privateDailyWorkCopy));
    ASSERT_TRUE(QFileInfo::exists(state.files.dailyWorkFile));
    EXPECT_TRUE(HasWorkFileMark(state.files.dailyWorkFile));
    EXPECT_TRUE(form->editorP().text().contains(QStringLiteral(u"  Hibaszám:        3")));
}

// A minute row counts keystrokes as the report's total does (a capital is two, a line end
// one), so the rows of a copy add up to its keystrokes.
TEST_F(CopyingRoad, OneMinuteRowCountsTheKeystrokesOfTheReport)
{
    chooseEtalonForTimedCopy(1);
    for (const QString &line : kTypedLines.mid(0, 3)) {
        type(line);
        enter();
    }
    tickUntilTimeUp();
    ASSERT_EQ(form->panelText(3), QStringLiteral(u"Javítás"));
    const QStringList shown = editorLines();
    const auto [keystrokes, rows] = keystrokesAndMinuteRows(shown);
    EXPECT_GT(keystrokes, 150);
    EXPECT_EQ(rows, keystrokes) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral(u"      1. perc: %1 leütés").arg(keystrokes)));
}

TEST_F(CopyingRoad, FreeFlowCopyIsCorrectedAgainstTheCutEtalon)
{
    chooseEtalonForTimedCopy();
    // No Enter at the line ends: the editor wraps the text. Typing goes on in the second
    // minute.
    type(kTypedLines.mid(0, 3).join(QLatin1Char(' ')) + QLatin1Char(' '));
    clock.advanceMs(40'000);
    form->clockWindow().tick();
    type(kTypedLines.mid(3).join(QLatin1Char(' ')));
    tickUntilTimeUp();
    EXPECT_EQ(form->panelText(3), QStringLiteral(u"Javítás"));
    const QStringList shown = editorLines();
    EXPECT_TRUE(shown.contains(QStringLiteral(u"  Hibaszám:        3")))
        << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(hasLineStarting(shown, QStringLiteral(u"      2. perc: ")));
    const auto [keystrokes, rows] = keystrokesAndMinuteRows(shown);
    EXPECT_EQ(rows, keystrokes);
}

TEST_F(CopyingRoad, TeacherCorrectsAStoredWorkAndAdjustsARow)
{
    state.session.teacherMode = true;
    form->applyMode();
    const QString workFile = state.folders.dataFolder + QStringLiteral("kiss.txt");
    writeFile(workFile, toCp1250Bytes(kTypedLines.join(QStringLiteral("\r\n"))));
    dialogs.files << workFile;
    form->workSelection().DolgBetoltClick();
    ASSERT_TRUE(state.work.storedWork);

    // The etalon is shown read-only: the right button offers the work and the correction.
    dialogs.files << etalonFile;
    dialogs.rules = {{QStringLiteral(u"A javítandó dolgozat: "), Answer::No}};
    form->etalonSelection().EtlKijelolClick();
    QMenu *opened = nullptr;
    form->popupMenu = [&opened](QMenu &menu, QPoint) {
        opened = &menu;
    };
    bool consumed = false;
    Q_EMIT form->editor().rightButtonDown(QPoint(100, 100), 0, consumed);
    ASSERT_TRUE(consumed);
    ASSERT_EQ(opened, form->workPopupMenu());

    // "Dolgozat" loads the work again; this time the correction follows the etalon.
    dialogs.files << workFile;
    form->action(Act::PopWork)->trigger();
    ASSERT_TRUE(state.work.storedWork);
    dialogs.files << etalonFile;
    dialogs.rules = {{QStringLiteral(u"A javítandó dolgozat: "), Answer::Yes}};
    form->etalonSelection().EtlKijelolClick();
    ASSERT_EQ(form->panelText(3), QStringLiteral(u"Javítás"));
    QStringList shown = editorLines();
    ASSERT_TRUE(hasLineStarting(shown, QStringLiteral(u"  Hibaszám:        3")))
        << shown.join(QLatin1Char('\n')).toStdString();

    // A passage selected in the report shows its etalon line in the text window; a bare caret
    // hides the window again.
    form->editor().setSelection(form->editor().lineStart(3) + 2, 10);
    EXPECT_TRUE(form->textWindow().isShown());
    form->editor().setCaret(0);
    EXPECT_FALSE(form->textWindow().isShown());

    // The second row's prefix "1>" becomes 0 by hand.
    int row = 0;
    while (row < shown.size() && !shown[row].startsWith(QStringLiteral("1>és"))) {
        ++row;
    }
    ASSERT_LT(row, shown.size());
    form->editor().setSelection(form->editor().document()->findBlockByNumber(row).position() + row,
                                2);
    dialogAnswer = [](QDialog &dialog) {
        auto *count = dialog.findChild<QSpinBox *>();
        if (count) {
            count->setValue(0);
        }
        return int(QDialog::Accepted);
    };
    bool handled = false;
    Q_EMIT form->editor().rightButtonDown(QPoint(), form->editor().selectionStart(), handled);
    shown = editorLines();
    EXPECT_TRUE(shown.contains(QStringLiteral(u"  *** JAVÍTOTT ÉRTÉKELÉS ***")));
    EXPECT_TRUE(shown.contains(QStringLiteral(u"  Hibaszám:        2")))
        << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral(u"  Hibaszám javítva a ") + QString::number(row + 1)
                               + QStringLiteral(u". sorban: 1 helyett 0")));
}

TEST_F(CopyingRoad, TooFewKeystrokesLeaveTheWorkInTheScratchCopy)
{
    chooseEtalonForTimedCopy();
    type(QStringLiteral("A Duna"));
    tickUntilTimeUp();
    EXPECT_TRUE(
        dialogs.wasShown(QStringLiteral(u"A kevés leütésszám miatt a munka nem javítható!")));
    RichEditor scratch;
    ASSERT_TRUE(scratch.loadRtf(readFile(state.files.scratchRtf)));
    EXPECT_EQ(scratch.text(), QStringLiteral("A Duna"));
}

// The program dies in the middle of a copy (killed, no clean-up of any kind); what was typed
// up to the last clock tick is on disk.
TEST_F(CopyingRoad, KilledInTheMiddleOfACopyLeavesTheTypedTextOnDisk)
{
    const QString recovery = form->copyRecovery().path();
    killInTheMiddleOfACopy();
    ASSERT_TRUE(QFileInfo::exists(recovery));
    EXPECT_TRUE(HasWorkFileMark(recovery));
    RichEditor saved;
    ASSERT_TRUE(saved.loadRtf(readFile(recovery)));
    EXPECT_EQ(saved.text(), kTypedBeforeKill) << "every character typed up to the kill";
}

// A "Javítás" before the time is up ends the copy at its last keystroke: the report gives
// the keystrokes per minute as the time-up road does.
TEST_F(CopyingRoad, CorrectionBeforeTheTimeIsUpGivesKeystrokesPerMinute)
{
    chooseEtalonForTimedCopy();
    for (const QString &line : kTypedLines) {
        type(line);
        enter();
    }
    ASSERT_TRUE(state.stopwatch.stopwatchRunning);
    const qint64 typedMs = state.typing.firstKeystrokeTime.msecsTo(state.typing.lastKeystrokeTime);
    ASSERT_GT(typedMs, 0);
    QAction *correct = form->action(Act::Correct);
    ASSERT_TRUE(correct->isEnabled());
    correct->trigger();
    ASSERT_EQ(form->panelText(3), QStringLiteral(u"Javítás"));
    const QStringList shown = editorLines();
    const auto row = std::find_if(shown.begin(), shown.end(), [](const QString &line) {
        return line.startsWith(QStringLiteral(u"  Leütésszám:"));
    });
    ASSERT_NE(row, shown.end()) << shown.join(QLatin1Char('\n')).toStdString();
    const int keystrokes = row->mid(15, 5).trimmed().toInt();
    ASSERT_GT(keystrokes, 0);
    const int perMinute =
        static_cast<int>(std::nearbyint(keystrokes * 600000.0 / static_cast<double>(typedMs))) / 10;
    EXPECT_TRUE(row->endsWith(QStringLiteral("  (") + QString::number(perMinute)
                              + QStringLiteral(u" leütés percenként)")))
        << row->toStdString();
}

// A work typed elsewhere with an Enter at each line end, on lines wider than the copying
// width, is graded on its own lines: the window and the batch correction agree.
TEST_F(CopyingRoad, StoredLineModeWorkIsGradedOnItsOwnLines)
{
    state.session.teacherMode = true;
    form->applyMode();
    const LineCalibration calibration = calibrateLineWidth(
        form->editor(), state.preferences.editorFontHeight, state.page.pageMargins);
    state.page.pageIndent = calibration.pageIndent;
    state.page.currentIndent = calibration.pageIndent;

    // The etalon's body laid out again in lines of at most 77 and 50 characters in turn (an
    // etalon copied with Enters), and a copy of it with two wrong letters.
    QString body;
    for (const QString &line : test::kDanubeEtalon.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1Char('*')) || !body.isEmpty()) {
            body += (body.isEmpty() ? QString() : QStringLiteral(" "))
                + line.mid(line.startsWith(QLatin1Char('*')) ? 1 : 0);
        }
    }
    const auto layOut = [](const QString &text) {
        QStringList lines;
        for (const QString &word : text.simplified().split(QLatin1Char(' '))) {
            const int width = lines.size() % 2 == 1 ? 77 : 50;
            if (!lines.isEmpty() && lines.last().size() + 1 + word.size() <= width) {
                lines.last() += QLatin1Char(' ') + word;
            } else {
                lines << word;
            }
        }
        return lines;
    };
    const QStringList wide = layOut(body);
    // Two wrong letters in two words: the same lengths, so the same lines.
    const QStringList wideWork =
        layOut(QString(body)
                   .replace(QStringLiteral("Duna"), QStringLiteral("Dina"))
                   .replace(QStringLiteral("hegyek"), QStringLiteral("hegyak")));
    ASSERT_EQ(wideWork.size(), wide.size());
    const QString wideEtalon = state.folders.dataFolder + QStringLiteral("WIDE.TXT");
    writeFile(wideEtalon,
              toCp1250Bytes(QStringLiteral(u"Gépírás gyakorló szöveg\r\n\r\n*")
                            + wide.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    const QString wideWorkFile = state.folders.dataFolder + QStringLiteral("wide.txt");
    writeFile(wideWorkFile,
              toCp1250Bytes(QStringLiteral(u"Kiss Anna 10.B\r\n\r\n")
                            + wideWork.join(QStringLiteral("\r\n"))));

    struct Case
    {
        const char *name;
        QString work;
        QString etalon;
        const char *errors;
    };

    const Case cases[] = {
        {"the sample work",
         QStringLiteral(KOPIREX_SOURCE_DIR "/samples/work.txt"),
         QStringLiteral(KOPIREX_SOURCE_DIR "/samples/etalon.txt"),
         "3"},
        {"lines of up to 77 characters", wideWorkFile, wideEtalon, "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.files << c.work;
        form->workSelection().DolgBetoltClick();
        ASSERT_TRUE(state.work.storedWork);
        ASSERT_TRUE(state.work.lineModeGuess);
        dialogs.files << c.etalon;
        dialogs.rules = {{QStringLiteral(u"A javítandó dolgozat: "), Answer::Yes}};
        form->etalonSelection().EtlKijelolClick();
        ASSERT_EQ(form->panelText(3), QStringLiteral(u"Javítás"));
        const QStringList shown = editorLines();
        const QStringList batch = test::batchReport(c.work, c.etalon, {QStringLiteral("--stored")});
        EXPECT_EQ(test::comparableReport(shown), test::comparableReport(batch));
        EXPECT_TRUE(hasLineStarting(
            shown, QStringLiteral(u"  Hibaszám:        ") + QLatin1String(c.errors)))
            << shown.join(QLatin1Char('\n')).toStdString();
        // Every report row is one line on the screen.
        EXPECT_EQ(form->editor().displayLineCount(), form->editor().document()->blockCount());
    }
}

// The day's work file keeps the report's marks: reopened, every radical sign and every red
// mark is there again.
TEST_F(CopyingRoad, DailyWorkKeepsTheReportMarks)
{
    chooseEtalonForTimedCopy();
    for (const QString &line : kTypedLines) {
        type(line);
        enter();
    }
    tickUntilTimeUp();
    ASSERT_EQ(form->panelText(3), QStringLiteral(u"Javítás"));
    const QString report = form->editor().toPlainText();
    ASSERT_GT(report.count(QChar(0x221A)), 0) << report.toStdString();

    for (const QString &file : {state.files.dailyWorkFile, state.files.privateDailyWorkCopy}) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray bytes = readFile(file);
        EXPECT_FALSE(bytes.contains("??"));
        RichEditor reopened;
        ASSERT_TRUE(reopened.loadRtf(bytes));
        const QString text = reopened.toPlainText();
        EXPECT_TRUE(
            text.contains(report.section(QStringLiteral("  Kód:"), 0, 0).trimmed().left(200)));
        EXPECT_EQ(text.count(QChar(0x221A)), report.count(QChar(0x221A)));
        // The signs are red, bold and underlined, in the report's own face.
        const auto at = static_cast<int>(text.indexOf(QChar(0x221A)));
        QTextCursor cursor(reopened.document());
        cursor.setPosition(at + 1);
        EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(255, 0, 0));
        EXPECT_TRUE(cursor.charFormat().fontUnderline());
        EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
        EXPECT_NE(cursor.charFormat().fontFamilies().toStringList().value(0),
                  QStringLiteral("Symbol"));
    }
    EXPECT_EQ(form->editorP().toPlainText().count(QChar(0x221A)), report.count(QChar(0x221A)));
}

// Texts written on Linux are UTF-8: a work and an etalon saved that way are read as the
// same texts in code page 1250 are.
TEST_F(CopyingRoad, Utf8FilesAreReadAsTheirText)
{
    state.session.teacherMode = true;
    form->applyMode();
    const QString work = kTypedLines.join(QStringLiteral("\r\n"));
    const QString workFile = state.folders.dataFolder + QStringLiteral("kiss.txt");
    writeFile(workFile, work.toUtf8());
    const QString utf8Etalon = state.folders.dataFolder + QStringLiteral("DUNA8.TXT");
    writeFile(utf8Etalon, QByteArray("\xEF\xBB\xBF") + test::kDanubeEtalon.toUtf8());
    dialogs.files << workFile;
    form->workSelection().DolgBetoltClick();
    ASSERT_TRUE(state.work.storedWork);
    EXPECT_TRUE(form->editorD().toPlainText().contains(kTypedLines[1]));
    dialogs.files << utf8Etalon;
    dialogs.rules = {{QStringLiteral(u"A javítandó dolgozat: "), Answer::Yes}};
    form->etalonSelection().EtlKijelolClick();
    const QStringList shown = editorLines();
    EXPECT_TRUE(hasLineStarting(shown, QStringLiteral(u"  Hibaszám:        3")))
        << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(dialogs.wasShown(QStringLiteral(u"kódlapon")));

    // A character code page 1250 has no place for is named, not silently replaced.
    const QString odd = state.folders.dataFolder + QStringLiteral("odd.txt");
    writeFile(odd, QStringLiteral(u"Kiss Anna\r\n\r\nA Duna \u263A Európa").toUtf8());
    dialogs.files << odd;
    form->workSelection().DolgBetoltClick();
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral(u"U+263A")));
}

// An RTF file cut off in the middle: the user is told, sees what could be read, and the
// original is not saved over.
TEST_F(CopyingRoad, CutOffDocumentIsShownWithAWarning)
{
    state.session.teacherMode = true;
    form->applyMode();
    const QString cut = state.folders.dataFolder + QStringLiteral("cut.rtf");
    const QByteArray bytes = "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0 Kiss Anna\\par\\par "
                             "A Duna Eur\\'f3pa m\\'e1sodik\\par leghosszabb foly";
    writeFile(cut, bytes);
    dialogs.files << cut;
    form->workSelection().DolgBetoltClick();
    EXPECT_TRUE(dialogs.wasShown(QStringLiteral(u"A dokumentum sérült")));
    EXPECT_TRUE(form->editor().toPlainText().contains(QStringLiteral(u"leghosszabb foly")));
    EXPECT_EQ(readFile(cut), bytes);
}

// A file with nothing to copy, or no text at all, is no etalon: the one chosen before stays.
TEST_F(CopyingRoad, EtalonWithoutTextIsRefused)
{
    state.session.teacherMode = true;
    form->applyMode();
    dialogs.files << etalonFile;
    dialogs.rules = {{QStringLiteral(u"A javítandó dolgozat: "), Answer::No}};
    form->etalonSelection().EtlKijelolClick();
    ASSERT_TRUE(state.window.etalonChosen);

    struct Case
    {
        const char *name;
        const char *file;
        QByteArray bytes;
        const char16_t *message;
    };

    const Case cases[] = {
        {"empty", "URES.TXT", QByteArray(), u"nincs másolandó szöveg"},
        {"blanks only", "SZOKOZ.TXT", QByteArray("  \r\n\r\n   \r\n"), u"nincs másolandó szöveg"},
        {"a header only",
         "FEJ.TXT",
         QByteArray("Kiss Anna 10.B\r\n\r\n*\r\n"),
         u"nincs másolandó szöveg"},
        {"binary", "KEP.PNG", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), u"nem szöveg"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = state.folders.dataFolder + QString::fromLatin1(c.file);
        writeFile(path, c.bytes);
        dialogs.shown.clear();
        dialogs.files << path;
        form->etalonSelection().EtlKijelolClick();
        EXPECT_TRUE(dialogs.wasShown(QString::fromUtf16(c.message)));
        EXPECT_TRUE(state.window.etalonChosen);
        EXPECT_EQ(state.files.etalonPath, etalonFile);
        EXPECT_TRUE(form->editorE().toPlainText().contains(QStringLiteral(u"A Duna Európa")));
    }
}

// A copy killed in the middle (SIGKILL, no clean-up of any kind) is offered at the next start
// of the same student; its text is moved aside first, so the new typing cannot overwrite it.
TEST_F(CopyingRoad, TheNextStartOffersTheTextOfAKilledCopyAndKeepsItAside)
{
    useLoginFolders();
    const QString recovery = form->copyRecovery().path();
    const QString typed = kTypedBeforeKill;
    killInTheMiddleOfACopy();
    ASSERT_TRUE(QFileInfo::exists(recovery));

    // The next start: login as the same (unnamed) student, and "Yes".
    dialogs.rules = {{kRecoveryQuestion, Answer::Yes}};
    form->runDeferredStartup();
    ASSERT_EQ(form->copyRecovery().path(), recovery);
    EXPECT_TRUE(dialogs.wasShown(kRecoveryQuestion));
    const QString aside = state.folders.privateWorkFolder + QStringLiteral("WW_masolas_1.rtf");
    ASSERT_TRUE(QFileInfo::exists(aside));
    EXPECT_FALSE(QFileInfo::exists(recovery));
    EXPECT_EQ(form->editor().text(), typed);
    EXPECT_TRUE(form->editor().isModified());
    EXPECT_FALSE(form->editor().isReadOnly());

    // Choosing the etalon again and typing writes a new recovery file, never the kept one.
    const QByteArray kept = readFile(aside);
    dialogs.shown.clear();
    chooseEtalonForTimedCopy();
    type(kTypedLines[0]);
    clock.advanceMs(1000);
    form->clockWindow().tick();
    EXPECT_EQ(readFile(aside), kept);
    EXPECT_TRUE(QFileInfo::exists(recovery));
    EXPECT_FALSE(dialogs.wasShown(kRecoveryQuestion));
}

// A copy killed in the middle and taken back at the next start goes on as if nothing had
// happened: its etalon, its stopwatch time and its typing time are kept, and the finished copy
// is corrected with the figures of an uninterrupted one.
TEST_F(CopyingRoad, ARecoveredCopyGoesOnAndIsCorrectedWithTheRightFigures)
{
    useLoginFolders();
    killInTheMiddleOfACopy();

    dialogs.rules = {{kRecoveryQuestion, Answer::Yes}};
    form->runDeferredStartup();
    EXPECT_EQ(form->editor().text(), kTypedBeforeKill);
    EXPECT_TRUE(state.window.etalonChosen);
    EXPECT_EQ(state.files.etalonPath, etalonFile);
    EXPECT_TRUE(form->editorE().toPlainText().contains(QStringLiteral(u"A Duna Európa")));
    EXPECT_FALSE(state.window.viewing);
    EXPECT_FALSE(form->editor().isReadOnly());
    EXPECT_TRUE(state.stopwatch.stopwatchRunning);
    EXPECT_EQ(state.preferences.stopwatchMinutes, 3);
    EXPECT_EQ(form->stopwatch().elapsedMs(), 9'400);
    EXPECT_EQ(state.typing.firstKeystrokeTime.msecsTo(clock.now()), 9'400);
    EXPECT_TRUE(form->action(Act::Correct)->isEnabled());

    // The copy goes on where it stopped, to the end of the time.
    type(kTypedLines[1].mid(22));
    enter();
    for (const QString &line : kTypedLines.mid(2)) {
        type(line);
        enter();
    }
    tickUntilTimeUp();
    ASSERT_EQ(form->panelText(3), QStringLiteral(u"Javítás"));
    // From the first key to the time-up: the whole three minutes, the part before the kill too.
    EXPECT_GT(state.stopwatch.typingDurationMs, 180'000);
    EXPECT_LE(state.stopwatch.typingDurationMs, 181'400);

    const QStringList shown = editorLines();
    const QString report = shown.join(QLatin1Char('\n'));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown[0].contains(QStringLiteral("2026. 03. 02. "))) << report.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral(u"  Hibaszám:        3"))) << report.toStdString();
    const auto [keystrokes, rows] = keystrokesAndMinuteRows(shown);
    EXPECT_EQ(rows, keystrokes);
    const int perMinute = keystrokes * 60'000 / static_cast<int>(state.stopwatch.typingDurationMs);
    EXPECT_TRUE(report.contains(QStringLiteral(u"(%1 leütés percenként)").arg(perMinute))
                || report.contains(QStringLiteral(u"(%1 leütés percenként)").arg(perMinute + 1)))
        << report.toStdString();
}

// Every question whose "Igen" throws typed text away has "Nem" for its default: a hasty
// Enter keeps the text.
TEST_F(CopyingRoad, QuestionsThatThrowTypedTextAwayDefaultToNo)
{
    ScriptedDialogs plain;
    state.dialogs = &plain;
    form->editor().setText(QStringLiteral("Kiss Anna munkája"));
    form->editor().setModified(true);
    plain.fileNames.push_back(etalonFile);
    form->etalonSelection().EtlKijelolClick();
    form->stopwatch().chooseLength(3);
    ASSERT_FALSE(plain.shown.empty());
    QStringList asked;
    for (const ShownMessage &m : plain.shown) {
        if (m.text.contains(QStringLiteral(u"törölhető"))
            || m.text.contains(QStringLiteral(u"eldob"))) {
            asked << m.text;
            EXPECT_EQ(m.buttons, MessageButtons::YesNoDefaultNo) << m.text.toStdString();
        }
    }
    EXPECT_TRUE(asked.join(QLatin1Char('|'))
                    .contains(QStringLiteral(u"A szerkesztőben lévő szöveg törölhető?")));
    // Enter kept the text above the copy.
    EXPECT_TRUE(form->editor().text().startsWith(QStringLiteral(u"Kiss Anna munkája")));

    // A running stopwatch switched off asks before the copy goes.
    form->stopwatch().start();
    plain.shown.clear();
    form->stopwatch().switchOff();
    ASSERT_EQ(plain.shown.size(), 1u);
    EXPECT_EQ(plain.shown[0].buttons, MessageButtons::YesNoDefaultNo);
    EXPECT_TRUE(state.stopwatch.stopwatchRunning);
    state.dialogs = &dialogs;
}

// What a start finds beside the recovery file decides what is offered; whatever the answer,
// the interrupted text stays on disk under a numbered name.
TEST_F(CopyingRoad, StartSettlesRecoveryFilesAndOffersOnlyAnInterruptedCopy)
{
    enum class Temp {
        None,
        Complete,
        Torn
    };

    const struct
    {
        const char *name;
        bool recovery; // a recovery file with "from the recovery file"
        bool olderThanTodaysWork;
        Temp temp; // a temporary file left beside it, newer
        Answer answer;
        const char *offered; // the text restored on "Yes"; nullptr: no question
    } cases[] = {
        {"nothing there", false, false, Temp::None, Answer::Yes, nullptr},
        {"interrupted copy, yes", true, false, Temp::None, Answer::Yes, "from the recovery file"},
        {"interrupted copy, no", true, false, Temp::None, Answer::No, "from the recovery file"},
        {"saved into the day's work since", true, true, Temp::None, Answer::Yes, nullptr},
        {"newer whole temporary copy",
         true,
         false,
         Temp::Complete,
         Answer::Yes,
         "from the temporary file"},
        {"torn temporary copy", true, false, Temp::Torn, Answer::Yes, "from the recovery file"},
        {"only a torn temporary copy", false, false, Temp::Torn, Answer::Yes, nullptr},
        {"only a whole temporary copy",
         false,
         false,
         Temp::Complete,
         Answer::Yes,
         "from the temporary file"},
    };

    useLoginFolders();
    const QString recovery = form->copyRecovery().path();
    const QString folder = QFileInfo(recovery).absolutePath();
    const QString temp = folder + QStringLiteral("/.") + QFileInfo(recovery).fileName()
        + QStringLiteral(".kxtmp-a1B2c3");
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-600);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        QDir(state.folders.studentFolder).removeRecursively();
        QDir().mkpath(folder);
        QDir().mkpath(state.folders.studentFolder);
        auto write = [](const QString &path, const QString &text) {
            RichEditor editor;
            editor.setPlainText(text);
            ASSERT_TRUE(saveWorkFile(editor, path));
        };
        if (c.recovery) {
            write(recovery, QStringLiteral("from the recovery file"));
            setModified(recovery, earlier);
        }
        if (c.olderThanTodaysWork) {
            const QString todays = state.folders.studentFolder + QStringLiteral("0302WW.RTF");
            write(todays, QStringLiteral("the day's work"));
        }
        if (c.temp != Temp::None) {
            write(temp, QStringLiteral("from the temporary file"));
            if (c.temp == Temp::Torn) {
                QFile torn(temp);
                ASSERT_TRUE(torn.open(QIODevice::ReadWrite));
                ASSERT_TRUE(torn.resize(torn.size() / 2));
            }
        }

        form = std::make_unique<TMainForm>(state);
        form->execDialog = [](QDialog &) {
            return int(QDialog::Rejected);
        };
        form->keyboardLanguageProbe = [] {
            return QStringLiteral("Hungarian");
        };
        scriptCancelledLogin(*form);
        dialogs.shown.clear();
        dialogs.rules = {{kRecoveryQuestion, c.answer}};
        form->runDeferredStartup();
        ASSERT_EQ(form->copyRecovery().path(), recovery);

        EXPECT_EQ(dialogs.wasShown(kRecoveryQuestion), c.offered != nullptr);
        EXPECT_FALSE(QFileInfo::exists(temp));
        const QString aside = folder + QStringLiteral("/WW_masolas_1.rtf");
        if (c.offered) {
            RichEditor kept;
            ASSERT_TRUE(kept.loadRtf(readFile(aside)));
            EXPECT_EQ(kept.text(), QLatin1String(c.offered));
            EXPECT_FALSE(QFileInfo::exists(recovery));
            EXPECT_EQ(form->editor().text(),
                      c.answer == Answer::Yes ? QLatin1String(c.offered) : QString());
        } else {
            EXPECT_FALSE(QFileInfo::exists(aside));
            EXPECT_EQ(QFileInfo::exists(recovery), c.recovery);
            EXPECT_TRUE(form->editor().text().isEmpty());
        }
    }
}

// A recovery file that cannot be written is told in panel 4 at once; a later good write
// clears the word.
TEST_F(CopyingRoad, FailedRecoverySaveIsToldAtOnce)
{
    const QString blocker = m_dir.path() + QStringLiteral("/blocker");
    writeFile(blocker, "a file where a folder should be");
    const QString good = state.folders.privateWorkFolder;
    state.folders.privateWorkFolder = blocker + QStringLiteral("/WW/");
    test::typeKeys(form->editor(), QStringLiteral("abc"));
    clock.advanceMs(1000);
    form->clockWindow().tick();
    EXPECT_EQ(form->panelText(4), kRecoverySaveFailed);

    state.folders.privateWorkFolder = good;
    test::typeKeys(form->editor(), QStringLiteral("d"));
    clock.advanceMs(1000);
    form->clockWindow().tick();
    EXPECT_NE(form->panelText(4), kRecoverySaveFailed);
    EXPECT_TRUE(QFileInfo::exists(form->copyRecovery().path()));
}

// Accepting the proposed length arms the stopwatch as choosing one from the menu does: the
// label shows the length before the first key either way.
TEST_F(CopyingRoad, ArmedStopwatchShowsItsLengthBeforeTheFirstKey)
{
    dialogs.files << etalonFile;
    dialogs.rules = {{QStringLiteral(u"Dolgozat megírása ebben a szerkesztőben?"), Answer::Yes},
                     {QStringLiteral(u"Másolás írása időre"), Answer::Yes},
                     {QStringLiteral(u"A stopper beállítása: 10 perc."), Answer::Yes}};
    form->etalonSelection().EtlKijelolClick();
    ASSERT_TRUE(state.stopwatch.timedCopyingArmed);
    EXPECT_FALSE(state.stopwatch.stopwatchRunning);
    EXPECT_EQ(form->stopwatch().label()->text(), QStringLiteral(" 10 perc"));

    form->stopwatch().chooseLength(5);
    EXPECT_EQ(form->stopwatch().label()->text(), QStringLiteral(" 5 perc"));
}

} // namespace
} // namespace kx

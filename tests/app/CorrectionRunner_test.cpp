// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/correction/CorrectionRunner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTextCharFormat>

#include "app/common/WorkBuffers.h"
#include "app/correction/ReportView.h"
#include "app/correction/THibaForm.h"
#include "assignments/WorkDocument.h"
#include "core/LineScrambler.h"
#include "correction/CorrectionPipeline.h"
#include "CorrectionRunFixture.h"
#include "platform/Cp1250Codec.h"
#include "platform/TextLayout.h"

namespace kx {
namespace {

// Six lines, each a paragraph of its own. chooseEtalon writes them to the etalon file with CR LF
// line ends and puts the same text into the etalon view, so a test can use either copy.
const QString kEtalon = QStringLiteral(u"Az alma piros, a körte sárga.\n"
                                       u"Reggel korán keltünk fel.\n"
                                       u"A vonat pontosan indult el.\n"
                                       u"Délután esett az eső.\n"
                                       u"Este mindenki fáradt volt.\n"
                                       u"Holnap újra találkozunk.");

// The etalon typed with errors in two words of its third line.
const QString kWork = QStringLiteral(u"Az alma piros, a körte sárga.\n"
                                     u"Reggel korán keltünk fel.\n"
                                     u"A vonar pontosan indut el.\n"
                                     u"Délután esett az eső.\n"
                                     u"Este mindenki fáradt volt.\n"
                                     u"Holnap újra találkozunk.");

// Adds nothing to the fixture and only gives the tests their suite name. GoogleTest builds a new
// object for each test, so the temporary folder, the program state, the main form and the counters
// start afresh every time.
class CorrectionRun : public test::CorrectionRunFixture
{ };

// Checks the window against the pipeline. The run goes through the form first, then the same texts
// go straight into correctTexts, and the report rows in the editor must match the rows of that
// outcome. The fixed lines below the rows are checked by their distance from the last row.
TEST_F(CorrectionRun, TypedWorkGivesTheReportOfThePipeline)
{
    chooseEtalon(kEtalon);
    typeWork(kWork);
    correct();

    EXPECT_EQ(form->panelText(3), QStringLiteral(u"Javítás"));
    EXPECT_TRUE(form->editor().isReadOnly());
    EXPECT_FALSE(form->editor().isModified());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("KE_1.rtf"));
    EXPECT_EQ(form->editor().caretPosition(), 0);

    // The same rows as the correction of the texts themselves, title line included.
    CorrectionRequest request;
    const QStringList shownWork = QStringList {editorLines()};
    // After the run the editor holds the report, so the typed text has to come from the backup
    // copy that the run wrote. Loading it into a second RichEditor gives back the plain lines.
    const QByteArray backup =
        readFile(state.folders.privateWorkFolder + QStringLiteral("KE_1.rtf"));
    ASSERT_FALSE(backup.isEmpty());
    RichEditor reread;
    ASSERT_TRUE(reread.loadRtf(backup));
    const QStringList typed = reread.text().split(QStringLiteral("\r\n"));
    // The flag is true for each line that another one follows. With six lines, indexes 0 to 4 get
    // true and index 5 gets false, because no Enter was typed after the last line.
    for (qsizetype i = 0; i < typed.size(); ++i) {
        request.work.push_back({toCp1250(typed[i]), i + 1 < typed.size()});
    }
    request.etalonText = toCp1250(form->editorE().text());
    request.correctionKeys = false;
    const auto tables = std::make_unique<CorrectionTables>();
    const CorrectionOutcome expected = correctTexts(*tables, request);
    ASSERT_FALSE(expected.rows.empty());
    const QStringList lines = editorLines();
    // An assertion rather than an expectation, because the code below indexes the list up to block
    // + 5, and QStringList must not be read past its end.
    ASSERT_GT(lines.size(), static_cast<qsizetype>(expected.rows.size() + 6));
    for (std::size_t i = 0; i < expected.rows.size(); ++i) {
        SCOPED_TRACE(i);
        QString row = fromCp1250(expected.rows[i].text);
        // The pipeline marks with an asterisk what the report shows as the radical sign, so the
        // expected row is converted before the comparison. Trimming both sides leaves indentation
        // and trailing blanks out of it.
        row.replace(QLatin1Char('*'), kRadicalSign);
        EXPECT_EQ(lines[static_cast<qsizetype>(i)].trimmed(), row.trimmed());
    }
    EXPECT_EQ(expected.errors, 2);
    // Index of the first line under the corrected rows. From there the order is fixed: a blank
    // line, the keystrokes with the work name, the error count, the etalon, and the grade at block
    // + 5. A new report line in between shifts these offsets.
    const int block = static_cast<int>(expected.rows.size());
    EXPECT_EQ(lines[block], QString());
    EXPECT_TRUE(lines[block + 1].startsWith(QStringLiteral(u"  Leütésszám:  ")));
    EXPECT_TRUE(lines[block + 1].contains(QStringLiteral("      Dolgozat: KE_1.rtf")));
    EXPECT_EQ(lines[block + 2], QStringLiteral(u"  Hibaszám:        2"));
    EXPECT_TRUE(lines[block + 3].contains(QStringLiteral("      Etalon: ")));
    EXPECT_TRUE(lines[block + 5].startsWith(QStringLiteral(u"  Osztályzat:")));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral(u"  Kód: ")));
    EXPECT_EQ(runner().lastErrors(), 2);
}

// An etalon without a title: its first paragraph is taken for one, so the cutting cannot
// place the work lines that copy it and asks at the third.
const QString kUntitledEtalon =
    QStringLiteral(u"Reggel korán keltünk, mert a vonat hétkor indult a folyó partján álló kis\n"
                   u"állomásról. A nagymama már várt minket a kertben, ahol a virágok között\n"
                   u"hosszú asztal állt. Az ebéd után a gyerekek a patakhoz szaladtak játszani.\n"
                   u"\n"
                   u"Délután esett az eső, ezért a házban maradtunk és régi könyveket olvastunk.\n"
                   u"A nagypapa elmesélte, hogyan épült a híd a völgy fölött a háború után.\n"
                   u"Este mindenki fáradt volt, de boldogan feküdtünk le a csendes szobában.");
// The same text as the untitled etalon, but typed as two running paragraphs: the line breaks
// inside a paragraph are blanks here and the empty line is gone. Its lines therefore come from the
// wrapping of the editor, not from Enters.
const QString kUntitledWork =
    QStringLiteral(u"Reggel korán keltünk, mert a vonat hétkor indult a folyó partján álló kis "
                   u"állomásról. A nagymama már várt minket a kertben, ahol a virágok között "
                   u"hosszú asztal állt. Az ebéd után a gyerekek a patakhoz szaladtak játszani.\n"
                   u"Délután esett az eső, ezért a házban maradtunk és régi könyveket olvastunk. "
                   u"A nagypapa elmesélte, hogyan épült a híd a völgy fölött a háború után. "
                   u"Este mindenki fáradt volt, de boldogan feküdtünk le a csendes szobában.");

// At the third line the cutting cannot place, the question offers three answers: correct
// without following the lines (the default), go on line by line, or stop.
TEST_F(CorrectionRun, LostLinesAreCorrectedWithoutLineFollowingOnRequest)
{
    // One answer to the question and what must follow from it: whether a report is made at all,
    // and whether its error row says that lines were not followed.
    struct Case
    {
        const char *name;
        int answer;
        bool reported;
        bool withoutLineFollowing;
    };

    // The answer is the index of the button in the order checked below, and -1 stands for closing
    // the box without a button. Closing must act like going on line by line, not like the default
    // button and not like stopping.
    const Case cases[] = {
        {"without line following", 0, true, true},
        {"line by line", 1, true, false},
        {"stop", 2, false, false},
        {"box closed", -1, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one form, and a finished report leaves the editor read-only, so it is
        // opened again before the next work is put in.
        form->editor().setReadOnly(false);
        // Display lines of about 60 characters.
        RichEditor &editor = form->editor();
        const qreal advance =
            QFontMetricsF(editor.document()->defaultFont()).horizontalAdvance(QLatin1Char('x'));
        // The wrap width is 60.5 times the advance of an x plus the document margin on both sides.
        // With an advance of 8 and a margin of 4 that is 484 + 8 = 492 pixels. The half character
        // keeps rounding from pushing the sixtieth x to the next line.
        editor.setLineWrapMode(QTextEdit::FixedPixelWidth);
        editor.setLineWrapColumnOrWidth(
            static_cast<int>(advance * 60.5 + 2 * editor.document()->documentMargin()));
        chooseEtalon(kUntitledEtalon);
        typeWork(kUntitledWork);
        dialogs.shown.clear();
        // The answer is given six times because the question can come up more than once in a run.
        // What is left over is cleared at the end of the case, so it can't answer for the next
        // one.
        dialogs.buttonAnswers = {c.answer, c.answer, c.answer, c.answer, c.answer, c.answer};
        correct();
        ASSERT_TRUE(messageShown(QStringLiteral(u"Megszakítja a sortartó javítást?")));
        EXPECT_EQ(dialogs.lastButtons,
                  (QStringList {QStringLiteral(u"&Sorkövetés nélküli javítás"),
                                QStringLiteral(u"&Folytatás soronként"),
                                QStringLiteral(u"&Megszakítás")}));
        EXPECT_EQ(form->panelText(3) == QStringLiteral(u"Javítás"), c.reported);
        // The first half guards the second: when the run was stopped there is no error row,
        // lineStartingWith gives -1, and the list must not be indexed with that.
        EXPECT_EQ(lineStartingWith(QStringLiteral(u"  Hibaszám:")) >= 0
                      && editorLines()[lineStartingWith(QStringLiteral(u"  Hibaszám:"))].contains(
                          QStringLiteral(u"Sorkövetés nélküli javítás")),
                  c.withoutLineFollowing);
        if (c.withoutLineFollowing) {
            // The copied first paragraph is graded, not charged as lines typed in addition.
            EXPECT_LE(runner().lastErrors(), 3);
        }
        dialogs.buttonAnswers.clear();
        form->editor().setReadOnly(false);
    }
}

// Formats are read through formatAt, which puts the cursor behind the wanted character, since
// QTextCursor::charFormat gives the format of the character before the cursor. Columns here are
// therefore plain 0-based character indexes.
TEST_F(CorrectionRun, MarkedCharacterIsRedBoldUnderlinedAndCountsGreen)
{
    chooseEtalon(kEtalon);
    typeWork(kWork);
    correct();

    const int row = lineStartingWith(QStringLiteral("2>"));
    ASSERT_GE(row, 0);
    const QString text = editorLines()[row];
    // The wrong letter is the r of "vonar", at offset 4 from the start of the word (v 0, o 1, n 2,
    // a 3, r 4).
    const int wrong = static_cast<int>(text.indexOf(QStringLiteral("vonar"))) + 4;
    const QTextCharFormat mark = formatAt(row, wrong);
    EXPECT_EQ(mark.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(mark.fontWeight(), QFont::Bold);
    EXPECT_TRUE(mark.fontUnderline());
    const QTextCharFormat prefix = formatAt(row, 0);
    EXPECT_EQ(prefix.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(prefix.fontWeight(), QFont::Bold);
    // The last character of the row belongs to the count at its end, which is green, while the
    // count in the prefix at the start of the same row is red and bold.
    const QTextCharFormat count = formatAt(row, static_cast<int>(text.size()) - 1);
    EXPECT_EQ(count.foreground().color(), QColor(0, 128, 0));
    const int plain = lineStartingWith(QStringLiteral("  Reggel"));
    ASSERT_GE(plain, 0);
    EXPECT_EQ(formatAt(plain, 3).foreground().color(), QColor(Qt::black));
    const int keystrokes = lineStartingWith(QStringLiteral(u"  Leütésszám:"));
    EXPECT_EQ(formatAt(keystrokes, 3).foreground().color(), QColor(0, 0, 255));
    EXPECT_TRUE(formatAt(keystrokes, 3).fontItalic());
    EXPECT_EQ(formatAt(0, 3).foreground().color(), QColor(0, 0, 255)) << "the title line";
}

// Follows the files of a student's run: the numbered backup, the scratch copy and the daily work,
// which is kept in the private and in the student folder with the same bytes. The second half
// shows that the numbering and the daily work carry on within one session.
TEST_F(CorrectionRun, FilesBackupWithMarkAndDailyWork)
{
    chooseEtalon(kEtalon);
    typeWork(kWork);
    correct();

    const QString backup = state.folders.privateWorkFolder + QStringLiteral("KE_1.rtf");
    EXPECT_TRUE(HasWorkFileMark(backup));
    EXPECT_EQ(state.correction.correctionRuns, 1);
    EXPECT_TRUE(QFileInfo::exists(state.files.scratchRtf));
    EXPECT_EQ(state.files.workPath, state.folders.dataFolder + names::kUnnamed);

    ASSERT_FALSE(state.files.privateDailyWorkCopy.isEmpty());
    EXPECT_TRUE(HasWorkFileMark(state.files.privateDailyWorkCopy));
    EXPECT_EQ(readFile(state.files.dailyWorkFile), readFile(state.files.privateDailyWorkCopy));
    EXPECT_TRUE(state.files.dailyWorkFile.startsWith(state.folders.studentFolder));
    EXPECT_EQ(state.correction.dailyWorkStart, 0);
    EXPECT_TRUE(form->editorP().text().contains(QStringLiteral(u"  Hibaszám:        2")));
    EXPECT_GT(state.correction.dailyWorkEnd, state.correction.dailyWorkStart);
    EXPECT_TRUE(form->action(Act::Today)->isEnabled());

    // A second run is numbered 2 and appended after the first report.
    const int firstEnd = state.correction.dailyWorkEnd;
    // The first run left its report in a read-only editor, so a new document comes before the
    // second work. The etalon and the counters in the state stay as they were.
    form->newDocument();
    typeWork(kWork);
    correct();
    EXPECT_TRUE(QFileInfo::exists(state.folders.privateWorkFolder + QStringLiteral("KE_2.rtf")));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("KE_2.rtf"));
    // The second report starts one position after the end of the first: if the first ended at 500,
    // the second starts at 501. The end has to be saved before the second run, which moves both
    // values.
    EXPECT_EQ(state.correction.dailyWorkStart, firstEnd + 1);
}

// A student who copies again the same day in a new run of the program keeps the earlier
// copies: the numbering goes on after the highest number in the folder.
TEST_F(CorrectionRun, NumberingGoesOnAfterTheCopiesOfEarlierRuns)
{
    QDir().mkpath(state.folders.privateWorkFolder);
    const QString first = state.folders.privateWorkFolder + QStringLiteral("KE_1.rtf");
    // The different case of the name is deliberate: the search for earlier copies must ignore
    // case. With numbers 1 and 3 in the folder the next copy is 4, and the gap at 2 is not filled.
    const QString third = state.folders.privateWorkFolder + QStringLiteral("ke_3.RTF");
    for (const QString &earlier : {first, third}) {
        QFile file(earlier);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1 an earlier copy}");
    }
    // The counter in the state is still zero, so the 4 expected below can only come from the files
    // in the folder.
    ASSERT_EQ(state.correction.correctionRuns, 0);

    chooseEtalon(kEtalon);
    typeWork(kWork);
    correct();

    EXPECT_EQ(state.correction.correctionRuns, 4);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("KE_4.rtf"));
    EXPECT_TRUE(HasWorkFileMark(state.folders.privateWorkFolder + QStringLiteral("KE_4.rtf")));
    EXPECT_EQ(readFile(first), QByteArray("{\\rtf1 an earlier copy}"));
    EXPECT_EQ(readFile(third), QByteArray("{\\rtf1 an earlier copy}"));
    EXPECT_TRUE(form->editorP().text().contains(QStringLiteral("Dolgozat: KE_4.rtf")));
}

// A run before the typing filter has allowed the correction, shown here by the disabled action.
// The text goes to the scratch RTF, the editor is emptied and the timed copying is disarmed, but
// no numbered backup is made.
TEST_F(CorrectionRun, TooFewKeystrokesSavesTheScratchCopy)
{
    chooseEtalon(kEtalon);
    form->editor().setText(QStringLiteral("Az alma"));
    state.stopwatch.timedCopyingArmed = true;
    form->action(Act::Correct)->setEnabled(false);
    correct();

    EXPECT_TRUE(messageShown(QStringLiteral(u"A kevés leütésszám miatt a munka nem javítható!")));
    EXPECT_TRUE(
        messageShown(QStringLiteral(u"A program biztonsági mentést végzett az alábbi fájlba:")));
    EXPECT_EQ(beeps, 2);
    RichEditor saved;
    ASSERT_TRUE(saved.loadRtf(readFile(state.files.scratchRtf)));
    EXPECT_EQ(saved.text(), QStringLiteral("Az alma"));
    EXPECT_TRUE(form->editor().text().isEmpty());
    EXPECT_FALSE(state.stopwatch.timedCopyingArmed);
    EXPECT_NE(form->panelText(3), QStringLiteral(u"Javítás"));
    EXPECT_EQ(state.correction.correctionRuns, 0);
}

TEST_F(CorrectionRun, TooEarlyWithLongTextAndUnwritableScratchKeepsTheWork)
{
    chooseEtalon(kEtalon);
    const QString typed = QStringLiteral("Az alma piros, a korte sarga, reggel");
    form->editor().setText(typed);
    state.stopwatch.timedCopyingArmed = true;
    // These folders don't exist and QFile doesn't create them, so the scratch copy can't be
    // written. Unlike the test above, the editor must then keep its text.
    state.files.scratchRtf = state.folders.dataFolder + QStringLiteral("nincs/ilyen/Temp.RTF");
    form->action(Act::Correct)->setEnabled(false);
    correct();

    EXPECT_TRUE(messageShown(QStringLiteral(u"Hozzáférési jogosultság hiányzik")));
    EXPECT_TRUE(messageShown(QStringLiteral(u"A program nem tudott biztonsági mentést végezni")));
    EXPECT_EQ(form->editor().text(), typed) << "the only copy of the work stays";
}

// The unmodified editor, the stored work flag and the shared path together describe a work opened
// from the etalon file itself. The run must refuse it with a message naming both files, and leave
// the editor open for typing.
TEST_F(CorrectionRun, SameFileAsWorkAndEtalonIsRefused)
{
    chooseEtalon(kEtalon);
    typeWork(kEtalon);
    form->editor().setModified(false);
    state.work.storedWork = true;
    state.files.workPath = state.files.etalonPath;
    correct();

    EXPECT_TRUE(messageShown(QStringLiteral(u"A kért értékelés nem hajtható végre!\r\n\r\n"
                                            u"   A kijelölt dolgozat: level.txt\r\n"
                                            u"   A kijelölt etalon:     level.txt")));
    EXPECT_NE(form->panelText(3), QStringLiteral(u"Javítás"));
    EXPECT_FALSE(form->editor().isReadOnly());
}

TEST_F(CorrectionRun, WithoutEtalonOnlyBeeps)
{
    typeWork(kWork);
    correct();
    EXPECT_EQ(beeps, 2);
    // The editor gives its text back with CR LF line ends, so the expected text is converted. The
    // copy is needed because replace changes the string in place.
    EXPECT_EQ(form->editor().text(),
              QString(kWork).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

TEST_F(CorrectionRun, ScratchSaveFailureAsksToEndTheProgram)
{
    chooseEtalon(kEtalon);
    typeWork(kWork);
    state.files.scratchRtf = state.folders.dataFolder + QStringLiteral("nincs/ilyen/Temp.RTF");
    // Cancel at the first question leads to a second attempt, which fails on the same missing
    // folder, and Yes at the second question ends the program. The endProgram hook of the fixture
    // only counts the request, so the editor can still be checked afterwards.
    dialogs.answers = {Answer::Cancel, Answer::Yes};
    correct();

    int asked = 0;
    for (const ShownMessage &m : dialogs.shown) {
        asked += m.text.startsWith(QStringLiteral(u"Hozzáférési hiba.\r\n")) ? 1 : 0;
    }
    EXPECT_EQ(asked, 2) << "Cancel tries again";
    EXPECT_EQ(endRequests, 1);
    EXPECT_NE(form->panelText(3), QStringLiteral(u"Javítás"));
    EXPECT_FALSE(form->editor().text().isEmpty());
}

// Two wrong words in 10 keystrokes are 200 per mille: still a report. Three are not.
TEST_F(CorrectionRun, PerMilleOf200IsStillCorrected)
{
    struct Case
    {
        const char *name;
        QString etalon;
        QString work;
        bool report;
    };

    // The first case is the limit itself: 2 errors in 10 keystrokes give 2 / 10 * 1000 = 200,
    // which still passes. The second text is one character shorter, so counted the same way it
    // gives 3 / 9 * 1000, about 333, and is refused.
    const Case cases[] = {
        {"exactly 200", QStringLiteral("abcd efgh\nijkl"), QStringLiteral("abcx efgx"), true},
        {"above 200", QStringLiteral("ab cd ef\nijkl"), QStringLiteral("ax cx ex"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        form->newDocument();
        chooseEtalon(c.etalon);
        typeWork(c.work);
        correct();
        const bool refused = messageShown(QStringLiteral(u"Javíthatatlan!"));
        EXPECT_EQ(refused, !c.report);
        EXPECT_EQ(form->panelText(3) == QStringLiteral(u"Javítás"), c.report);
        if (c.report) {
            EXPECT_GE(lineStartingWith(QStringLiteral(u"  Hibaezrelék: 200,00")), 0)
                << form->editor().text().toStdString();
        } else {
            // After a refusal the typed text is still in the editor. The check is for containing
            // it, so other text may stand around it.
            EXPECT_TRUE(form->editor().text().contains(c.work));
            EXPECT_TRUE(form->action(Act::WorkView)->isEnabled());
        }
    }
}

// The grade row ends with the number of correction key presses and the minutes of the stopwatch.
// The run then disarms the timed copying and sets the presses to zero, so that neither counts
// towards the next work.
TEST_F(CorrectionRun, TimedCopyNamesTheStopwatchInTheGradeRow)
{
    chooseEtalon(kEtalon);
    typeWork(kWork);
    state.stopwatch.timedCopyingArmed = true;
    state.preferences.stopwatchMinutes = 5;
    state.typing.correctionKeys = true;
    state.typing.correctionPresses = 3;
    correct();

    const int grade = lineStartingWith(QStringLiteral(u"  Osztályzat:"));
    ASSERT_GE(grade, 0);
    EXPECT_TRUE(editorLines()[grade].endsWith(QStringLiteral("    (3 javítás)  - 5 perces -")))
        << editorLines()[grade].toStdString();
    EXPECT_FALSE(state.stopwatch.timedCopyingArmed);
    EXPECT_EQ(state.typing.correctionPresses, 0);
}

TEST_F(CorrectionRun, SeriesExerciseAppendsItsResultLineAndHandsOn)
{
    // Stands in for the next step of a series and counts how often the runner hands over. The
    // runner is given its address, so it has to live until the correction is done.
    struct Step : ExerciseSeriesStep
    {
        int calls = 0;

        void afterCorrection() override { ++calls; }
    } step;

    runner().seriesStep = &step;
    chooseEtalon(kEtalon, QStringLiteral("sor1.txt"));
    state.etalon.seriesMode = true;
    state.etalon.exerciseId = QStringLiteral("3.");
    // The etalon has 152 characters and five line breaks, which makes 162 when each break counts
    // as CR and LF.
    state.correction.exerciseCharacters = 162;
    state.correction.exerciseLines = 6;
    typeWork(kWork);
    correct();

    EXPECT_EQ(step.calls, 1);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("\"FS_3.\""));
    const QByteArray stored =
        readFile(state.folders.privateWorkFolder + QStringLiteral("sor1.FSR"));
    ASSERT_TRUE(stored.endsWith("\r\n"));
    EXPECT_EQ(readFile(state.folders.studentFolder + QStringLiteral("sor1.FSR")), stored);
    // Only the text before the line end is scrambled, so the closing CR LF is cut off first. The
    // assertion above makes sure that those two bytes are there.
    const std::string line = scrambler::unscramble(stored.left(stored.size() - 2).toStdString());
    const std::string daily = toCp1250(QFileInfo(state.files.privateDailyWorkCopy).fileName());
    EXPECT_EQ(line.substr(0, 2), "3.") << line;
    // The result line holds the 162 characters and the two errors as one group.
    EXPECT_NE(line.find("/162-2="), std::string::npos) << line;
    EXPECT_NE(line.find(daily + "=0*"), std::string::npos) << line;
    EXPECT_EQ(line.back(), 'N');
    EXPECT_TRUE(state.etalon.exerciseId.isEmpty());
}

// With an internet text the report opens with the student header instead of the title: the two
// memo lines, then the time of finishing, then the note on the changed clock. The scratch text
// gets the same memo lines, but without the two blanks of indentation.
TEST_F(CorrectionRun, InternetTextGetsItsStudentHeaderAndScratchText)
{
    chooseEtalon(kEtalon);
    state.internet.internetTextInUse = true;
    state.window.clockChanged = true;
    form->fejlecMemo() = QStringList {QStringLiteral(u"Kiss Éva 9.A"), QStringLiteral("Iskola")};
    state.stopwatch.endTime = clock.now();
    typeWork(kWork);
    correct();

    const QStringList lines = editorLines();
    ASSERT_GT(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral(u"  Kiss Éva 9.A"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("  Dolgozat befejezve: ")));
    EXPECT_EQ(lines[3], QStringLiteral(u"  A rendszeridő változott"));
    EXPECT_EQ(formatAt(0, 3).foreground().color(), QColor(0, 0, 255));
    EXPECT_TRUE(formatAt(0, 3).fontItalic());
    EXPECT_TRUE(
        lines.contains(QStringLiteral(u"  Hibaszám:        2      Hibajelzés kikapcsolva")));
    // The scratch text is stored in code page 1250, so it is decoded before it is compared. Its
    // last line ends with CR LF too, although no Enter was typed there.
    const QString scratch = fromCp1250(readFile(state.files.scratchText));
    EXPECT_TRUE(scratch.startsWith(QStringLiteral(u"Kiss Éva 9.A\r\nIskola\r\n")))
        << scratch.toStdString();
    EXPECT_TRUE(scratch.contains(QStringLiteral(u"Holnap újra találkozunk.\r\n")));
}

TEST_F(CorrectionRun, TeacherCorrectsAStoredWorkAgainAndAgain)
{
    state.session.teacherMode = true;
    chooseEtalon(kEtalon);
    const QString stored = state.folders.dataFolder + QStringLiteral("DOLGOZAT/kiss.rtf");
    typeWork(kWork);
    // Has to come after typeWork, which marks the editor as modified. A modified text would not
    // count as the unchanged stored work that this test needs.
    form->editor().setModified(false);
    state.work.storedWork = true;
    state.files.workPath = stored;
    {
        // The block closes the file before the correction starts, so the whole work is on disk by
        // then.
        QFile file(stored);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(form->editor().saveRtf());
    }
    correct();

    EXPECT_EQ(form->panelText(3), QStringLiteral(u"Javítás"));
    EXPECT_EQ(state.correction.correctionRuns, 0) << "a stored work unchanged gets no backup";
    EXPECT_EQ(form->panelText(4), QStringLiteral("   162 - 2 - 0"));
    EXPECT_TRUE(form->action(Act::Correct)->isEnabled());
    const int grade = lineStartingWith(QStringLiteral(u"  Osztályzat:"));
    ASSERT_GE(grade, 0);
    EXPECT_TRUE(editorLines()[grade].contains(QStringLiteral(" Enterek száma: ")));
    EXPECT_TRUE(
        editorLines().join(QLatin1Char('\n')).contains(QStringLiteral("Dolgozat mentve: ")));
}

TEST_F(CorrectionRun, TeacherReportHasNoCode)
{
    state.session.teacherMode = true;
    chooseEtalon(kEtalon);
    typeWork(kWork);
    correct();
    // In a student's report this is the last line; here no line may start with it.
    EXPECT_EQ(lineStartingWith(QStringLiteral(u"  Kód: ")), -1);
    EXPECT_TRUE(form->editorP().text().isEmpty()) << "no daily work in teacher mode";
}

// Adjusting row errors by hand: from 2 to 1, then a second adjustment.
TEST_F(CorrectionRun, AdjustsRowErrorsTwice)
{
    chooseEtalon(kEtalon);
    typeWork(kWork);
    correct();
    const int row = lineStartingWith(QStringLiteral("2>"));
    ASSERT_GE(row, 0);

    // Each call selects the two characters of the prefix, opens the dialog through the right-click
    // path and accepts it with the new count. The prefix, the error row, the formats and the count
    // kept by the runner must all follow.
    adjust(row, 1);
    ASSERT_FALSE(shownDialogs.isEmpty());
    // The editor line is 0-based while the dialog title and the note in the report count from 1,
    // hence row + 1.
    EXPECT_EQ(shownDialogs.last(), QStringLiteral(u"Hiba korrekció - %1. sor").arg(row + 1));
    QStringList lines = editorLines();
    EXPECT_TRUE(lines[row].startsWith(QStringLiteral("1>")));
    EXPECT_EQ(formatAt(row, 0).foreground().color(), QColor(0, 128, 0));
    EXPECT_NE(formatAt(row, 0).fontWeight(), QFont::Bold);
    const int note = lineStartingWith(QStringLiteral(u"  Hibaszám javítva a "));
    ASSERT_GE(note, 0);
    EXPECT_EQ(lines[note],
              QStringLiteral(u"  Hibaszám javítva a %1. sorban: 2 helyett 1").arg(row + 1));
    EXPECT_EQ(lines.last(), QStringLiteral("            ******"));
    EXPECT_TRUE(lines.contains(QStringLiteral(u"  Hibaszám:        1")));
    EXPECT_EQ(formatAt(note, 3).foreground().color(), QColor(0, 128, 0));
    EXPECT_FALSE(formatAt(note, 3).fontItalic());
    EXPECT_FALSE(form->editor().isModified());
    EXPECT_EQ(runner().lastErrors(), 1);

    adjust(row, 0);
    lines = editorLines();
    // The heading of the amended evaluation appears once however many adjustments are made, while
    // each adjustment adds its own note. The row of asterisks stays the last line.
    EXPECT_EQ(lines.count(QStringLiteral(u"  *** JAVÍTOTT ÉRTÉKELÉS ***")), 1);
    EXPECT_EQ(lines.filter(QStringLiteral(u"  Hibaszám javítva a ")).size(), 2);
    EXPECT_TRUE(lines.contains(QStringLiteral(u"  Hibaszám:        0")));
    EXPECT_EQ(lines.last(), QStringLiteral("            ******"));
    EXPECT_EQ(runner().lastErrors(), 0);
}

TEST_F(CorrectionRun, CancelledAdjustmentOnlyMovesTheSelection)
{
    chooseEtalon(kEtalon);
    typeWork(kWork);
    correct();
    const QString before = form->editor().text();
    // A negative count makes the helper reject the dialog. The report must stay as it was, with a
    // two-character prefix selected afterwards.
    adjust(1, -1);
    EXPECT_EQ(form->editor().text(), before);
    EXPECT_EQ(form->editor().selectedPlainText(), QStringLiteral("2>"));
}

TEST_F(CorrectionRun, PrefixWithoutErrorsOpensTheDialogWithZero)
{
    chooseEtalon(kEtalon);
    typeWork(kWork);
    correct();
    const int row = lineStartingWith(QStringLiteral("  Reggel"));
    ASSERT_GE(row, 0);
    RichEditor &editor = form->editor();
    // setSelection counts in the editor's own positions, so the block position given by Qt is
    // converted first.
    editor.setSelection(editor.fromQtPosition(editor.document()->findBlockByNumber(row).position()),
                        2);
    QString shownOld;
    // The old count is read while the dialog is open, from the field it was prepared with. A
    // prefix of two blanks means a row without errors and must show as 0.
    dialogAnswer = [&shownOld](QDialog &dialog) {
        shownOld = dialog.findChild<QLineEdit *>(QStringLiteral("EHin"))->text();
        return int(QDialog::Rejected);
    };
    EXPECT_TRUE(runner().adjustFromRightClick());
    EXPECT_EQ(shownOld, QStringLiteral("0"));
}

TEST_F(CorrectionRun, ReportFontSizeFollowsTheEditorFont)
{
    state.preferences.editorFontHeight = 14;
    chooseEtalon(kEtalon);
    typeWork(kWork);
    correct();
    EXPECT_EQ(formatAt(3, 3).fontPointSize(), 11.0);
    EXPECT_EQ(formatAt(0, 3).fontPointSize(), 11.0);
}

// The text looks just like a row with errors, but no correction has been run, so the right click
// is not taken over and no dialog opens.
TEST_F(CorrectionRun, RightClickOutsideAReportIsNotAnAdjustment)
{
    form->editor().setText(QStringLiteral("2> szoveg"));
    form->editor().setSelection(0, 2);
    EXPECT_FALSE(runner().adjustFromRightClick());
    EXPECT_TRUE(shownDialogs.isEmpty());
}

TEST_F(CorrectionRun, ErrorDialogKeepsTheCountToOneDigit)
{
    THibaForm &dialog = runner().errorDialog();
    dialog.prepare(5, 2);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral(u"Hiba korrekció - 5. sor"));
    // Values outside 0 to 9 are brought to the nearer limit: 12 becomes 9 and -1 becomes 0. A
    // single digit keeps a prefix such as "2>" two characters wide, which is the width the
    // adjustment selects.
    dialog.setNewCount(12);
    EXPECT_EQ(dialog.newCount(), 9);
    dialog.setNewCount(-1);
    EXPECT_EQ(dialog.newCount(), 0);
}

} // namespace
} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise series road, the summaries of the Előzmények menu and the results list,
// driven through the main window with scripted answers.
#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QTextLayout>

#include "../support/HostileFiles.h"
#include "app/common/WorkBuffers.h"
#include "app/editor/WorkDocument.h"
#include "app/records/ClassDayForm.h"
#include "app/records/RecordsCommands.h"
#include "app/records/ResultsListCommands.h"
#include "app/records/TEredmForm.h"
#include "app/records/TSelFileForm.h"
#include "app/records/TSelFileForm2.h"
#include "app/selection/ExerciseSeriesRunner.h"
#include "app/selection/TFsorForm.h"
#include "app/selection/WorkSelection.h"
#include "core/LineScrambler.h"
#include "CorrectionRunFixture.h"
#include "platform/Cp1250Codec.h"
#include "platform/SafeFile.h"
#include "students/FolderNames.h"

namespace kx::test {
namespace {

const QString kSeriesQuestion = QStringLiteral("\r\nA kijelölt szöveg egy FELADATSOR?\r\n");

// A series of twelve exercises 1.1 … 1.12 of two lines each.
QByteArray seriesText()
{
    // The file is in Windows-1250, as the escapes for á, ű and é show. Each escape is followed by
    // a character that is no hexadecimal digit, otherwise it would swallow it.
    QByteArray text = "1. Feladatsor, az alaptart\xe1s bet\xfbi\r\n";
    for (int i = 1; i <= 12; ++i) {
        const QByteArray n = QByteArray::number(i);
        // An exercise is an empty line, its number on a line of its own and then the two lines to
        // type.
        text += "\r\n1." + n + "\r\nasdf jkl\xe9 asdf " + n + "\r\nfdsa \xe9lkj fdsa " + n + "\r\n";
    }
    return text;
}

QString exerciseText(int i)
{
    // The same two lines as in seriesText, but as Unicode; arg replaces both places of %1. The two
    // functions must stay in step, or a perfectly typed exercise would count as wrong.
    return QStringLiteral(u"asdf jklé asdf %1\nfdsa élkj fdsa %1").arg(i);
}

class Records : public CorrectionRunFixture
{
protected:
    void SetUp() override
    {
        CorrectionRunFixture::SetUp();
        state.buffers = WorkBuffers::allocate();
        // Showing the window runs the deferred startup with its cancelled login, which may change
        // the folders, so they are saved here and put back afterwards.
        const QString privateFolder = state.folders.privateWorkFolder;
        const QString studentFolder = state.folders.studentFolder;
        // The editor lays the series out at a real width only when the window is shown; the
        // (cancelled) login of the first showing is over before the student is set up.
        form->resize(1000, 700);
        form->show();
        // Waits at most 100 × 50 ms, five seconds, while the event loop goes on running. The
        // assertion below stops a test whose startup did not finish.
        for (int i = 0; i < 100 && !form->deferredStartupDone(); ++i) {
            QTest::qWait(50);
        }
        ASSERT_TRUE(form->deferredStartupDone());
        state.folders.privateWorkFolder = privateFolder;
        state.folders.studentFolder = studentFolder;
        // The student is set up after the startup on purpose. The monogram appears in the daily
        // file's name: KE on 2 March gives 0302KE.RTF.
        state.session.monogram = QStringLiteral("KE");
        state.session.programTitle = QStringLiteral("Kiss Eva 9A");
        state.session.studentName = QStringLiteral("Kiss Eva");
        state.session.teacherMode = false;
        // No daily file is open yet, so the first correction of a test starts one of its own.
        state.files.dailyWorkFile.clear();
        state.files.privateDailyWorkCopy.clear();
        state.files.etalonPath = state.folders.dataFolder + QStringLiteral("ETALON/");
        // Drops the messages and answers of the startup, so that a test sees just those it causes
        // itself.
        dialogs.shown.clear();
        dialogs.answers.clear();
    }

    void TearDown() override { form->hide(); }

    QString seriesPath() const
    {
        // The file's base name is also the name of the series and of its results file, sor1.FSR.
        return state.folders.dataFolder + QStringLiteral("ETALON/sor1.txt");
    }

    void writeBytes(const QString &path, const QByteArray &bytes)
    {
        // Replaces the whole content. The folder must already exist, and the file is closed when
        // the helper returns, so its bytes are there for the next step.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Kiss Eva of class 9A has the daily work file of 2 March: one work, 450 keystrokes, 1 error.
    void giveKissEvaADay()
    {
        const QString folder = state.folders.dataFolder + QStringLiteral("DOLGOZAT/")
            + ClassFolderName(QStringLiteral("9A")) + QLatin1Char('/')
            + StudentFolderName(QStringLiteral("Kiss Eva"), false) + QLatin1Char('/');
        // The folder follows the layout the overview searches: class, then student, both under
        // their folder names.
        QDir().mkpath(folder);
        RichEditor day;
        // The figures agree with each other: 1 error in 450 keystrokes is 2.22 in a thousand, and
        // 450 less 100 is the net 350.
        day.setText(
            QStringLiteral(u"  Kiss Eva 9A\n  \n"
                           u"  Leütésszám:    450      Dolgozat: KE_1.rtf  (90 leütés percenként)\n"
                           u"  Hibaszám:        1\n  Hibaezrelék: 2,22      Etalon: x.txt\n"
                           u"  Nettó leütés:  350\n  Jó (4)\n"));
        // Saved with the program's own function, because a file it did not write is refused when
        // opened.
        ASSERT_TRUE(saveWorkFile(day, folder + QStringLiteral("0302KE.RTF")));
    }

    // The unscrambled lines of a series results file.
    std::vector<std::string> results(const QString &path) const
    {
        std::vector<std::string> lines;
        for (const QByteArray &line : readFile(path).split('\n')) {
            // Skips the empty rest after the last line break and lines that hold nothing but a
            // carriage return.
            if (line.size() > 2) {
                // Each line is scrambled by itself. The carriage return is no part of it and has
                // to go before the line is unscrambled.
                lines.push_back(scrambler::unscramble(line.trimmed().toStdString()));
            }
        }
        return lines;
    }

    // The chooser's answer: check what it shows, then press a button.
    std::function<int(QDialog &)> chooser(std::function<void(TFsorForm &)> check, int button)
    {
        // Captures by value, since the lambda is stored and runs long after this function has
        // returned. What `check` itself captures by reference must live until then.
        return [check, button](QDialog &dialog) {
            // A dialog other than the chooser is turned away, so that an unexpected window does
            // not hang the test.
            auto *series = qobject_cast<TFsorForm *>(&dialog);
            if (series == nullptr) {
                return int(QDialog::Rejected);
            }
            if (check) {
                check(*series);
            }
            // Accepting goes through the form's own accept(), so its handling of the choice runs,
            // and the result is read back from the form. Any other button is returned directly.
            if (button == QDialog::Accepted) {
                series->accept();
                return series->result();
            }
            return button;
        };
    }

    // "Feladatsorok..", picking the one series results file the student has.
    void showSeriesResults()
    {
        dialogAnswer = [](QDialog &dialog) {
            auto *picker = qobject_cast<TSelFileForm2 *>(&dialog);
            // More or fewer than one file means that the test's set-up is not as expected; the
            // rejected dialog then shows as a missing summary.
            if (picker == nullptr || picker->fileList()->count() != 1) {
                return int(QDialog::Rejected);
            }
            // No row is chosen here: the picker's own preselection is what gets accepted.
            picker->accept();
            return picker->result();
        };
        form->action(Act::Series)->trigger();
    }

    QStringList listed(const TFsorForm &f) const
    {
        QStringList items;
        for (int i = 0; i < f.exerciseList()->count(); ++i) {
            // exerciseAt gives the bare number, while the item's text also carries the state and
            // the best figures.
            items << f.exerciseAt(i);
        }
        return items;
    }

    QStringList ticked(const TFsorForm &f) const
    {
        QStringList items;
        for (int i = 0; i < f.exerciseList()->count(); ++i) {
            // A tick means that the exercise is still to be done, so passed ones are missing from
            // this list.
            if (f.exerciseList()->item(i)->checkState() == Qt::Checked) {
                items << f.exerciseAt(i);
            }
        }
        return items;
    }

    // Chooses the series as etalon (a new series: the question is answered Yes).
    void startSeries(std::function<int(QDialog &)> answer)
    {
        writeBytes(seriesPath(), seriesText());
        // Scripted in the order they are used: the file dialog takes the name, the series question
        // gets Yes and the message after it Ok.
        dialogs.fileNames = {seriesPath()};
        dialogs.answers = {Answer::Yes, Answer::Ok};
        // Must be set before the click below, which runs through to the chooser before it returns.
        dialogAnswer = std::move(answer);
        form->etalonSelection().EtlKijelolClick();
    }

    bool boldLine(const QString &start) const
    {
        // Column 3 is the first character after the three blanks such rows start with. A row that
        // is not found gives a negative index and counts as not bold.
        const int line = lineStartingWith(start);
        return line >= 0 && formatAt(line, 3).fontWeight() == QFont::Bold;
    }
};

TEST_F(Records, SeriesIsWorkedThroughExerciseByExercise)
{
    // Filled inside the chooser's callback and checked after it, so that a chooser that did not
    // open shows up as an empty list.
    QStringList seen;
    startSeries(chooser(
        [&](TFsorForm &f) {
            seen = listed(f);
            EXPECT_EQ(f.nextExercise(), QStringLiteral("1.1"));
            EXPECT_EQ(f.windowTitle(), QStringLiteral("sor1"));
        },
        QDialog::Accepted));
    ASSERT_EQ(seen.size(), 12);
    EXPECT_EQ(seen[0], QStringLiteral("1.1"));
    // The exercises stand in their order in the file: 1.10 comes tenth, not right after 1.1 as a
    // sort by text would put it.
    EXPECT_EQ(seen[9], QStringLiteral("1.10"));
    EXPECT_TRUE(state.etalon.seriesMode);
    EXPECT_EQ(state.etalon.exerciseId, QStringLiteral("1.1"));
    EXPECT_EQ(state.correction.exerciseLines, 2);
    // "asdf jklé asdf 1" has 16 characters, and so has the second line; the line break between
    // them counts as one keystroke, 33 in all.
    EXPECT_EQ(state.correction.exerciseCharacters, 16 + 1 + 16);
    EXPECT_EQ(state.buffers->storedExercise.count(), 2);
    // The editor must be empty for the student's work; the text to type is kept in the buffers.
    EXPECT_TRUE(form->editor().text().isEmpty());
    EXPECT_TRUE(messageShown(QStringLiteral(u"ENTERHASZNÁLATTAL")));

    // 1.1 typed exactly: passed; the chooser offers 1.2 next.
    QStringList tickedAfterFirst;
    // Replaced before the correction, because correcting an exercise of a series opens the chooser
    // again by itself.
    dialogAnswer = chooser(
        [&](TFsorForm &f) {
            tickedAfterFirst = ticked(f);
            EXPECT_EQ(f.nextExercise(), QStringLiteral("1.2"));
            // A first try needs no reason.
            EXPECT_TRUE(f.reason().isEmpty());
        },
        QDialog::Accepted);
    typeWork(exerciseText(1));
    correct();
    // The list is searched for whole entries, so "1.1" is not mistaken for "1.10".
    EXPECT_FALSE(tickedAfterFirst.contains(QStringLiteral("1.1")));
    EXPECT_TRUE(tickedAfterFirst.contains(QStringLiteral("1.10")));
    EXPECT_EQ(state.etalon.exerciseId, QStringLiteral("1.2"));
    // Lines of the stored exercise are counted from 1 and held as Windows-1250 bytes, hence the
    // conversion.
    EXPECT_EQ(state.buffers->storedExercise.line(2), toCp1250(QStringLiteral(u"fdsa élkj fdsa 2")));

    // 1.2 with too many errors: failed, still to do, its result in the caption.
    QString caption;
    QStringList rows;
    QString reason;
    dialogAnswer = chooser(
        [&](TFsorForm &f) {
            EXPECT_EQ(f.nextExercise(), QStringLiteral("1.2"));
            EXPECT_EQ(f.windowTitle(), QStringLiteral("sor1"));
            for (int i = 0; i < 3; ++i) {
                rows << f.exerciseList()->item(i)->text();
            }
            reason = f.reason();
            // The caption changes when the current row changes. Going to row 0 first guarantees
            // such a change on the way to row 1, even if row 1 was already current.
            f.exerciseList()->setCurrentRow(0);
            f.exerciseList()->setCurrentRow(1);
            caption = f.windowTitle();
        },
        QDialog::Rejected);
    // Several wrong letters in each line, enough for the exercise to fail.
    typeWork(QStringLiteral(u"asdx jklx asdx 2\nfdxa éxkj xdsa 2"));
    correct();
    EXPECT_TRUE(caption.startsWith(QStringLiteral(u"  Leütés-hiba: "))) << caption.toStdString();
    // Each exercise shows its state and best figures; the repeat says why.
    ASSERT_EQ(rows.size(), 3);
    // Only the start and the end of the row are fixed; the best figure between them depends on the
    // counting rules.
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral(u"1.1   ✔ sikerült (legjobb: ")))
        << rows[0].toStdString();
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral(u" leütés, 0 hiba)"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral(u"1.2   ✘ nem sikerült (legjobb: ")))
        << rows[1].toStdString();
    EXPECT_EQ(rows[2], QStringLiteral(u"1.3   – még nincs megírva"));
    EXPECT_TRUE(
        reason.startsWith(QStringLiteral(u"A(z) 1.2 gyakorlat nem sikerült (legjobb eddig: ")))
        << reason.toStdString();
    EXPECT_TRUE(reason.endsWith(QStringLiteral(u"ezért újra következik.")));

    const QString privateFile = state.folders.privateWorkFolder + QStringLiteral("sor1.FSR");
    const std::vector<std::string> lines = results(privateFile);
    ASSERT_EQ(lines.size(), 2U);
    // A result starts with the exercise's number and its 33 characters; a leading minus marks a
    // failed attempt.
    EXPECT_TRUE(lines[0].starts_with("1.1_33/")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("-1.2_33/")) << lines[1];
    // The results are kept twice, in the private and in the student's folder, and both files must
    // be equal byte for byte.
    EXPECT_EQ(readFile(state.folders.studentFolder + QStringLiteral("sor1.FSR")),
              readFile(privateFile));

    // Today's summary: both tasks, the series table with the day's rows in bold.
    form->action(Act::Today)->trigger();
    EXPECT_EQ(form->panelText(3), QStringLiteral("Mai munka"));
    EXPECT_TRUE(form->editor().isReadOnly());
    EXPECT_GE(lineStartingWith(QStringLiteral(u"  Kiss Eva mai munkája összesen: 2 feladat")), 0);
    EXPECT_GE(lineStartingWith(QStringLiteral("   1. FELADATSOR: \"sor1\"")), 0);
    // Both exercises were worked on today, so both rows are bold, the failed one included.
    EXPECT_TRUE(boldLine(QStringLiteral("   1.1 ")));
    EXPECT_TRUE(boldLine(QStringLiteral("   1.2 ")));
    EXPECT_GE(lineStartingWith(QStringLiteral(u"  MAI FELADATSOROK ÉRTÉKELÉSE (2 gyakorlat):")), 0);
    // The copy in the student folder keeps the time of the private file: no question.
    EXPECT_FALSE(messageShown(QStringLiteral(u"legutolsó eredményei")));

    // From today's work back to the series: the chooser again, and its exercise set up.
    QAction *back = form->action(Act::BackToSeries);
    // Leaving the series for the summary must not lose it: the way back has to be open.
    ASSERT_TRUE(back->isEnabled());
    QString offered;
    dialogAnswer = chooser([&](TFsorForm &f) { offered = f.nextExercise(); }, QDialog::Accepted);
    back->trigger();
    // The failed 1.2 is still the next one, since looking at the summary changes no results.
    EXPECT_EQ(offered, QStringLiteral("1.2"));
    EXPECT_EQ(state.etalon.exerciseId, QStringLiteral("1.2"));
    EXPECT_EQ(state.buffers->storedExercise.line(2), toCp1250(QStringLiteral(u"fdsa élkj fdsa 2")));
}

TEST_F(Records, NewerResultsInTheStudentFolderAreOffered)
{
    const QString privateFile = state.folders.privateWorkFolder + QStringLiteral("sor1.FSR");
    const QString studentFile = state.folders.studentFolder + QStringLiteral("sor1.FSR");
    // The private file exists but is empty, so this is the case of two differing copies and not
    // that of a lost file.
    writeBytes(privateFile, QByteArray());
    writeBytes(studentFile,
               QByteArray::fromStdString(scrambler::scramble("1.1_33/33-0=0301KE.RTF=0*50*N")));
    // The private copy is dated a day back to make the student's copy the newer one. The time can
    // be set only on an open file, and after the writing, which would renew it.
    QFile old(privateFile);
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    old.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
    old.close();
    writeBytes(seriesPath(), seriesText());
    dialogs.fileNames = {seriesPath()};
    dialogs.answers = {Answer::Ok, Answer::Yes};
    QString next;
    dialogAnswer = chooser([&](TFsorForm &f) { next = f.nextExercise(); }, QDialog::Rejected);
    form->etalonSelection().EtlKijelolClick();
    EXPECT_TRUE(messageShown(QStringLiteral(u"legutolsó eredményei az alábbi mappában")));
    // Saying Yes overwrites the private results with the newer ones, and the chooser below already
    // goes by them.
    EXPECT_EQ(readFile(privateFile), readFile(studentFile));
    EXPECT_EQ(next, QStringLiteral("1.2"));
}

TEST_F(Records, ResultsAreRestoredFromTheStudentFolder)
{
    // One exercise passed and one failed, with no private file at all, so the results have to be
    // brought back.
    writeBytes(state.folders.studentFolder + QStringLiteral("sor1.FSR"),
               QByteArray::fromStdString(
                   scrambler::scramble("1.1_33/33-0=(90)0301KE.RTF=0*50*N") + "\r\n"
                   + scrambler::scramble("-1.2_33/20-5=(60)0301KE.RTF=51*99*N") + "\r\n"));
    // A series with results goes on without the question.
    writeBytes(seriesPath(), seriesText());
    dialogs.fileNames = {seriesPath()};
    dialogs.answers = {Answer::Ok, Answer::Ok};
    QStringList toDo;
    dialogAnswer = chooser([&](TFsorForm &f) { toDo = ticked(f); }, QDialog::Rejected);
    form->etalonSelection().EtlKijelolClick();

    EXPECT_TRUE(messageShown(QStringLiteral(u"sor1.FSR fájl helyreállítva az alábbi mappából:")));
    EXPECT_TRUE(QFile::exists(state.folders.privateWorkFolder + QStringLiteral("sor1.FSR")))
        << QDir(state.folders.privateWorkFolder).entryList().join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(toDo.contains(QStringLiteral("1.1")));
    EXPECT_EQ(toDo.first(), QStringLiteral("1.2"));
    // Of twelve exercises just 1.1 is passed; the failed 1.2 stays on the list, which leaves
    // eleven.
    EXPECT_EQ(toDo.size(), 11);
}

TEST_F(Records, EveryExerciseDoneOkTakesTheSelectedOne)
{
    QByteArray all;
    // One passed result for each of the twelve exercises, so that nothing is left to do.
    for (int i = 1; i <= 12; ++i) {
        all += QByteArray::fromStdString(
                   scrambler::scramble("1." + std::to_string(i) + "_33/33-0=0301KE.RTF=0*50*N"))
            + "\r\n";
    }
    writeBytes(state.folders.privateWorkFolder + QStringLiteral("sor1.FSR"), all);
    writeBytes(seriesPath(), seriesText());
    dialogs.fileNames = {seriesPath()};
    dialogs.answers = {Answer::Ok};
    dialogAnswer = chooser(
        [](TFsorForm &f) {
            EXPECT_TRUE(f.nextExercise().isEmpty());
            // Rows count from 0, so row 4 is exercise 1.5. With nothing proposed, the selected row
            // decides.
            f.exerciseList()->setCurrentRow(4);
        },
        QDialog::Accepted);
    form->etalonSelection().EtlKijelolClick();
    EXPECT_EQ(state.etalon.exerciseId, QStringLiteral("1.5"));
}

TEST_F(Records, EarlierDayOfAnotherStudentIsRefused)
{
    RichEditor day;
    day.setText(QStringLiteral("  Nagy Peter 9A\n  "));
    // The file lies in Kiss Eva's folder, but its first line names another student, and that is
    // what must be noticed.
    const QString other = state.folders.studentFolder + QStringLiteral("0301XY.RTF");
    ASSERT_TRUE(saveWorkFile(day, other));
    dialogAnswer = [](QDialog &dialog) {
        auto *picker = qobject_cast<TSelFileForm *>(&dialog);
        // Exactly one file is expected in the list; otherwise the dialog is rejected and the
        // message checked below does not appear.
        if (picker == nullptr || picker->fileList()->count() != 1) {
            return int(QDialog::Rejected);
        }
        picker->fileList()->setCurrentRow(0);
        picker->accept();
        return picker->result();
    };
    form->action(Act::Earlier)->trigger();
    EXPECT_TRUE(messageShown(QStringLiteral(u"\r\nA megnyitott fájl nem Kiss Eva napi munkáját "
                                            u"tartalmazza")));
    // No summary was made from the other student's figures. The file itself is shown instead, from
    // its first line.
    EXPECT_LT(lineStartingWith(QStringLiteral(u"  Kiss Eva napi munkája")), 0);
    EXPECT_EQ(lineStartingWith(QStringLiteral("  Nagy Peter 9A")), 0);

    // A file the program did not write is not opened at all.
    writeBytes(other, "{\\rtf1\\ansi idegen}");
    // Clears the earlier messages, so that the next check can be met only by the second attempt.
    dialogs.shown.clear();
    form->action(Act::Earlier)->trigger();
    EXPECT_TRUE(messageShown(QStringLiteral(u"\r\nNem a Kopirexban készült!")));
}

TEST_F(Records, EarlierDaySummaryOfTheStudent)
{
    // Yesterday's work: one corrected exercise of the series.
    startSeries(chooser({}, QDialog::Accepted));
    // From here on the chooser is rejected, so that the day ends after this one exercise.
    dialogAnswer = chooser({}, QDialog::Rejected);
    typeWork(exerciseText(1));
    correct();
    const QString daily = state.folders.studentFolder + QStringLiteral("0302KE.RTF");
    ASSERT_TRUE(QFile::exists(daily));

    dialogAnswer = [](QDialog &dialog) {
        auto *picker = qobject_cast<TSelFileForm *>(&dialog);
        if (picker == nullptr) {
            return int(QDialog::Rejected);
        }
        picker->fileList()->setCurrentRow(0);
        picker->accept();
        return picker->result();
    };
    form->action(Act::Earlier)->trigger();
    // An earlier day has its own heading, "Napi munka", while the current day is shown as "Mai
    // munka".
    EXPECT_EQ(form->panelText(3), QStringLiteral("Napi munka"));
    EXPECT_GE(lineStartingWith(QStringLiteral(u"  Kiss Eva napi munkája összesen: 1 feladat")), 0);
    EXPECT_GE(lineStartingWith(QStringLiteral(u"  FELADATSOROK ÉRTÉKELÉSE (1 gyakorlat):")), 0);
    EXPECT_TRUE(editorLines().last().endsWith(QStringLiteral("(Napi munka dátuma: 03.02.)")))
        << editorLines().last().toStdString();
}

TEST_F(Records, SeriesResultsOverTwoDays)
{
    // Day one: 1.1 passed with fewer keystrokes; day two: 1.1 better, 1.2 failed.
    startSeries(chooser({}, QDialog::Accepted));
    dialogAnswer = chooser({}, QDialog::Rejected);
    // Leaves out the last two characters, so this attempt has 31 keystrokes instead of 33 but is
    // still a pass. The missing "1" later tells the two attempts apart.
    typeWork(QStringLiteral(u"asdf jklé asdf 1\nfdsa élkj fdsa"));
    correct();
    // Moves the clock on by one day to 3 March.
    clock.advanceMs(24LL * 3600 * 1000);
    // The new day needs a daily file of its own, so the names of the old one are forgotten and the
    // report editor is emptied.
    state.files.dailyWorkFile.clear();
    state.files.privateDailyWorkCopy.clear();
    form->editorP().clear();
    // The series is chosen again on the next day: it goes on without the question.
    dialogs.fileNames = {seriesPath()};
    dialogs.answers = {Answer::Ok};
    // 1.1 is done: the student ticks it to try it again.
    dialogAnswer = chooser(
        [](TFsorForm &f) {
            EXPECT_EQ(f.nextExercise(), QStringLiteral("1.2"));
            // A ticked exercise counts as to be done, so 1.1 goes ahead of the proposed 1.2.
            f.exerciseList()->item(0)->setCheckState(Qt::Checked);
        },
        QDialog::Accepted);
    form->etalonSelection().EtlKijelolClick();
    EXPECT_EQ(state.etalon.exerciseId, QStringLiteral("1.1"));
    dialogAnswer = chooser({}, QDialog::Accepted);
    typeWork(exerciseText(1));
    correct();
    EXPECT_EQ(state.etalon.exerciseId, QStringLiteral("1.2"));
    dialogAnswer = chooser({}, QDialog::Rejected);
    // No letter matches, so 1.2 fails for certain.
    typeWork(QStringLiteral("xxxx xxxx xxxx 2\nxxxx xxxx xxxx 2"));
    correct();
    // Each attempt is kept: 1.1 twice and 1.2 once. The summary below then has to choose between
    // the two for 1.1.
    ASSERT_EQ(results(state.folders.studentFolder + QStringLiteral("sor1.FSR")).size(), 3U);

    showSeriesResults();
    EXPECT_EQ(form->panelText(3), QStringLiteral("FELADATSOR"));
    // Labels stand 26 blanks in, which sets them apart from the table rows that start with three.
    const QStringList lines = editorLines();
    // The better attempt's work is copied under its label, the earlier one is not.
    const int label = lineStartingWith(QString(26, QLatin1Char(' ')) + QStringLiteral("1.1"));
    ASSERT_GE(label, 0) << lines.join(QLatin1Char('\n')).toStdString();
    // This line ends in "1" in the second attempt alone, so finding it proves that the better work
    // was copied.
    EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("fdsa élkj fdsa 1")));
    EXPECT_GE(lineStartingWith(QString(26, QLatin1Char(' ')) + QStringLiteral("1.2")), 0);
    EXPECT_GE(lineStartingWith(QStringLiteral(u"  FELADATSOROK ÉRTÉKELÉSE (2 gyakorlat):")), 0)
        << lines.join(QLatin1Char('\n')).toStdString();
    // Each copied work keeps its title row; the blank row under it is gone.
    EXPECT_TRUE(lines[label + 1].startsWith(QStringLiteral("  Kiss Eva 9A")));
    EXPECT_NE(lines[label + 2], QStringLiteral("  "));
    QStringList rows;
    for (const QString &line : lines) {
        if (line.startsWith(QStringLiteral("   1.1 "))
            || line.startsWith(QStringLiteral("   1.2 "))) {
            rows << line;
        }
    }
    // One row for each exercise, not for each attempt: three results make two rows.
    ASSERT_EQ(rows.size(), 2);
    // The better attempt at 1.1 is the one of the second day, so the row carries that date.
    EXPECT_TRUE(rows[0].contains(QStringLiteral("03.03.")));
    EXPECT_TRUE(rows[1].contains(QStringLiteral("03.03.")));
}

// kopirex-records series --daily-folder prints the attempts the window's "Feladatsorok.."
// copies: each label with the work typed for it.
TEST_F(Records, SeriesToolPrintsEveryAttemptTheWindowShows)
{
    startSeries(chooser({}, QDialog::Accepted));
    dialogAnswer = chooser({}, QDialog::Accepted);
    // Accepting the chooser moves on to the next exercise, so the loop types 1.1, 1.2 and 1.3 in
    // turn. On the last round the chooser is rejected and the series rests.
    for (int i = 1; i <= 3; ++i) {
        if (i == 3) {
            dialogAnswer = chooser({}, QDialog::Rejected);
        }
        typeWork(exerciseText(i));
        correct();
    }
    const QString fsr = state.folders.studentFolder + QStringLiteral("sor1.FSR");
    ASSERT_EQ(results(fsr).size(), 3U);

    showSeriesResults();
    // Taken before the tool runs, so both sides show the same results file.
    const QString window = editorLines().join(QLatin1Char('\n'));

    QProcess records;
    // The path is put together when the test is compiled, from the build directory; the
    // command-line tool must have been built before this test runs.
    records.start(QStringLiteral(KOPIREX_BINARY_DIR "/cli/kopirex-records"),
                  {QStringLiteral("series"),
                   fsr,
                   QStringLiteral("--daily-folder"),
                   state.folders.studentFolder});
    // Waits up to a minute. A tool that cannot be started or does not end fails here instead of
    // giving an empty output.
    ASSERT_TRUE(records.waitForFinished(60000));
    ASSERT_EQ(records.exitCode(), 0) << records.readAllStandardError().toStdString();
    const QString tool = QString::fromUtf8(records.readAllStandardOutput());
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const QString label = QString(26, QLatin1Char(' ')) + QStringLiteral("1.%1").arg(i);
        const QString typed = QStringLiteral(u"fdsa élkj fdsa %1").arg(i);
        ASSERT_TRUE(window.contains(label)) << window.toStdString();
        EXPECT_TRUE(window.contains(typed));
        // Under its label, before the next one, the tool prints the same work.
        const qsizetype at = tool.indexOf(label + QLatin1Char('\n'));
        ASSERT_GE(at, 0) << tool.toStdString();
        // The search starts behind the label just found, so it finds the next exercise and not the
        // same one again.
        const qsizetype next =
            tool.indexOf(QString(26, QLatin1Char(' ')) + QStringLiteral("1."), at + label.size());
        // For the last exercise there is no next label, and a length of -1 takes everything to the
        // end.
        const QString block = tool.mid(at, next < 0 ? -1 : next - at);
        EXPECT_TRUE(block.contains(typed)) << block.toStdString();
        // The text of the other exercises must be absent, which shows that each work was put under
        // its own label.
        for (int other = 1; other <= 3; ++other) {
            if (other != i) {
                EXPECT_FALSE(block.contains(QStringLiteral(u"fdsa élkj fdsa %1").arg(other)))
                    << block.toStdString();
            }
        }
    }
}

TEST_F(Records, ClassOverviewWithAStudentWhoDidNothing)
{
    state.session.teacherMode = true;
    // The class stands between dashes, followed by a line with name and monogram for each student.
    writeBytes(state.folders.dataFolder + QStringLiteral("Nevsor.txt"),
               "-9A-\r\nKiss Eva, KE\r\nNagy Peter, NP\r\n");
    // A failed assertion inside the helper would end only the helper; this wrapper ends the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(giveKissEvaADay());

    QString classes;
    dialogAnswer = [&classes](QDialog &dialog) {
        auto *ask = qobject_cast<ClassDayForm *>(&dialog);
        if (ask == nullptr) {
            return int(QDialog::Rejected);
        }
        for (int i = 0; i < ask->classBox()->count(); ++i) {
            classes += ask->classBox()->itemText(i);
        }
        // The day proposed is that of the fixture's clock, the day the daily file above belongs
        // to.
        EXPECT_EQ(ask->day(), QDate(2026, 3, 2));
        return int(QDialog::Accepted);
    };
    QAction *item = form->findChild<QAction *>(QStringLiteral("actClassDay"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_FALSE(classes.isEmpty());
    const QStringList lines = editorLines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral(u"Név\tFeladat")));
    // The columns are separated by tabs: one task, 450 keystrokes, 1 error and the grade, followed
    // by the columns for series.
    EXPECT_EQ(lines[1], QStringLiteral(u"Kiss Eva\t1\t450\t1\tJó (4)\t0\t0\t\t"));
    // A student without work still has a row, with a dash in place of the number of tasks.
    EXPECT_EQ(lines[2], QStringLiteral("Nagy Peter\t-"));
    // Every row stays one line on screen, however narrow the window.
    form->resize(640, 480);
    // Lets the resize take effect before the lines on screen are counted.
    QCoreApplication::processEvents();
    // As many lines on screen as rows in the text means that no row was wrapped.
    EXPECT_EQ(form->editor().displayLines().size(), lines.size());
}

// The class overview leaves the program as a table (CSV and XLSX with a header row and numbers
// as numbers), and on screen its rows never wrap and its columns line up at the smallest and
// the largest window.
TEST_F(Records, ClassOverviewSavedAsATableWithItsColumnsLinedUp)
{
    state.session.teacherMode = true;
    // The third name is much longer than the others, to test whether the columns make room for it.
    writeBytes(state.folders.dataFolder + QStringLiteral("Nevsor.txt"),
               "-9A-\r\nKiss Eva, KE\r\nNagy Peter, NP\r\nSzentgyorgyi Bernadett Aliz, SZB\r\n");
    ASSERT_NO_FATAL_FAILURE(giveKissEvaADay());

    // Before a summary is shown there is no table: the status bar says why.
    EXPECT_FALSE(form->records().saveSummaryTable());
    EXPECT_TRUE(form->panelText(4).contains(QStringLiteral(u"Mai munka")))
        << form->panelText(4).toStdString();

    dialogAnswer = [](QDialog &dialog) {
        return int(qobject_cast<ClassDayForm *>(&dialog) != nullptr ? QDialog::Accepted
                                                                    : QDialog::Rejected);
    };
    form->findChild<QAction *>(QStringLiteral("actClassDay"))->trigger();
    ASSERT_EQ(form->panelText(3), QStringLiteral(u"Osztály"));

    QTextDocument &document = *form->editor().document();
    // The smallest size the window allows and a common larger one; the columns must line up at
    // both.
    for (const QSize size : {form->minimumSizeHint(), QSize(1024, 768)}) {
        SCOPED_TRACE(size.width());
        form->resize(size);
        QCoreApplication::processEvents();
        // Asking for the document's size makes Qt finish its layout, which it otherwise does bit
        // by bit. Without this the positions read below could be out of date.
        form->editor().document()->documentLayout()->documentSize();
        // Where each column starts, row by row: the same in every row.
        std::vector<std::vector<qreal>> starts;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (block.text().isEmpty()) {
                continue;
            }
            ASSERT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
            const QTextLine line = block.layout()->lineAt(0);
            std::vector<qreal> row;
            // A column starts right behind a tab, so the x position of the character after each
            // tab is taken.
            for (qsizetype at = block.text().indexOf(QLatin1Char('\t')); at >= 0;
                 at = block.text().indexOf(QLatin1Char('\t'), at + 1)) {
                row.push_back(line.cursorToX(static_cast<int>(at + 1)));
            }
            starts.push_back(row);
        }
        // The header and three students.
        ASSERT_EQ(starts.size(), 4u);
        for (std::size_t r = 1; r < starts.size(); ++r) {
            // Rows have different numbers of tabs: an idle student's has one, the header's has
            // many. Only the columns both rows have are compared.
            for (std::size_t c = 0; c < std::min(starts[0].size(), starts[r].size()); ++c) {
                // Half a pixel allows for rounding in the layout, but not for a shifted column.
                EXPECT_NEAR(starts[r][c], starts[0][c], 0.5) << "row " << r << " column " << c;
            }
        }
        // The longest name does not push its row's columns out of line.
        EXPECT_GE(starts[3].size(), 1u);
    }

    const QString csv = state.folders.dataFolder + QStringLiteral("EXPORT/osztaly.csv");
    const QString xlsx = state.folders.dataFolder + QStringLiteral("EXPORT/osztaly.xlsx");
    QDir().mkpath(state.folders.dataFolder + QStringLiteral("EXPORT"));
    // Two saves follow, and each takes the next name; the extension tells which format is
    // expected.
    dialogs.fileNames = {csv, xlsx};
    ASSERT_TRUE(form->records().saveSummaryTable());
    ASSERT_TRUE(form->records().saveSummaryTable());
    EXPECT_TRUE(form->panelText(4).startsWith(QStringLiteral(u"Mentve: ")));
    const QByteArray bytes = readFile(csv);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << bytes.toStdString();
    // The first three bytes are the UTF-8 byte order mark checked above. Skipping empty parts
    // drops the rest after the final line break.
    const QStringList rows =
        QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral(u"Név;Feladat;Leütés;Hiba;Osztályzat;")));
    // The empty fields at the end are kept, so that the rows match the header column for column.
    EXPECT_EQ(rows[1], QStringLiteral(u"Kiss Eva;1;450;1;Jó (4);0;0;;;;;;"));
    EXPECT_EQ(rows[2], QStringLiteral(u"Nagy Peter;-;;;;;;;;;;;"));
    // An XLSX file is a ZIP archive, and these four bytes are how one begins.
    EXPECT_TRUE(readFile(xlsx).startsWith("PK\x03\x04"));

    // A new document ends the summary: its table is no longer there to save.
    form->newDocument();
    // Without this a table could be saved that no longer belongs to what the window shows.
    EXPECT_FALSE(form->records().saveSummaryTable());
}

// After "Mai munka" Ctrl+J cannot correct: the status bar says why.
TEST_F(Records, CorrectionKeyAfterTheDaySummarySaysWhy)
{
    form->records().ShowTodaysSummary();
    ASSERT_EQ(form->shown(), Shown::TodaysWork);
    ASSERT_FALSE(form->action(Act::Correct)->isEnabled());
    auto *why = form->findChild<QShortcut *>(QStringLiteral("whyNotCorrect"));
    ASSERT_NE(why, nullptr);
    // A disabled action does not answer its own key, so a separate shortcut on the same key has to
    // take over while correcting is not possible.
    EXPECT_TRUE(why->isEnabled());
    EXPECT_EQ(why->key(), form->action(Act::Correct)->shortcut());
    // Raised by hand, as if the key had been pressed.
    Q_EMIT why->activated();
    EXPECT_TRUE(form->panelText(4).startsWith(QStringLiteral(u"A Javítás most nem futtatható")))
        << form->panelText(4).toStdString();
    // At the smallest window no row of the summary wraps.
    form->resize(form->minimumSizeHint());
    // The new size must have reached the layout before its lines are counted.
    QCoreApplication::processEvents();
    const QTextDocument &document = *form->editor().document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        EXPECT_LE(block.layout()->lineCount(), 1) << block.text().toStdString();
    }
    // Its table can be saved: "Mai munka" is one of the summaries that leave as tables.
    const QString csv = state.folders.dataFolder + QStringLiteral("mai.csv");
    dialogs.fileNames = {csv};
    ASSERT_TRUE(form->records().saveSummaryTable());
    // The saved table also names the tasks done without the correction tools, so the whole summary
    // is exported and not just the first figures.
    EXPECT_TRUE(readFile(csv).contains("Feladatok javítószerkezet nélkül"));
}

TEST_F(Records, ClassOverviewShowsWhyADamagedFileWasLeftOut)
{
    state.session.teacherMode = true;
    writeBytes(state.folders.dataFolder + QStringLiteral("Nevsor.txt"),
               "-9A-\r\nKiss Eva, KE\r\nNagy Peter, NP\r\n");
    const QString classFolder = state.folders.dataFolder + QStringLiteral("DOLGOZAT/")
        + ClassFolderName(QStringLiteral("9A")) + QLatin1Char('/');
    const QString kiss = classFolder + StudentFolderName(QStringLiteral("Kiss Eva"), false);
    const QString nagy = classFolder + StudentFolderName(QStringLiteral("Nagy Peter"), false);
    QDir().mkpath(kiss);
    QDir().mkpath(nagy);
    RichEditor day;
    // The task is exercise 1.1 of the series sor1, so the overview has reason to look into that
    // series' results file, which is damaged below.
    day.setText(
        QStringLiteral(u"  Kiss Eva 9A\n  \n"
                       u"  Leütésszám:    450      Dolgozat: \"FS_1.1\"  (90 leütés percenként)\n"
                       u"  Hibaszám:        1\n  Hibaezrelék: 2,22      Etalon: sor1.txt\n"
                       u"  Nettó leütés:  350\n  Jó (4)\n"));
    ASSERT_TRUE(saveWorkFile(day, kiss + QStringLiteral("/0302KE.RTF")));
    // A first line too short to be a result, then 61 equal letters that stand for no result
    // either.
    writeBytes(kiss + QStringLiteral("/sor1.FSR"), QByteArray("ok\r\n") + QByteArray(61, 'a'));
    // The length is given because the content begins with a zero byte, at which a plain C string
    // would end: 2 control bytes and 10 characters make 12.
    writeBytes(nagy + QStringLiteral("/0302NP.RTF"), QByteArray("\0\x01 nem munka", 12));

    dialogAnswer = [](QDialog &dialog) {
        return int(qobject_cast<ClassDayForm *>(&dialog) != nullptr ? QDialog::Accepted
                                                                    : QDialog::Rejected);
    };
    form->findChild<QAction *>(QStringLiteral("actClassDay"))->trigger();
    const QStringList lines = editorLines();
    ASSERT_EQ(lines.size(), 3);
    // The column for files left out comes last in the header.
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(u"\tKihagyott fájlok"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral(u"Kiss Eva\t1\t450\t1\tJó (4)\t")));
    // The damaged series file costs only its own figures. The daily file of the same student is
    // still counted, as the row's start shows.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(u"\tsor1.FSR: sérült, kihagyva")))
        << lines[1].toStdString();
    // The daily file could not be read, so the row has a dash like that of an idle student. The
    // empty columns keep the reason under its heading.
    EXPECT_EQ(lines[2],
              QStringLiteral(u"Nagy Peter\t-\t\t\t\t\t\t\t\t0302NP.RTF: sérült, kihagyva"));
}

// One student's daily file replaced by a FIFO, a link or a huge file gives that student an
// empty row; the overview neither waits nor reads what a link points at.
TEST_F(Records, ClassOverviewTakesNoHostileDailyFile)
{
    state.session.teacherMode = true;
    // Set for the time of this test and emptied again at its end, so that later tests do not
    // inherit a folder that is gone.
    setSharedDataFolder(state.folders.dataFolder);
    writeBytes(state.folders.dataFolder + QStringLiteral("Nevsor.txt"), "-9A-\r\nKiss Eva, KE\r\n");
    const QString folder = state.folders.dataFolder + QStringLiteral("DOLGOZAT/")
        + ClassFolderName(QStringLiteral("9A")) + QLatin1Char('/')
        + StudentFolderName(QStringLiteral("Kiss Eva"), false) + QLatin1Char('/');
    const QString daily = folder + QStringLiteral("0302KE.RTF");
    RichEditor day;
    day.setText(QStringLiteral(u"  Kiss Eva 9A\n  \n"
                               u"  Leütésszám:    450      Dolgozat: KE_1.rtf  (90 leütés "
                               u"percenként)\n  Hibaszám:        1\n  Hibaezrelék: 2,22      "
                               u"Etalon: x.txt\n  Nettó leütés:  350\n  Jó (4)\n"));
    const QString sound = state.folders.tempFolder + QStringLiteral("sound.rtf");
    // Made once with the program's own writer, outside the class folders, then used as the content
    // of the planted files and as the plain file at the end.
    ASSERT_TRUE(saveWorkFile(day, sound));
    const std::string soundBytes = readFile(sound).toStdString();
    dialogAnswer = [](QDialog &dialog) {
        return int(qobject_cast<ClassDayForm *>(&dialog) != nullptr ? QDialog::Accepted
                                                                    : QDialog::Rejected);
    };
    const QString outside = state.folders.tempFolder + QStringLiteral("teacher");
    for (const test::Hostile hostile : test::kEveryHostile) {
        SCOPED_TRACE(test::hostileName(hostile));
        // Each round starts without the class folders and without the outside folder, so nothing
        // planted earlier can influence it.
        QDir(state.folders.dataFolder + QStringLiteral("DOLGOZAT")).removeRecursively();
        QDir(outside).removeRecursively();
        // The size cap of a daily file is passed on so that the huge file can be made too big for
        // it. The result may be empty, as not each kind needs a watchdog.
        auto watchdog = test::plantHostile(hostile,
                                           daily.toStdString(),
                                           soundBytes,
                                           files::sizeCap(FileKind::DailyWork),
                                           outside.toStdString());
        form->findChild<QAction *>(QStringLiteral("actClassDay"))->trigger();
        if (watchdog) {
            // stop() tells whether the watchdog had to step in; true would mean that the overview
            // was stuck on the file.
            EXPECT_FALSE(watchdog->stop()) << "the overview waited on the FIFO";
        }
        const QStringList lines = editorLines();
        ASSERT_GE(lines.size(), 2);
        // The dash shows that nothing was taken from the file, although the planted content is a
        // valid work.
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Kiss Eva\t-"))) << lines[1].toStdString();
        // Marks the overview as unmodified, so the next round starts as the first one did.
        form->editor().setModified(false);
    }
    // The same bytes as a regular file are the student's work.
    QDir(state.folders.dataFolder + QStringLiteral("DOLGOZAT")).removeRecursively();
    QDir().mkpath(folder);
    // The counter-check: the same bytes in the same place are accepted, so the rounds above were
    // refused for the kind of file and not for its content.
    ASSERT_TRUE(QFile::copy(sound, daily));
    form->findChild<QAction *>(QStringLiteral("actClassDay"))->trigger();
    EXPECT_EQ(editorLines().value(1), QStringLiteral(u"Kiss Eva\t1\t450\t1\tJó (4)\t0\t0\t\t"));
    setSharedDataFolder({});
}

class ResultsList : public Records
{
protected:
    void SetUp() override
    {
        // The student set up by the base class stays in place; teacher mode is switched on top of
        // it.
        Records::SetUp();
        state.session.teacherMode = true;
        // The date in the name is that of the fixture's clock. The backup and the copies of
        // emptied lists take their names from it.
        state.files.resultsExportFile =
            state.folders.dataFolder + QStringLiteral("EXPORT/2026.03.02_E.TXT");
        // What the teacher's login enables.
        form->action(Act::Results)->setEnabled(true);
    }

    ResultsListCommands &list() const { return form->records().resultsList(); }

    // A stored work corrected as loaded.
    void correctStoredWork(const QString &name, const QString &text)
    {
        chooseEtalon(kEtalonText);
        typeWork(text);
        correct();
        // Set after the correction, so that the report belongs to a work with this file name. Its
        // base name, such as 0315KE, is what the list knows the candidate by.
        state.files.workPath = state.folders.dataFolder + QStringLiteral("DOLGOZAT/") + name;
        // Tells the next choice of a work to offer the result for the list first.
        state.work.resultsHandOver = true;
    }

    // The results dialog's answer: `edit` may change its fields.
    void answerDialog(std::function<void(TEredmForm &)> edit)
    {
        // `edit` is captured by value because the answer is used after this function has returned.
        // An empty one accepts the fields as they are proposed.
        dialogAnswer = [edit](QDialog &dialog) {
            auto *results = qobject_cast<TEredmForm *>(&dialog);
            if (results == nullptr) {
                return int(QDialog::Rejected);
            }
            if (edit) {
                edit(*results);
            }
            return int(QDialog::Accepted);
        };
    }

    const QString kEtalonText = QStringLiteral(u"Az alma piros, a körte sárga, a szilva kék.\n"
                                               u"A fecske fészket rak az eresz alatt.");
};

TEST_F(ResultsList, RecordingExportsAndReplacesTheLastLine)
{
    // The answer to the question whether to start recording.
    dialogs.answers = {Answer::Yes};
    form->action(Act::Results)->trigger();
    EXPECT_TRUE(state.correction.resultsRecording);
    EXPECT_TRUE(form->action(Act::Results)->isChecked());
    // The list is created as soon as recording starts, before there is a result to put in it.
    EXPECT_TRUE(QFile::exists(state.files.resultsExportFile));
    EXPECT_TRUE(form->findChild<QAction *>(QStringLiteral("popExport"))->isVisible());

    correctStoredWork(QStringLiteral("0315KE.RTF"), kEtalonText);
    QString header;
    QString purpose;
    answerDialog([&header, &purpose](TEredmForm &d) {
        header = d.headerBox()->toPlainText();
        // The dialog is examined without being shown, when isVisible would be false for each of
        // its children. isVisibleTo tells whether the label would appear once the dialog does.
        purpose = d.purposeLabel()->isVisibleTo(&d) ? d.purposeLabel()->text() : QString();
        d.field(TEredmForm::Workplace)->setText(QStringLiteral("Posta"));
    });
    // The work selection right after the correction opens the results dialog, which says
    // what it is for and what comes after it.
    form->workSelection().DolgBetoltClick();
    // The offer is used up by the dialog, so choosing a work again does not bring it back.
    EXPECT_FALSE(state.work.resultsHandOver);
    EXPECT_TRUE(purpose.contains(QStringLiteral(u"eredményjegyzékbe"))) << purpose.toStdString();
    EXPECT_TRUE(purpose.contains(QStringLiteral("Ctrl+K")));
    EXPECT_TRUE(header.contains(QStringLiteral("Kiss Eva 9A"))) << header.toStdString();
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral(u"Tárolva: 0315KE - ")))
        << form->windowTitle().toStdString();
    QByteArray stored = readFile(state.files.resultsExportFile);
    // Fields are separated by tabs; one left empty is written as a dash.
    EXPECT_TRUE(stored.startsWith("0315KE\tPosta\t-\t")) << stored.toStdString();
    EXPECT_EQ(stored.count('\n'), 1);

    // The same candidate again: the line is replaced, workplace proposed from the last one.
    correctStoredWork(QStringLiteral("0315KE.RTF"), kEtalonText);
    QString workplace;
    answerDialog([&workplace, &purpose](TEredmForm &d) {
        purpose = d.purposeLabel()->isVisibleTo(&d) ? d.purposeLabel()->text() : QString();
        workplace = d.field(TEredmForm::Workplace)->text();
        d.field(TEredmForm::Errors)->setText(QStringLiteral("12"));
        // The net figure depends on the errors, so it is recomputed after the field has been
        // changed from code.
        d.recomputeNet();
    });
    form->findChild<QAction *>(QStringLiteral("popExport"))->trigger();
    EXPECT_EQ(workplace, QStringLiteral("Posta"));
    // Asked for by its own menu item, the dialog needs no explanation.
    EXPECT_TRUE(purpose.isEmpty()) << purpose.toStdString();
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral(u"Frissítve: 0315KE - ")));
    stored = readFile(state.files.resultsExportFile);
    // Still one line: a result for a candidate already in the last line replaces it.
    EXPECT_EQ(stored.count('\n'), 1);
    EXPECT_TRUE(stored.contains("\t12\t")) << stored.toStdString();

    // Another candidate adds a line; the per-minute backup holds the whole list.
    correctStoredWork(QStringLiteral("0316NP.RTF"), kEtalonText);
    answerDialog({});
    form->findChild<QAction *>(QStringLiteral("popExport"))->trigger();
    stored = readFile(state.files.resultsExportFile);
    EXPECT_EQ(stored.count('\n'), 2);
    // The backup's name adds the hour and minute without padding: 8:00 becomes "8.0". All results
    // of this test fall in the same minute, so the backup equals the complete list.
    EXPECT_EQ(readFile(state.folders.dataFolder + QStringLiteral("EXPORT/2026.03.02_8.0_E.TXT")),
              stored);

    // Switching off shows the list numbered.
    dialogs.answers = {Answer::Yes};
    form->action(Act::Results)->trigger();
    EXPECT_FALSE(state.correction.resultsRecording);
    // The numbers are added for the display, in the order in which the results were recorded.
    EXPECT_EQ(lineStartingWith(QStringLiteral("1.\t0315KE\tPosta")), 0);
    EXPECT_EQ(lineStartingWith(QStringLiteral("2.\t0316NP")), 1);
    EXPECT_EQ(form->panelText(3), QStringLiteral(u"Eredmények"));
}

TEST_F(ResultsList, StartingAgainAsksWhetherToContinue)
{
    QDir().mkpath(state.folders.dataFolder + QStringLiteral("EXPORT"));
    writeBytes(state.files.resultsExportFile, "Kiss\t-\t-\t1000\t1\t900\r\n");
    // Yes starts the recording, and No declines to continue the existing file, which is then
    // emptied.
    dialogs.answers = {Answer::Yes, Answer::No};
    form->action(Act::Results)->trigger();
    EXPECT_TRUE(messageShown(QStringLiteral(u"Az alábbi fájlt folytatja?")));
    EXPECT_TRUE(state.correction.resultsRecording);
    EXPECT_EQ(readFile(state.files.resultsExportFile), QByteArray());
    EXPECT_TRUE(form->editor().text().isEmpty());

    // Switching off and on again with the file empty asks nothing more.
    dialogs.answers = {Answer::Yes, Answer::Yes};
    // Switches off. The messages are cleared only after that, so the count below covers switching
    // on alone.
    form->action(Act::Results)->trigger();
    dialogs.shown.clear();
    form->action(Act::Results)->trigger();
    // One question, whether to start: an empty list leaves nothing to continue.
    EXPECT_EQ(dialogs.shown.size(), 1U);
}

TEST_F(ResultsList, EmptyingKeepsTheOldResultsInACopyOfTheirOwn)
{
    QDir().mkpath(state.folders.dataFolder + QStringLiteral("EXPORT"));
    const QString folder =
        QFileInfo(state.files.resultsExportFile).absolutePath() + QLatin1Char('/');
    // Cuts off the six characters of "_E.TXT", which leaves the date 2026.03.02 as the stem for
    // the names below.
    const QString stem = QFileInfo(state.files.resultsExportFile).fileName().chopped(6);
    for (const QByteArray &old :
         {QByteArray("Kiss\t-\t-\t1000\t1\t900\r\n"), QByteArray("Nagy\t-\t-\t800\t2\t600\r\n")}) {
        writeBytes(state.files.resultsExportFile, old);
        // In the second round recording is still on from the first and has to be switched off, so
        // that the next trigger starts it anew.
        if (state.correction.resultsRecording) {
            dialogs.answers = {Answer::Yes};
            form->action(Act::Results)->trigger();
        }
        // Start recording, but do not continue the old list; this is the answer that empties the
        // file.
        dialogs.answers = {Answer::Yes, Answer::No};
        form->action(Act::Results)->trigger();
        EXPECT_EQ(readFile(state.files.resultsExportFile), QByteArray());
    }
    // Two answers of the same minute keep two copies; neither overwrites the other.
    const QString time = state.clock->now().time().toString(QStringLiteral("HH.mm"));
    // The clock stands still between the two rounds, so both copies get the same time; the second
    // is told apart by the "_2" in its name.
    EXPECT_EQ(
        readFile(folder + stem + QStringLiteral("_") + time + QStringLiteral("_torolt_E.TXT")),
        QByteArray("Kiss\t-\t-\t1000\t1\t900\r\n"));
    EXPECT_EQ(
        readFile(folder + stem + QStringLiteral("_") + time + QStringLiteral("_torolt_2_E.TXT")),
        QByteArray("Nagy\t-\t-\t800\t2\t600\r\n"));
    EXPECT_TRUE(form->panelText(4).startsWith(QStringLiteral(u"A régi eredmények mentve: ")));
}

TEST_F(ResultsList, ExportWithoutAReportOnlyWarns)
{
    dialogs.answers = {Answer::Yes};
    form->action(Act::Results)->trigger();
    // A new document leaves no correction report to take a result from.
    form->newDocument();
    form->findChild<QAction *>(QStringLiteral("popExport"))->trigger();
    EXPECT_TRUE(messageShown(QStringLiteral(u"Az eredmények csak a Javítás után exportálhatók!")));
    // The warning is all that happens: the list is still empty.
    EXPECT_EQ(readFile(state.files.resultsExportFile), QByteArray());
}

// A FIFO, a link or a huge file in the list's place: switching the list off neither waits nor
// shows what a link points at, and says which file it could not read.
TEST_F(ResultsList, SwitchingOffTakesNoHostileList)
{
    setSharedDataFolder(state.folders.dataFolder);
    const QString outside = state.folders.tempFolder + QStringLiteral("teacher");
    const std::string sound = "0315KE\tPosta\t-\t1000\t1\t900\r\n";
    for (const test::Hostile hostile : test::kEveryHostile) {
        SCOPED_TRACE(test::hostileName(hostile));
        QDir(state.folders.dataFolder + QStringLiteral("EXPORT")).removeRecursively();
        QDir(outside).removeRecursively();
        // Each round starts with an empty folder, so switching on creates a new list and asks
        // nothing about an old one.
        QDir().mkpath(state.folders.dataFolder + QStringLiteral("EXPORT"));
        // Recording runs; the file is swapped behind the program's back.
        dialogs.answers = {Answer::Yes};
        form->action(Act::Results)->trigger();
        ASSERT_TRUE(state.correction.resultsRecording);
        form->newDocument();
        auto watchdog = test::plantHostile(hostile,
                                           state.files.resultsExportFile.toStdString(),
                                           sound,
                                           files::sizeCap(FileKind::ResultsList),
                                           outside.toStdString());
        dialogs.shown.clear();
        // Yes to switching off, Ok to the message about the file that could not be read.
        dialogs.answers = {Answer::Yes, Answer::Ok};
        form->action(Act::Results)->trigger();
        // Recording ends even though the list cannot be shown, so a bad file does not keep the
        // program in this mode.
        EXPECT_FALSE(state.correction.resultsRecording);
        if (watchdog) {
            EXPECT_FALSE(watchdog->stop()) << "switching off waited on the FIFO";
        }
        // The planted text is a proper line of results, so its absence shows that the file was
        // refused and not merely found empty.
        EXPECT_LT(lineStartingWith(QStringLiteral("1.\t0315KE")), 0);
        // The message gives the path in the system's own notation, hence the conversion before
        // comparing.
        EXPECT_TRUE(messageShown(QDir::toNativeSeparators(state.files.resultsExportFile)));
    }
    setSharedDataFolder({});
}

// The list linked to a teacher-only file: recording a result replaces the link, and neither the
// list nor its backup holds a byte of that file.
TEST_F(ResultsList, RecordingNeverCopiesTheFileALinkPointsAt)
{
    setSharedDataFolder(state.folders.dataFolder);
    dialogs.answers = {Answer::Yes};
    form->action(Act::Results)->trigger();
    const QString secret = state.folders.tempFolder + QStringLiteral("jelszavak.txt");
    writeBytes(secret, "the teacher's secret\r\n");
    // Readable by its owner alone, so a copy of its content in the list or in a backup would show
    // it to others.
    ASSERT_TRUE(QFile::setPermissions(secret, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // A link cannot be made under a name that is taken, so the list is removed first.
    QFile::remove(state.files.resultsExportFile);
    ASSERT_TRUE(QFile::link(secret, state.files.resultsExportFile));

    correctStoredWork(QStringLiteral("0315KE.RTF"), kEtalonText);
    answerDialog({});
    form->workSelection().DolgBetoltClick();
    // An ordinary file now stands where the link was; writing through the link would have changed
    // the file it points at.
    EXPECT_FALSE(QFileInfo(state.files.resultsExportFile).isSymLink());
    const QByteArray stored = readFile(state.files.resultsExportFile);
    EXPECT_TRUE(stored.startsWith("0315KE\t")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("secret"));
    // Goes through each file in the folder, so the backups are covered whatever their names are.
    for (const QString &name :
         QDir(state.folders.dataFolder + QStringLiteral("EXPORT")).entryList(QDir::Files)) {
        EXPECT_FALSE(readFile(state.folders.dataFolder + QStringLiteral("EXPORT/") + name)
                         .contains("secret"))
            << name.toStdString();
    }
    // The file the link pointed at must also be unchanged, not merely uncopied.
    EXPECT_EQ(readFile(secret), QByteArray("the teacher's secret\r\n"));
    setSharedDataFolder({});
}

TEST_F(ResultsList, FailedWriteClaimsNothing)
{
    dialogs.answers = {Answer::Yes};
    form->action(Act::Results)->trigger();
    correctStoredWork(QStringLiteral("0315KE.RTF"), kEtalonText);
    // Kept because a successful export changes the title to name the stored candidate.
    const QString caption = form->windowTitle();
    // The list's folder is gone and a file stands in its place.
    QDir(state.folders.dataFolder + QStringLiteral("EXPORT")).removeRecursively();
    // With a file of that name in the way, the folder cannot be made again, so the write is bound
    // to fail.
    writeBytes(state.folders.dataFolder + QStringLiteral("EXPORT"), "x");
    answerDialog({});
    form->findChild<QAction *>(QStringLiteral("popExport"))->trigger();
    EXPECT_TRUE(messageShown(QStringLiteral(u"A mentés nem sikerült")));
    // The title must not report a result as stored when the write has failed.
    EXPECT_EQ(form->windowTitle(), caption);
}

} // namespace
} // namespace kx::test

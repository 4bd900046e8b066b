// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The progress records in the window: a correction leaves its record, the progress window
// draws the records, the keyboard colours the weak keys and the practice text becomes the
// etalon.
#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QChart>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextDocument>
#include <QUrl>

#include "app/correction/ProgressRecording.h"
#include "app/records/ProgressCommands.h"
#include "app/records/ProgressForm.h"
#include "app/selection/EtalonSelection.h"
#include "CorrectionRunFixture.h"
#include "keyboard/TBtnForm.h"
#include "platform/Cp1250Codec.h"
#include "platform/Printing.h"
#include "records/ProgressRecord.h"
#include "students/ClassList.h"
#include "students/StudentsDay.h"

namespace kx {
namespace {

// The record functions take plain byte paths, so the Qt path goes through QFile::encodeName, which
// turns it into the bytes the system uses for file names. Accented folder names such as the class
// tests use survive this.
std::string pathOf(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// Reads back from disk with the program's own reader, so a test sees what was really stored and
// not what is held in memory.
ProgressData readFolder(const QString &folder)
{
    return readProgress(progressFilePath(pathOf(folder)));
}

// A work of `keystrokes` with `errors` on `day` at `hour`: "t" due 50 times and typed as "r"
// `tAsR` times, "ő" due 30 times and typed as "ö" once, the word "tarka" mistyped.
CorrectionRecord work(const QString &day, int hour, int keystrokes, int errors, int tAsR = 0)
{
    // The figures are derived from the arguments with the same arithmetic the window tests later
    // expect, so a change here shifts their expected numbers too.
    CorrectionRecord record;
    // The hour is padded to two digits: hour 9 on 2026-12-07 gives "2026-12-07 09:15:00".
    record.dateTime =
        QStringLiteral("%1 %2:15:00").arg(day).arg(hour, 2, 10, QLatin1Char('0')).toStdString();
    record.etalonName = "level.txt";
    record.typingSeconds = 600;
    record.keystrokes = keystrokes;
    record.errors = errors;
    record.hasPerMille = keystrokes > 0;
    // Errors per thousand keystrokes: 3 errors in 1500 give 2.0. Without keystrokes there is no
    // rate, so the division is skipped and hasPerMille stays false.
    record.perMille = keystrokes > 0 ? errors * 1000.0 / keystrokes : 0.0;
    // Each error costs 100 keystrokes: 2200 keystrokes with 1 error leave a net of 2100.
    record.net = keystrokes - 100 * errors;
    // The typing time above is fixed at 600 seconds, ten minutes, so a tenth of the keystrokes is
    // the speed: 2200 gives 220.
    record.perMinute = keystrokes / 10;
    record.grade = 4;
    // Each entry is a character, how often it was due and how often it was mistyped. The counts
    // are fixed and do not add up to `keystrokes`.
    record.characters = {{' ', 80, 0}, {'a', 120, 0}, {'r', 40, 0}, {'t', 50, tAsR}};
    // Characters are stored as single Windows-1250 bytes, so these two letters are given by their
    // code; in a UTF-8 source their literals would take two bytes each.
    const char oDouble = static_cast<char>(0xF5); // ő
    const char oUmlaut = static_cast<char>(0xF6); // ö
    record.characters.push_back({oDouble, 30, 1});
    record.confusions = {{'t', 'r', tAsR}, {oDouble, oUmlaut, 1}};
    // With no "t" mistyped the first entry would be a confusion that happened zero times. It is
    // dropped, which relies on the t/r pair standing first in the list.
    if (tAsR == 0) {
        record.confusions.erase(record.confusions.begin());
    }
    record.mistypedWords = {{"tarka", 1}};
    record.textWords = {{"tarka", 1}, {"barka", 1}, {"torta", 1}, {"tatra", 1}, {"rakott", 1}};
    return record;
}

void appendWorks(const QString &folder, const std::vector<CorrectionRecord> &records)
{
    // The folder has to exist before the first append. A failed append ends this helper at once,
    // but not the test that called it.
    QDir().mkpath(folder);
    for (const CorrectionRecord &record : records) {
        ASSERT_TRUE(appendProgressRecord(progressFilePath(pathOf(folder)), record).ok);
    }
}

// A week of works, two a day, getting faster.
std::vector<CorrectionRecord> week()
{
    std::vector<CorrectionRecord> records;
    // Covers 2026-12-07 to 2026-12-13. The halving is integer division, so errors drop every
    // second day: the morning works have 5, 5, 4, 4, 3, 3, 2. Together the fourteen works hold 7 ×
    // (3 + 2) = 35 "t" typed as "r".
    for (int day = 0; day < 7; ++day) {
        const QString date = QDate(2026, 12, 7).addDays(day).toString(Qt::ISODate);
        records.push_back(work(date, 9, 1500 + 100 * day, 5 - day / 2, 3));
        records.push_back(work(date, 11, 1600 + 100 * day, 4 - day / 2, 2));
    }
    return records;
}

class Progress : public test::CorrectionRunFixture
{
protected:
    ProgressCommands &commands() const { return form->progress(); }
};

// ---- The record of a correction.

TEST_F(Progress, CopyCorrectedInTheWindowLeavesOneRecordWithItsFigures)
{
    // "tatár" typed as "rarár" (every "t" as "r") and "eső" as "esö".
    chooseEtalon(QStringLiteral(u"Az alma piros, a körte sárga.\n"
                                u"Reggel korán keltünk fel.\n"
                                u"A tatár pontosan indult el.\n"
                                u"Délután esett az eső.\n"
                                u"Este mindenki fáradt volt."));
    // Same five lines as the etalon, so the two altered words are the sole differences the
    // correction can find.
    typeWork(QStringLiteral(u"Az alma piros, a körte sárga.\n"
                            u"Reggel korán keltünk fel.\n"
                            u"A rarár pontosan indult el.\n"
                            u"Délután esett az esö.\n"
                            u"Este mindenki fáradt volt."));
    correct();
    // Guards the comparisons below: with zero errors they could agree without a confusion having
    // been recorded.
    ASSERT_GT(runner().lastErrors(), 0);

    // The record must have reached the student's own folder, which is where the charts later read
    // it from.
    const ProgressData data = readFolder(state.folders.studentFolder);
    EXPECT_TRUE(data.message.empty()) << data.message;
    ASSERT_EQ(data.records.size(), 1u);
    const CorrectionRecord &record = data.records.front();
    // The time comes from the fixture's clock, which stands at 8:00 on 2 March 2026, and not from
    // the machine.
    EXPECT_EQ(record.dateTime, "2026-03-02 08:00:00");
    EXPECT_EQ(record.etalonName, "level.txt");
    EXPECT_EQ(record.source, RecordSource::Copy);
    // Compared with what the runner reports instead of fixed numbers, so this checks that the
    // record and the correction agree, whatever the counting rules are.
    EXPECT_EQ(record.keystrokes, runner().lastKeystrokes());
    EXPECT_EQ(record.errors, runner().lastErrors());
    // "t" typed as "r" once and "ő" as "ö" once: exactly those confusions.
    const char oDouble = static_cast<char>(0xF5);
    const char oUmlaut = static_cast<char>(0xF6);
    int tAsR = 0;
    int oAsO = 0;
    for (const ConfusionTally &confusion : record.confusions) {
        // The conditional binds looser than the comparisons, so a tally's count is added when both
        // its letters match and 0 otherwise.
        tAsR += confusion.due == 't' && confusion.typed == 'r' ? confusion.count : 0;
        oAsO += confusion.due == oDouble && confusion.typed == oUmlaut ? confusion.count : 0;
    }
    EXPECT_EQ(tAsR, 2);
    EXPECT_EQ(oAsO, 1);
    // A repeated confusion is one entry with a count: "t" for "r" happened twice and "ő" for "ö"
    // once, which makes two entries.
    EXPECT_EQ(record.confusions.size(), 2u);
    ASSERT_EQ(record.mistypedWords.size(), 2u);
    // Nothing goes to the private folder or beside the etalon.
    EXPECT_FALSE(QFile::exists(state.folders.privateWorkFolder + QLatin1String(kProgressFileName)));
    EXPECT_FALSE(messageShown(QStringLiteral(u"nyilvántartás")));
}

TEST_F(Progress, TeachersOwnCopyIsNoStudentsWork)
{
    // Has to be set before the correction, since that is when it is decided whether a record is
    // written.
    state.session.teacherMode = true;
    chooseEtalon(QStringLiteral("*tarka barka torta"));
    typeWork(QStringLiteral("tarka barka torta"));
    correct();
    // The student's folder is still set at this point, so the missing file is due to teacher mode
    // and not to a missing place to write.
    EXPECT_FALSE(QFile::exists(state.folders.studentFolder + QLatin1String(kProgressFileName)));
}

TEST_F(Progress, StoredWorkInAStudentsFolderIsRecordedThereOnce)
{
    state.session.teacherMode = true;
    const QString text = QStringLiteral(u"Az alma piros, a körte sárga.\n"
                                        u"Reggel korán keltünk fel.\n"
                                        u"A tatár pontosan indult el.");
    chooseEtalon(text);
    // Both occurrences of "t" in one word are wrong, the rest matches the etalon.
    typeWork(QString(text).replace(QStringLiteral(u"tatár"), QStringLiteral(u"rarár")));
    // The work must look as if it had just been loaded: unmodified, marked as stored and with a
    // path inside the student's folder.
    form->editor().setModified(false);
    state.work.storedWork = true;
    state.files.workPath = state.folders.studentFolder + QStringLiteral("KE_3.rtf");
    {
        // The work really exists on disk under that path. The enclosing block closes the file, and
        // so flushes it, before the correction starts.
        QFile file(state.files.workPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(form->editor().saveRtf());
    }
    correct();
    // Makes sure the second correction below can run at all; otherwise the single record would
    // prove nothing about repeats.
    ASSERT_TRUE(form->action(Act::Correct)->isEnabled());
    correct(); // the teacher's second look at the same file
    const ProgressData data = readFolder(state.folders.studentFolder);
    ASSERT_EQ(data.records.size(), 1u);
    EXPECT_EQ(data.records.front().source, RecordSource::StoredWork);
    // The work is identified by its file name, an "@" and a further part that the test leaves
    // open.
    EXPECT_TRUE(data.records.front().work.starts_with("KE_3.rtf@"));
    // Nobody typed this work in the window, so there is no typing time to record.
    EXPECT_EQ(data.records.front().typingSeconds, 0.0);
}

TEST_F(Progress, RecordGoesToTheFolderTheWorkBelongsTo)
{
    const QString data = dir.path() + QStringLiteral("/");
    const QString student = data + QStringLiteral("DOLGOZAT/9A/KE/");
    // Same depth and same class and student names as the folder above; the one difference is the
    // top folder, which must be enough to rule it out.
    const QString other = data + QStringLiteral("ELSE/9A/KE/");
    QDir().mkpath(student);
    QDir().mkpath(other);
    // For a stored work the expected folder is the resolved path, which differs from the plain one
    // when the temporary directory is reached through a link. canonicalFilePath returns an empty
    // string for a folder that does not exist, hence the mkpath first, and it gives no trailing
    // slash.
    const QString canonicalStudent = QFileInfo(student).canonicalFilePath() + QLatin1Char('/');

    struct Case
    {
        bool teacher;
        bool stored;
        QString workPath;
        // Empty means that no record is to be written.
        QString expected;
    };

    // The rows that expect nothing include a work lying directly in a class folder, one level
    // above the students, and one at the root of the file system.
    const Case cases[] = {
        // A copy: the logged-in student's folder, never in teacher mode.
        {false, false, data + QStringLiteral("Névtelen"), student},
        {true, false, data + QStringLiteral("Névtelen"), QString()},
        // A stored work: the student's folder it is in, whoever corrects it.
        {false, true, student + QStringLiteral("0315KE.RTF"), canonicalStudent},
        {true, true, student + QStringLiteral("0315KE.RTF"), canonicalStudent},
        // Outside any student's folder: not recorded.
        {true, true, other + QStringLiteral("0315KE.RTF"), QString()},
        {true, true, data + QStringLiteral("DOLGOZAT/9A/munka.rtf"), QString()},
        {true, true, data + QStringLiteral("munka.rtf"), QString()},
        {true, true, QStringLiteral("/munka.rtf"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.workPath.toStdString());
        EXPECT_EQ(progressFolderFor(c.teacher, c.stored, student, data, c.workPath), c.expected);
    }
}

// ---- The progress window.

TEST_F(Progress, WindowDrawsAPointPerWorkAndTellsTheWorkUnderThePointer)
{
    appendWorks(state.folders.studentFolder, week());
    state.session.studentName = QStringLiteral(u"Kiss Éva");
    std::unique_ptr<ProgressForm> shown;
    // Stands in for running the dialog modally: the window is handed over fully built, examined
    // here, and the return value serves as its result.
    form->execDialog = [&](QDialog &dialog) {
        auto *window = qobject_cast<ProgressForm *>(&dialog);
        EXPECT_NE(window, nullptr);
        if (window != nullptr) {
            const ProgressView &view = window->view();
            EXPECT_EQ(view.points.size(), 14u);
            EXPECT_EQ(window->windowTitle(), QStringLiteral(u"Fejlődés – Kiss Éva"));
            // Walks the measures by index, which needs their enumerators to run from 0 without
            // gaps. Each line must have a point for each of the fourteen works.
            for (int m = 0; m < kProgressMeasures; ++m) {
                QLineSeries *line = window->line(static_cast<ProgressMeasure>(m));
                EXPECT_NE(line, nullptr);
                if (line != nullptr) {
                    EXPECT_EQ(line->count(), 14);
                }
            }
            QLineSeries *speed = window->line(ProgressMeasure::PerMinute);
            // The last work: 1600 + 600 keystrokes in ten minutes.
            EXPECT_DOUBLE_EQ(speed->at(13).y(), 220.0);
            // The net figure of the same work: 2200 keystrokes less 100 for its single error, so
            // 2100.
            EXPECT_DOUBLE_EQ(window->line(ProgressMeasure::Net)->at(13).y(), 2200.0 - 100.0);
            // The chart's signal is raised by hand, as if the pointer had come to rest on the last
            // point; that is what fills the tip.
            Q_EMIT speed->hovered(speed->at(13), true);
            EXPECT_TRUE(window->lastTip().contains(QStringLiteral("2026.12.13. 11:15")))
                << window->lastTip().toStdString();
            EXPECT_TRUE(window->lastTip().contains(QStringLiteral("level.txt")));
            EXPECT_TRUE(window->lastTip().contains(QStringLiteral(u"2200 leütés, 1 hiba")));
            EXPECT_FALSE(window->message()->isVisible());
        }
        return int(QDialog::Accepted);
    };
    form->action(Act::Progress)->trigger();
}

TEST_F(Progress, WindowWithoutRecordsSaysSoInsteadOfEmptyCharts)
{
    state.session.studentName = QStringLiteral(u"Kiss Éva");
    // The expectations sit in a callback. This flag proves that it ran and found the right window,
    // since a callback that is not called would fail nothing.
    bool checked = false;
    form->execDialog = [&](QDialog &dialog) {
        auto *window = qobject_cast<ProgressForm *>(&dialog);
        if (window != nullptr) {
            // isVisible is false for a child of a window that is not shown, so the window has to
            // be shown before the message is checked.
            window->show();
            EXPECT_TRUE(window->view().empty());
            EXPECT_TRUE(window->message()->isVisible());
            EXPECT_EQ(window->message()->text(), noProgressMessage(QStringLiteral(u"Kiss Éva")));
            // Nothing to draw means nothing to print, so the button must be disabled as well.
            EXPECT_FALSE(
                window->findChild<QPushButton *>(QStringLiteral("ProgressPdf"))->isEnabled());
            checked = true;
        }
        return int(QDialog::Accepted);
    };
    form->action(Act::Progress)->trigger();
    EXPECT_TRUE(checked);
}

TEST_F(Progress, DamagedRecordFileIsToldBesideTheChartsOfWhatCouldBeRead)
{
    appendWorks(state.folders.studentFolder, {work(QStringLiteral("2026-12-07"), 9, 1500, 3, 1)});
    QFile file(state.folders.studentFolder + QLatin1String(kProgressFileName));
    // Appending keeps the good record in front of the damage, which lets the test tell skipping
    // bad lines from giving up on the file.
    ASSERT_TRUE(file.open(QIODevice::Append));
    // One line starts like a record but has no usable fields, the other starts with bytes that are
    // not valid UTF-8.
    file.write("R\tnot a record\n\xff\xfe garbage\n");
    // Closing flushes the damage to disk before the view reads the file.
    file.close();
    const ProgressView view =
        commands().studentView(state.folders.studentFolder, QStringLiteral("KE"));
    EXPECT_EQ(view.points.size(), 1u);
    EXPECT_FALSE(view.problems.isEmpty());
}

TEST_F(Progress, TeacherSeesAClassAsItsDailyMedianAndSpread)
{
    state.session.teacherMode = true;
    ASSERT_TRUE(ensureClassList(state.folders.dataFolder));
    const QString anna = studentFolderOf(
        state.folders.dataFolder, QStringLiteral("9. a"), QStringLiteral(u"Kovács Anna"), false);
    const QString gergely = studentFolderOf(
        state.folders.dataFolder, QStringLiteral("9. a"), QStringLiteral(u"Szabó Gergely"), false);
    // Anna has works on two days and Gergely on the first one alone, so the first day has a spread
    // between two students and the second has a single value.
    appendWorks(anna,
                {work(QStringLiteral("2026-12-07"), 9, 1000, 1),
                 work(QStringLiteral("2026-12-08"), 9, 1200, 1)});
    appendWorks(gergely, {work(QStringLiteral("2026-12-07"), 9, 2000, 3)});

    bool checked = false;
    form->execDialog = [&](QDialog &dialog) {
        auto *window = qobject_cast<ProgressForm *>(&dialog);
        if (window == nullptr) {
            return int(QDialog::Rejected);
        }
        // The whole class first: one point per day.
        EXPECT_EQ(window->classBox()->currentText(), QStringLiteral("9. a"));
        // Entry 0 is the whole class, and the students follow it.
        EXPECT_EQ(window->subjectBox()->currentIndex(), 0);
        const ProgressView &whole = window->view();
        // A class view fills `days` and leaves `points` empty; for a single student it is the
        // points that count.
        EXPECT_TRUE(whole.points.empty());
        EXPECT_EQ(whole.days.size(), 2u);
        QLineSeries *speed = window->line(ProgressMeasure::PerMinute);
        EXPECT_EQ(speed->count(), 2);
        // 100 and 200 keystrokes a minute on the first day: the median between them.
        EXPECT_DOUBLE_EQ(speed->at(0).y(), 150.0);
        EXPECT_EQ(window->chart(ProgressMeasure::PerMinute)->series().size(), 2); // and the band
        Q_EMIT speed->hovered(speed->at(0), true);
        EXPECT_TRUE(window->lastTip().contains(QStringLiteral(u"2 tanuló")))
            << window->lastTip().toStdString();

        // Then one student of it.
        window->subjectBox()->setCurrentIndex(2);
        // setCurrentIndex does not raise `activated`, which Qt keeps for choices made by the user,
        // so the signal is sent by hand to make the window reload.
        Q_EMIT window->subjectBox()->activated(2);
        EXPECT_EQ(window->view().points.size(), 1u);
        EXPECT_EQ(window->windowTitle(), QStringLiteral(u"Fejlődés – Szabó Gergely"));
        checked = true;
        return int(QDialog::Accepted);
    };
    form->action(Act::Progress)->trigger();
    EXPECT_TRUE(checked);
}

// Takes what is printed instead of a printer.
class CapturedPrinting : public Printing
{
public:
    QStringList printerNames() override { return {QStringLiteral("Tanari")}; }

    QString defaultPrinterName() override { return QStringLiteral("Tanari"); }

    // Keeps the document's text and the job's title for the test and reports success, without
    // touching the error text.
    bool print(const QTextDocument &document, const PrintJob &job, QString *) override
    {
        printed = document.toPlainText();
        title = job.title;
        return true;
    }

    QByteArray pdf(const QTextDocument &document, const PrintJob &job) override
    {
        printed = document.toPlainText();
        title = job.title;
        // The charts are an image resource of the document and leave no trace in its plain text,
        // so the picture is fetched by its resource name.
        picture =
            document
                .resource(QTextDocument::ImageResource, QUrl(QStringLiteral("kopirex://charts")))
                .value<QImage>();
        // Fixed bytes that the test can recognise in the saved file, which shows that the window
        // writes exactly what it gets here.
        return QByteArrayLiteral("%PDF-1.4 charts");
    }

    QString printed;
    QString title;
    // Filled by pdf() alone; print() leaves it as it was.
    QImage picture;
};

TEST_F(Progress, ChartsArePrintedAndMadeAPdfWithTheirPicture)
{
    appendWorks(state.folders.studentFolder, week());
    ProgressForm window(dialogs);
    window.showView(
        commands().studentView(state.folders.studentFolder, QStringLiteral("Kiss Eva")));
    window.show();
    // No printing: told, nothing written.
    EXPECT_FALSE(window.printCharts(true));
    // Until `printing` is set the window has nothing to print with; it must say so and return
    // false.
    EXPECT_TRUE(messageShown(QStringLiteral(u"A nyomtatás nem érhető el.")));

    CapturedPrinting printing;
    window.printing = &printing;
    const QString pdf = dir.path() + QStringLiteral("/fejlodes.pdf");
    // The scripted answer to the question where the PDF should go.
    dialogs.fileNames.push_back(pdf);
    ASSERT_TRUE(window.printCharts(true));
    EXPECT_EQ(readFile(pdf), QByteArrayLiteral("%PDF-1.4 charts"));
    EXPECT_EQ(printing.title, QStringLiteral(u"Fejlődés – Kiss Eva"));
    EXPECT_TRUE(printing.printed.contains(QStringLiteral(u"14 javított munka")));
    // The three charts, one under the other, drawn in their colours.
    ASSERT_FALSE(printing.picture.isNull());
    // Three charts stacked must make the picture taller than a third of its width.
    EXPECT_GT(printing.picture.height(), printing.picture.width() / 3);
    int blue = 0;
    // Looks at every second pixel in both directions, a quarter of the picture, which is plenty to
    // find a drawn line.
    for (int y = 0; y < printing.picture.height(); y += 2) {
        for (int x = 0; x < printing.picture.width(); x += 2) {
            const QColor c = printing.picture.pixelColor(x, y);
            // Strong blue with little red. White and light grey fail because their red is as high
            // as their blue, so the background is not counted.
            blue += c.blue() > 150 && c.red() < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 50);

    // Cleared so that the check after printing cannot pass on the text left over from the PDF.
    printing.printed.clear();
    dialogs.answers.push_back(Answer::Ok);
    EXPECT_TRUE(window.printCharts(false));
    EXPECT_TRUE(printing.printed.contains(QStringLiteral(u"14 javított munka")));
}

// ---- Weak keys on the keyboard.

TEST_F(Progress, KeyboardColoursTheStudentsWeakKeys)
{
    // "t": 14 × 50 dues, 35 typed as "r": 5 in 100. "ő": 420 dues, 14 wrong. "r": never wrong.
    std::vector<CorrectionRecord> records = week();
    appendWorks(state.folders.studentFolder, records);
    state.session.studentName = QStringLiteral(u"Kiss Éva");

    TBtnForm keyboard(dialogs);
    // Gives the keyboard its source of weak keys. The button that switches the colouring on must
    // be there afterwards.
    commands().offerWeakKeys(keyboard);
    keyboard.show();
    ASSERT_TRUE(keyboard.weakKeysButton()->isVisible());
    keyboard.weakKeysButton()->click();
    ASSERT_TRUE(keyboard.weakKeysMode());

    KeyCap *t = keyboard.key(QStringLiteral("T"));
    // 35 wrong of 700 dues is 5 in 100, and the colour is chosen by that percentage.
    EXPECT_EQ(t->shade(), weakKeyColour(5.0));
    // The note shows the percentage with a decimal comma, then the number of dues behind it.
    EXPECT_EQ(t->note(), QStringLiteral(u"5,0 · 700"));
    // Due 14 × 40 = 560 times without a mistake: such a key gets the colour for zero, unlike a key
    // that was not due at all.
    EXPECT_EQ(keyboard.key(QStringLiteral("R"))->shade(), weakKeyColour(0.0));
    // 14 wrong of 420 dues is 3.33…, shown with one decimal.
    EXPECT_EQ(keyboard.key(QStringLiteral(u"Ő"))->note(), QStringLiteral(u"3,3 · 420"));
    // Keys never due stay plain.
    EXPECT_FALSE(keyboard.key(QStringLiteral("Q"))->shade().isValid());
    // The confusions beside it, most frequent first, and the words.
    ASSERT_GE(keyboard.confusionList()->count(), 2);
    // The Hungarian ending follows the spoken number, hence "35-ször" here but "14-szer" below.
    EXPECT_EQ(keyboard.confusionList()->item(0)->text(), QStringLiteral(u"t helyett r: 35-ször"));
    EXPECT_EQ(keyboard.confusionList()->item(1)->text(), QStringLiteral(u"ő helyett ö: 14-szer"));
    ASSERT_GE(keyboard.wordList()->count(), 1);
    EXPECT_TRUE(keyboard.wordList()->item(0)->text().startsWith(QStringLiteral("tarka")));
    EXPECT_TRUE(keyboard.legend()->text().contains(QStringLiteral(u"kevés adat")));

    // Off again: the plain keyboard.
    keyboard.weakKeysButton()->click();
    // Leaving the mode has to remove the colours from the keys as well as hide the lists beside
    // them.
    EXPECT_FALSE(t->shade().isValid());
    EXPECT_FALSE(keyboard.confusionList()->isVisible());
}

TEST(WeakKeys, KeysDueRarelyAreShownAsSuchNotRanked)
{
    ScriptedDialogs dialogs;
    TBtnForm keyboard(dialogs);
    WeakKeysView view;
    view.subject = QStringLiteral("9A");
    // Each entry is a key's label, its dues and its errors. The last label matches no key on the
    // keyboard and must simply be passed over.
    view.keys = {{QStringLiteral("Q"), 2, 2},
                 {QStringLiteral("A"), 1000, 10},
                 {QStringLiteral("jobb Shift"), kFewDues, 4},
                 {QStringLiteral("nincs ilyen"), 500, 400}};
    // Captures a copy of the view and returns it whatever number it is asked with. It must be in
    // place before the mode is switched on below.
    keyboard.weakKeysOf = [view](int) {
        return view;
    };
    keyboard.setWeakKeysMode(true);
    // Two dues, both wrong: not red, but "few".
    EXPECT_EQ(keyboard.key(QStringLiteral("Q"))->note(), QStringLiteral(u"kevés: 2"));
    // Two wrong of two would be 100 percent, but so few dues say nothing about the student, so the
    // key must not get that colour.
    EXPECT_NE(keyboard.key(QStringLiteral("Q"))->shade(), weakKeyColour(100.0));
    EXPECT_EQ(keyboard.key(QStringLiteral("A"))->shade(), weakKeyColour(1.0));
    // A key with exactly kFewDues dues is already ranked: the limit itself counts as enough.
    EXPECT_EQ(keyboard.key(QStringLiteral("jobb Shift"))->shade(), weakKeyColour(20.0));
    // The colour scale runs from green through yellow to red and stays red above 10.
    EXPECT_GT(weakKeyColour(0).green(), weakKeyColour(0).red());
    EXPECT_GT(weakKeyColour(10).red(), weakKeyColour(10).green());
    EXPECT_EQ(weakKeyColour(10), weakKeyColour(40));
}

// ---- Practice from one's own mistakes.

TEST_F(Progress, PracticeTextIsSavedInTheStudentsFolderAndOpenedAsTheEtalon)
{
    appendWorks(state.folders.studentFolder, week());
    state.buffers = nullptr;
    // Remembered so that the end of the test can show that opening the practice text does not move
    // the folder the etalon picker starts in.
    const QString pickerFolder = form->etalonSelection().lastEtalonFolder;

    // Returns the path of the saved text, or an empty string when none could be made.
    const QString path = commands().makePracticeText();
    ASSERT_FALSE(path.isEmpty());
    // absolutePath has no trailing slash while the folder in the state has one.
    EXPECT_EQ(QFileInfo(path).absolutePath() + QLatin1Char('/'), state.folders.studentFolder);
    // The name carries the date of the fixture's clock, 2 March 2026.
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("GYAKORLO_20260302")));
    // The normal etalon road took it: the etalon is that file, shown as the etalon.
    EXPECT_EQ(state.files.etalonPath, path);
    EXPECT_TRUE(state.window.etalonChosen);
    EXPECT_TRUE(form->editorE().text().contains(QStringLiteral("tarka")));
    // …and on to the copying questions a chosen etalon leads to.
    EXPECT_TRUE(messageShown(QStringLiteral(u"Dolgozat megírása ebben a szerkesztőben?")));
    EXPECT_EQ(form->etalonSelection().lastEtalonFolder, pickerFolder);
}

TEST_F(Progress, PracticeTextWithoutRecordsIsRefusedWithAMessage)
{
    EXPECT_TRUE(commands().makePracticeText().isEmpty());
    // Two refusals with different messages: here a student is set but has no records, below there
    // is no student's folder at all.
    EXPECT_TRUE(messageShown(QStringLiteral(u"gyakorló szöveg")));
    state.folders.studentFolder.clear();
    EXPECT_TRUE(commands().makePracticeText().isEmpty());
    EXPECT_TRUE(messageShown(QStringLiteral(u"be kell jelentkeznie")));
}

} // namespace
} // namespace kx

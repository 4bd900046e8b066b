// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window of the real main window, headless: from Előzmények ▸ "Fejlődés..." to the
// painted charts, for a student with 500 corrected works and for a class of 35 students (the
// whole class's daily medians, each student with 100 or 500 works).
#include <algorithm>
#include <memory>

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/records/ProgressForm.h"
#include "app/shell/TMainForm.h"
#include "BenchWorkspace.h"
#include "OffscreenMain.h"
#include "platform/Dialogs.h"
#include "records/ProgressRecord.h"
#include "students/StudentsDay.h"

namespace {

using namespace kx;

constexpr int kStudents = 35;

// Work `n` of a student: four a school day, with the figures of a page of text.
CorrectionRecord work(int n, int student)
{
    CorrectionRecord record;
    // Four works share a date, and the dates are consecutive calendar days, weekends included:
    // works 0 to 3 fall on 5 January, work 499 on 9 May, which makes 125 days for 500 works.
    const QDate day = QDate(2026, 1, 5).addDays(n / 4);
    // The hour runs from 8 to 11 within a day and the minute also depends on the student. Work 5
    // of student 2 gets 2026-01-06 09:37:00.
    record.dateTime = QStringLiteral("%1 %2:%3:00")
                          .arg(day.toString(Qt::ISODate))
                          .arg(8 + n % 4, 2, 10, QLatin1Char('0'))
                          .arg((n * 7 + student) % 60, 2, 10, QLatin1Char('0'))
                          .toStdString();
    record.etalonName = "level" + std::to_string(n % 12) + ".txt";
    record.typingSeconds = 600;
    // The figures below follow from these two values. Work 3 of student 0 has 1239 keystrokes and
    // 3 errors, which gives about 2.42 per mille, a net of 939, 123 a minute (600 seconds are ten
    // minutes) and grade 4. Keystrokes never fall below 1200, so the division is defined, and at
    // most 6 errors keep the grade between 2 and 5.
    record.keystrokes = 1200 + (n * 13 + student * 17) % 600;
    record.errors = (n + student) % 7;
    record.hasPerMille = true;
    record.perMille = record.errors * 1000.0 / record.keystrokes;
    record.net = record.keystrokes - 100 * record.errors;
    record.perMinute = record.keystrokes / 10;
    record.grade = 5 - record.errors / 2;
    // Code page 1250: á é í ó ö ő ú ü ű.
    const std::string letters =
        " ,.-abcdefghijklmnoprstuvzAEKST\xE1\xE9\xED\xF3\xF6\xF5\xFA\xFC\xFB";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        record.characters.push_back({letters[i],
                                     10 + static_cast<int>(i * 3 % 40),
                                     static_cast<int>((i + static_cast<std::size_t>(n)) % 3)});
    }
    // Ordered by byte value. The casts matter where char is signed: 0xE1 would count as -31 and
    // come before the space, while as an unsigned byte it is 225 and follows the plain letters.
    std::sort(record.characters.begin(),
              record.characters.end(),
              [](const CharacterTally &a, const CharacterTally &b) {
                  return static_cast<unsigned char>(a.character)
                      < static_cast<unsigned char>(b.character);
              });
    record.confusions = {{'e', 'r', 1}, {'o', 'p', 1}, {'t', 'r', 2}};
    record.mistypedWords = {{"kerekasztal", 1}, {"tartalom", 1}, {"zsiráf", 1}};
    // Neighbouring works share nearly all their words: work 0 has szo1000 to szo1149, work 1
    // szo1001 to szo1150. The start repeats after 40 works, so a long file still has only 189
    // different words.
    for (int w = 0; w < 150; ++w) {
        record.textWords.push_back({"szo" + std::to_string(1000 + w + n % 40), 1});
    }
    return record;
}

void writeRecords(const QString &folder, int works, int student)
{
    QDir().mkpath(folder);
    ProgressData data;
    for (int n = 0; n < works; ++n) {
        data.records.push_back(work(n, student));
    }
    // progressFilePath works on byte strings, so the folder name is encoded as the system's file
    // names are and the result is decoded again for QFile.
    QFile file(QFile::decodeName(
        QByteArray::fromStdString(progressFilePath(QFile::encodeName(folder).toStdString()))));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::fromStdString(formatProgressFile(data)));
    }
}

struct Setup
{
    // `works` is the number for each student of the class; the signed-in student gets 500 whatever
    // it is. The student benchmark can therefore pass 1 and keep the class files small.
    explicit Setup(int works)
    {
        bench::prepareState(state, clock, dialogs, dir.path());
        state.session.studentName = QStringLiteral("Kiss Eva");
        state.session.className = QStringLiteral("9A");
        form = std::make_unique<TMainForm>(state);
        // The window is shown and painted once, then closed.
        form->execDialog = [this](QDialog &dialog) {
            // Showing alone only queues the painting; processing the events here makes it happen
            // within the measured time.
            dialog.show();
            QApplication::processEvents();
            if (auto *window = qobject_cast<ProgressForm *>(&dialog)) {
                // Adding the two lists lets one number serve both benchmarks: one expects 500, the
                // other reports it as days. Other dialogs fail the cast and leave the last value
                // alone.
                shownPoints = window->view().points.size() + window->view().days.size();
            }
            dialog.hide();
            return int(QDialog::Accepted);
        };
        writeRecords(state.folders.studentFolder, 500, 0);

        QByteArray classList = "-9A-\r\n";
        for (int i = 0; i < kStudents; ++i) {
            // The same name goes into the class list and into the folder path, so each listed
            // student has a folder with records.
            const QString name = QStringLiteral("Tanulo %1").arg(i, 2, 10, QLatin1Char('0'));
            classList += name.toUtf8() + ", KE\r\n";
            writeRecords(
                studentFolderOf(state.folders.dataFolder, state.session.className, name, false),
                works,
                i);
        }
        QFile list(state.folders.dataFolder + QStringLiteral("Nevsor.txt"));
        if (list.open(QIODevice::WriteOnly)) {
            list.write(classList);
        }
    }

    // Members are destroyed from the last to the first: the window goes before the state it was
    // built on, and the temporary folder is removed last.
    QTemporaryDir dir;
    FakeClock clock;
    ScriptedDialogs dialogs;
    ProgramState state;
    std::unique_ptr<TMainForm> form;
    std::size_t shownPoints = 0;
};

void BM_ProgressWindowStudent500Works(benchmark::State &bench)
{
    Setup setup(1);
    for (auto _ : bench) {
        setup.form->action(Act::Progress)->trigger();
    }
    // This looks at the last window shown. Zero would mean that no progress window came up at all.
    if (setup.shownPoints != 500) {
        bench.SkipWithError("the window does not show the 500 works");
    }
}

BENCHMARK(BM_ProgressWindowStudent500Works)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ProgressWindowClassOf35(benchmark::State &bench)
{
    Setup setup(static_cast<int>(bench.range(0)));
    // Apart from the number of works, this flag is all that distinguishes the setup from that of
    // the student benchmark.
    setup.state.session.teacherMode = true;
    for (auto _ : bench) {
        setup.form->action(Act::Progress)->trigger();
    }
    if (setup.shownPoints == 0) {
        bench.SkipWithError("the window does not show the class");
    }
    // The date of a work doesn't depend on the student, so the class's files cover 25 days with
    // 100 works each and 125 days with 500.
    bench.counters["days"] = static_cast<double>(setup.shownPoints);
}

BENCHMARK(BM_ProgressWindowClassOf35)
    ->Arg(100)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    return kx::bench::runOffscreen<QApplication>(argc, argv);
}

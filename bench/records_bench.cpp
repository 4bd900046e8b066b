// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The summaries of the Előzmények menu in the real main window, headless: today's summary of a
// day of 30 corrected works (9 of them exercises of 3 series with 60 results each), from the
// daily work file to the lines in the editor; and the overview of a class of 35 such students.
#include <memory>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include "app/common/Clock.h"
#include "app/common/ProgramState.h"
#include "app/common/WorkBuffers.h"
#include "app/editor/RichEditor.h"
#include "app/editor/WorkDocument.h"
#include "app/records/RecordsCommands.h"
#include "app/shell/TMainForm.h"
#include "BenchWorkspace.h"
#include "core/LineScrambler.h"
#include "OffscreenMain.h"
#include "platform/Dialogs.h"
#include "students/FolderNames.h"

namespace {

using namespace kx;

constexpr int kWorks = 30;
constexpr int kSeries = 3;
constexpr int kResultsPerSeries = 60;
constexpr int kStudents = 35;

// One corrected work as its report stands in the daily work document.
QString report(int n)
{
    // The work's number serves as the minute, so a day's works are stamped 08:00, 08:01 and so on;
    // it has to stay below 60 to be a valid time.
    QString text =
        QStringLiteral("  Kiss Eva 9A    2026.03.02. 08:%1\n  \n").arg(n, 2, 10, QLatin1Char('0'));
    for (int line = 0; line < 24; ++line) {
        text +=
            QStringLiteral(u"  0>Az alma piros, a körte sárga, a szilva kék, sor %1.\n").arg(line);
    }
    // Works whose number ends in 0, 1 or 2 are exercises, 9 of 30. Work 12 is "FS_1.6" with the
    // etalon sor2.txt, matching the series file sor2.FSR; work 13 is KE_13.rtf with level.txt.
    const bool exercise = n % 10 < kSeries;
    text += QStringLiteral(u"  Leütésszám:   1250      Dolgozat: %1  (95 leütés percenként)\n")
                .arg(exercise ? QStringLiteral("\"FS_1.%1\"").arg(n % 7 + 1)
                              : QStringLiteral("KE_%1.rtf").arg(n));
    text += QStringLiteral(u"  Hibaszám:        3\n");
    text +=
        QStringLiteral(u"  Hibaezrelék: 2,40      Etalon: C:\\Kopirex\\ETALON\\%1\n")
            .arg(exercise ? QStringLiteral("sor%1.txt").arg(n % 10) : QStringLiteral("level.txt"));
    text += QStringLiteral(u"  Nettó leütés:  950      Etalon mentve: 2026.03.01. 12:00\n");
    // The mark is written in square brackets for odd works and in round ones for even works, so a
    // day contains both forms.
    text += n % 2 ? QStringLiteral(u"  Jó [4]\n") : QStringLiteral(u"  Jó (4)\n");
    text += QStringLiteral("  Kód: ABCDEFGHIJ\n\n");
    return text;
}

QByteArray seriesFile()
{
    QByteArray bytes;
    for (int i = 0; i < kResultsPerSeries; ++i) {
        // Result 3 reads "-1.4_180/173-0=(93)0302KE.RTF=300*390*N". Every fourth line starts with
        // a minus sign, and the odd ones name 0302KE.RTF, the daily file that Setup writes, so
        // half of the 60 results belong to that day.
        const std::string line = (i % 4 == 3 ? "-1." : "1.") + std::to_string(i % 7 + 1) + "_180/"
            + std::to_string(170 + i) + "-" + std::to_string(i % 3) + "=(9" + std::to_string(i % 10)
            + ")" + (i % 2 ? "0302KE.RTF" : "0301KE.RTF") + "=" + std::to_string(i * 100) + "*"
            + std::to_string(i * 100 + 90) + "*N";
        // Each line is scrambled by itself and the line end is added afterwards, so the line ends
        // stay plain in the file.
        bytes += QByteArray::fromStdString(scrambler::scramble(line)) + "\r\n";
    }
    return bytes;
}

// The folder has to exist already, since QFile creates none. If the file can't be opened, nothing
// is written and nothing is reported.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
}

struct Setup
{
    Setup()
    {
        bench::prepareState(state, clock, dialogs, dir.path());
        state.session.studentName = QStringLiteral("Kiss Eva");
        state.session.monogram = QStringLiteral("KE");
        state.buffers = WorkBuffers::allocate();
        form = std::make_unique<TMainForm>(state);
        // Dialogs are answered at once without being shown, so no pass waits for a user.
        form->execDialog = [](QDialog &) {
            return int(QDialog::Accepted);
        };

        QString day;
        for (int n = 0; n < kWorks; ++n) {
            day += report(n);
        }
        // A separate editor builds the daily file, which leaves the main window's own editor out
        // of the preparation. Saving through saveWorkFile gives the file the form that
        // loadDocument reads back in the benchmark.
        RichEditor editor;
        editor.setText(day);
        dailyFile = state.folders.studentFolder + QStringLiteral("0302KE.RTF");
        saveWorkFile(editor, dailyFile);
        state.files.dailyWorkFile = dailyFile;
        for (int s = 0; s < kSeries; ++s) {
            writeBytes(state.folders.privateWorkFolder + QStringLiteral("sor%1.FSR").arg(s),
                       seriesFile());
        }

        QByteArray classList = "-9A-\r\n";
        for (int i = 0; i < kStudents; ++i) {
            const QString name = QStringLiteral("Tanulo %1").arg(i, 2, 10, QLatin1Char('0'));
            classList += name.toUtf8() + ", KE\r\n";
            const QString folder = state.folders.dataFolder + QStringLiteral("DOLGOZAT/")
                + ClassFolderName(QStringLiteral("9A")) + QLatin1Char('/')
                + StudentFolderName(name, false) + QLatin1Char('/');
            QDir().mkpath(folder);
            // Each student gets a copy of the same daily file and the same series, 140 files for
            // the class. The reports inside still carry the name Kiss Eva; only the folder
            // differs. QFile::copy doesn't overwrite, which suits a folder made new for this run.
            QFile::copy(dailyFile, folder + QStringLiteral("0302KE.RTF"));
            for (int s = 0; s < kSeries; ++s) {
                writeBytes(folder + QStringLiteral("sor%1.FSR").arg(s), seriesFile());
            }
        }
        writeBytes(state.folders.dataFolder + QStringLiteral("Nevsor.txt"), classList);
    }

    // The folder is declared first and so is removed last, after the window and the state that
    // work with its files are gone.
    QTemporaryDir dir;
    FakeClock clock;
    ScriptedDialogs dialogs;
    ProgramState state;
    std::unique_ptr<TMainForm> form;
    QString dailyFile;
};

void BM_TodaysSummary30Works(benchmark::State &bench)
{
    Setup setup;
    for (auto _ : bench) {
        // The summary is put into the same editor, so the day's document is loaded again in each
        // pass; the time includes this loading.
        loadDocument(setup.dailyFile, setup.form->editorP());
        setup.form->records().ShowTodaysSummary();
    }
    // The heading is searched for after the loop, so a run in which the command did nothing is
    // reported as an error and not as a fast result.
    if (!setup.form->editor().toPlainText().contains(QStringLiteral("MAI FELADATSOROK"))) {
        bench.SkipWithError("no summary was shown");
    }
    bench.counters["lines"] = static_cast<double>(setup.form->editor().document()->blockCount());
}

BENCHMARK(BM_TodaysSummary30Works)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ClassOverview35Students(benchmark::State &bench)
{
    Setup setup;
    // Set before the loop, after the window is built. No document is loaded here: the overview is
    // requested directly, and the editor only receives the result.
    setup.state.session.teacherMode = true;
    for (auto _ : bench) {
        setup.form->records().ShowClassOverview();
    }
    // One paragraph for each student and one more, 36 in all. An untouched editor has a single
    // paragraph, so an overview that never appeared fails here as well.
    if (setup.form->editor().document()->blockCount() != kStudents + 1) {
        bench.SkipWithError("the overview does not list the class");
    }
}

BENCHMARK(BM_ClassOverview35Students)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    return kx::bench::runOffscreen<QApplication>(argc, argv);
}

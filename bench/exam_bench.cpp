// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A class exam in one sitting: 30 stored works of three pages (RTF) found, corrected against
// one etalon, their reports filed beside them and the exam sheet written as XLSX and CSV —
// by `kopirex-records exam`, by the library it calls, and in the window's dialog.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "app/records/ClassExamForm.h"
#include "correction/CorrectionTables.h"
#include "exam/ClassExam.h"
#include "exam/InputFile.h"
#include "OffscreenMain.h"
#include "platform/Dialogs.h"
#include "platform/OfficeSession.h"
#include "students/FolderNames.h"

namespace {

// Times the correction of a whole class from files on disk. ClassFolder writes the name list, the
// etalon and one RTF work for each student into a temporary folder; classFolder creates it at the
// first call and gives the same one to three of the benchmarks, so what one writes there is still
// present for the next. The .docx benchmark builds a folder of its own and skips itself when
// LibreOffice cannot be used. All of them measure wall-clock time over a fixed number of passes,
// and main starts them through runOffscreen because the window needs a QApplication.
constexpr int kStudents = 30;
constexpr int kLines = 150; // three printed pages of a 64-character line

// etalonLine picks from these with a literal 20, so the list and that number must change together.
const char *const kWords[] = {"alma",  "körte", "szilva", "fecske", "fészket",  "rak",    "az",
                              "eresz", "alatt", "ősszel", "minden", "gyümölcs", "beérik", "kertben",
                              "a",     "piros", "sárga",  "kék",    "diák",     "gépel"};

std::string etalonLine(int line)
{
    std::string text;
    unsigned seed = static_cast<unsigned>(line) * 2654435761u;
    // The size is in UTF-8 bytes, where an accented letter counts as two, so a line can have fewer
    // than 55 letters.
    while (text.size() < 55) {
        seed = seed * 1103515245u + 12345u;
        text += (text.empty() ? "" : " ") + std::string(kWords[(seed >> 16) % 20]);
    }
    return text;
}

// Plain RTF of UTF-8 lines, code page 1250 escapes for the accented letters.
QByteArray rtfOf(const QStringList &lines)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Courier New;}}\\f0 ";
    for (const QString &line : lines) {
        for (const QChar c : line) {
            // Copied as they are, which holds for these texts because they contain no backslash or
            // brace; RTF would read those as control characters.
            if (c.unicode() < 128) {
                rtf += static_cast<char>(c.unicode());
            } else {
                rtf += "\\u" + QByteArray::number(c.unicode()) + "?";
            }
        }
        rtf += "\\par\n";
    }
    return rtf + "}";
}

struct ClassFolder
{
    // Deletes the folder with all its content when destroyed, so the paths below are valid only as
    // long as this object lives.
    QTemporaryDir root;
    QString data;
    QString etalon;

    ClassFolder()
    {
        // Ends in a slash, which the paths built from it rely on.
        data = root.path() + QStringLiteral("/data/");
        QDir().mkpath(data + QStringLiteral("ETALON"));
        QByteArray list = "-10. b-\r\n";
        QStringList lines;
        for (int i = 0; i < kLines; ++i) {
            lines << QString::fromStdString(etalonLine(i));
        }
        etalon = data + QStringLiteral("ETALON/etalon.txt");
        QFile e(etalon);
        e.open(QIODevice::WriteOnly);
        e.write(lines.join(QStringLiteral("\r\n")).toUtf8());
        for (int s = 0; s < kStudents; ++s) {
            // The number is padded to two digits: "Tanuló 01" to "Tanuló 30".
            const QString name = QStringLiteral("Tanuló %1").arg(s + 1, 2, 10, QLatin1Char('0'));
            // Latin-1 gives each accented letter of the name one byte. The codes run from T0 to T9
            // and repeat, so three students share each.
            list += name.toLatin1() + ", T" + QByteArray::number(s % 10) + "\r\n";
            // The class is "10. b" in the name list and "10._b" as a folder, with the space
            // replaced.
            const QString folder = data + QStringLiteral("DOLGOZAT/10._b/")
                + kx::StudentFolderName(name, true) + QLatin1Char('/');
            QDir().mkpath(folder);
            QStringList work = lines;
            // A few typos in every work.
            for (int l = s % 7; l < kLines; l += 11) {
                work[l].replace(2, 1, QStringLiteral("x"));
            }
            QFile w(folder + QStringLiteral("dolgozat.rtf"));
            w.open(QIODevice::WriteOnly);
            w.write(rtfOf(work));
        }
        QFile names(data + QStringLiteral("Nevsor.txt"));
        names.open(QIODevice::WriteOnly);
        // The file is closed, and its content written out, when the constructor ends, which is
        // before a benchmark can read it.
        names.write(list);
    }
};

ClassFolder &classFolder()
{
    // Built at the first call, so a run that filters out the three benchmarks using it never
    // writes the files. It lives until the program ends.
    static ClassFolder folder;
    return folder;
}

void BM_ExamCommand(benchmark::State &state)
{
    ClassFolder &folder = classFolder();
    const QString program = QStringLiteral(KOPIREX_BINARY_DIR "/cli/kopirex-records");
    for (auto _ : state) {
        // A new process for each pass, so starting the program is part of the measured time.
        QProcess process;
        process.start(program,
                      {QStringLiteral("exam"),
                       QStringLiteral("--etalon"),
                       folder.etalon,
                       QStringLiteral("--class"),
                       QStringLiteral("10. b"),
                       QStringLiteral("--data"),
                       folder.data,
                       QStringLiteral("--xlsx"),
                       folder.root.path() + QStringLiteral("/lap.xlsx"),
                       QStringLiteral("--csv"),
                       folder.root.path() + QStringLiteral("/lap.csv")});
        // -1 waits without a time limit; the default would give up after 30 seconds.
        process.waitForFinished(-1);
        if (process.exitCode() != 0) {
            // SkipWithError only records the failure, so the break is needed to leave the loop.
            state.SkipWithError(process.readAllStandardError().constData());
            break;
        }
    }
}

// Real time, because the work is done in a child process, whose processor time does not count as
// this one's.
BENCHMARK(BM_ExamCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ExamLibrary(benchmark::State &state)
{
    ClassFolder &folder = classFolder();
    kx::ExamSettings settings;
    settings.etalonPath = folder.etalon;
    settings.dataFolder = folder.data;
    settings.className = QStringLiteral("10. b");
    settings.minutes = 10;
    auto tables = std::make_unique<kx::CorrectionTables>();
    for (auto _ : state) {
        // The plan is made anew in each pass, so finding the works is timed together with
        // correcting them.
        const kx::ExamPlan plan = kx::planExam(settings);
        std::vector<kx::ExamRow> rows;
        for (const kx::ExamStudent &student : plan.students) {
            // One set of tables is used for all students in turn.
            rows.push_back(kx::correctExamStudent(plan, student, settings, *tables).row);
        }
        kx::writeExamTables(kx::examTable(rows, "10. b"),
                            folder.root.path() + QStringLiteral("/lib.xlsx"),
                            folder.root.path() + QStringLiteral("/lib.csv"));
        // Set inside the loop because `rows` ends with the pass; the last pass gives the value
        // shown.
        state.counters["graded"] =
            static_cast<double>(std::count_if(rows.begin(), rows.end(), [](const kx::ExamRow &r) {
                return r.state == kx::ExamRowState::Graded;
            }));
    }
}

BENCHMARK(BM_ExamLibrary)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ExamWindow(benchmark::State &state)
{
    ClassFolder &folder = classFolder();
    kx::ScriptedDialogs dialogs;
    kx::ExamSettings defaults;
    defaults.dataFolder = folder.data;
    defaults.etalonPath = folder.etalon;
    defaults.className = QStringLiteral("10. b");
    for (auto _ : state) {
        // Each pass opens a fresh window, so building and destroying it is timed too, and no
        // results are carried over.
        kx::ClassExamForm form(dialogs, {QStringLiteral("10. b")}, defaults);
        form.show();
        form.search();
        form.correct();
        // No user is there to pick a file, so the answer has to be in place before saveSheet is
        // called.
        dialogs.fileNames = {folder.root.path() + QStringLiteral("/win.xlsx")};
        form.saveSheet(true);
        benchmark::DoNotOptimize(form.results().size());
    }
}

BENCHMARK(BM_ExamWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One .docx work of three pages once LibreOffice runs: read through LibreOffice, corrected,
// its report filed. The etalon is the document's own text as a text file, so that only the
// work goes through LibreOffice.
void BM_ExamDocxWork(benchmark::State &state)
{
    qputenv("KOPIREX_MODULE_DIR", KOPIREX_BINARY_DIR);
    if (!kx::OfficeSession::available()) {
        state.SkipWithError("LibreOffice or python3-uno is not installed");
        return;
    }
    const QString document =
        QStringLiteral(KOPIREX_SOURCE_DIR "/tests/data/office/three-pages.docx");
    QTemporaryDir root;
    const QString data = root.path() + QStringLiteral("/data/");
    const QString folder = data + QStringLiteral("DOLGOZAT/10._b/")
        + kx::StudentFolderName(QStringLiteral("Tanuló Egy"), true) + QLatin1Char('/');
    QDir().mkpath(folder);
    QDir().mkpath(data + QStringLiteral("ETALON"));
    QFile::copy(document, folder + QStringLiteral("dolgozat.docx"));
    QFile names(data + QStringLiteral("Nevsor.txt"));
    names.open(QIODevice::WriteOnly);
    // The escape is the single byte for ó; the space after it ends the hexadecimal digits.
    names.write("-10. b-\r\nTanul\xf3 Egy, TE\r\n");
    // Closed here so that the list is on disk before planExam runs, further down in this same
    // function.
    names.close();
    // LibreOffice starts here, with the etalon's text.
    const kx::InputFile text = kx::readInputFile(document.toStdString(), "ETALON");
    if (!text.error.empty()) {
        state.SkipWithError(text.error.c_str());
        return;
    }
    kx::ExamSettings settings;
    settings.etalonPath = data + QStringLiteral("ETALON/harom.txt");
    QFile etalon(settings.etalonPath);
    etalon.open(QIODevice::WriteOnly);
    etalon.write(text.text.data(), static_cast<qint64>(text.text.size()));
    // Like the name list, the etalon must be written out before the first pass.
    etalon.close();
    settings.dataFolder = data;
    settings.className = QStringLiteral("10. b");
    auto tables = std::make_unique<kx::CorrectionTables>();
    for (auto _ : state) {
        const kx::ExamPlan plan = kx::planExam(settings);
        // The count is checked first, so students[0] is read only when it exists.
        if (plan.students.size() != 1 || plan.students[0].chosen != 0) {
            state.SkipWithError("the .docx work was not found or not read");
            break;
        }
        const kx::ExamResult result =
            kx::correctExamStudent(plan, plan.students[0], settings, *tables);
        if (result.row.state != kx::ExamRowState::Graded) {
            // `result` is still alive here, so the pointer to its reason is valid during the call.
            state.SkipWithError(result.row.reason.c_str());
            break;
        }
    }
}

BENCHMARK(BM_ExamDocxWork)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return kx::bench::runOffscreen<QApplication>(argc, argv);
}

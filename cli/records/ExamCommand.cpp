// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExamCommand.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "../Json.h"
#include "correction/CorrectionTables.h"
#include "exam/ClassExam.h"
#include "platform/print/QtPrinting.h"

namespace kx::cli {

const char *const kExamUsage =
    "       kopirex-records exam --etalon FÁJL (--class \"10. b\" | --folder MAPPA) [--data "
    "MAPPA]\n"
    "                            [--minutes N] [--wrap N] [--xlsx FÁJL] [--csv FÁJL]\n"
    "                            [--pdf-dir MAPPA] [--fallback] [--json]\n"
    "       --fallback: a dolgozatot, amelynek sorait a sortartó javítás nem tudja követni,\n"
    "       sorkövetés nélkül javítja (a sorában: \"Sorkövetés nélküli javítás\"); nélküle az\n"
    "       ilyen dolgozat osztályzat nélkül, az okával kerül a lapra.\n";

namespace {

// The settings are passed on to the exam functions; the two table paths and the JSON choice are
// used by runExam itself.
struct ExamArguments
{
    ExamSettings settings;
    QString xlsx;
    QString csv;
    bool json = false;
};

// Thrown by parseExam and caught in runExam, which prints the message with the usage text and
// returns 2.
struct ExamBadInput
{
    std::string message;
};

bool wholeNumber(const std::string &text, int low, int high, int &value)
{
    // At most six digits, so atoi cannot overflow, and signs and spaces are refused.
    if (text.empty() || text.size() > 6
        || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    // Written even when the range test then fails, so the caller may use it only after a true
    // result.
    value = std::atoi(text.c_str());
    return value >= low && value <= high;
}

QString pathArgument(const std::string &value)
{
    // Made absolute against the current folder and tidied: "a/../b" given in /home/x becomes
    // "/home/x/b".
    return QDir::cleanPath(QFileInfo(QString::fromLocal8Bit(value)).absoluteFilePath());
}

ExamArguments parseExam(const std::vector<std::string> &args)
{
    ExamArguments a;
    // The switch accepts only 1 to 600, so 0 remains just when --minutes was not given.
    a.settings.minutes = 0;
    // As with kopirex-correct, grading without line following is asked for.
    a.settings.withoutLineFollowing = false;
    QString data;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--json") {
            a.json = true;
            continue;
        }
        if (arg == "--fallback") {
            a.settings.withoutLineFollowing = true;
            continue;
        }
        if (!arg.starts_with("--")) {
            throw ExamBadInput {"váratlan argumentum: '" + arg + "'"};
        }
        // The switches without a value were dealt with above, so whatever reaches this point must
        // be followed by one. An unknown switch at the very end is therefore reported as lacking
        // its value.
        if (i + 1 >= args.size()) {
            throw ExamBadInput {"a(z) " + arg + " után érték kell"};
        }
        const std::string &value = args[++i];
        int number = 0;
        if (arg == "--etalon") {
            a.settings.etalonPath = pathArgument(value);
        } else if (arg == "--class") {
            a.settings.className = QString::fromUtf8(value.c_str());
        } else if (arg == "--folder") {
            a.settings.folder = pathArgument(value);
        } else if (arg == "--data") {
            data = pathArgument(value);
        } else if (arg == "--xlsx") {
            a.xlsx = pathArgument(value);
        } else if (arg == "--csv") {
            a.csv = pathArgument(value);
        } else if (arg == "--pdf-dir") {
            a.settings.pdfFolder = pathArgument(value);
        } else if (arg == "--minutes" && wholeNumber(value, 1, 600, number)) {
            a.settings.minutes = number;
        } else if (arg == "--wrap" && wholeNumber(value, 20, 105, number)) {
            a.settings.wrapColumns = number;
        } else if (arg == "--minutes" || arg == "--wrap") {
            throw ExamBadInput {"a(z) " + arg + " után egész szám kell ("
                                + (arg == "--wrap" ? "20–105" : "1–600") + ")"};
        } else {
            throw ExamBadInput {"ismeretlen kapcsoló: '" + arg + "'"};
        }
    }
    if (a.settings.etalonPath.isEmpty()) {
        throw ExamBadInput {"nincs megadva etalon (--etalon)"};
    }
    // The two sides are equal when both are given or both are missing, and either is refused. An
    // empty value counts as not given.
    if (a.settings.className.isEmpty() == a.settings.folder.isEmpty()) {
        throw ExamBadInput {"a --class és a --folder közül pontosan egyet adjon meg"};
    }
    // applicationDirPath() needs an application object, so runExam has to create it before
    // parsing.
    a.settings.dataFolder =
        data.isEmpty() ? defaultDataFolder(QCoreApplication::applicationDirPath()) : data;
    // Checked before any work is corrected, so a mistyped folder does not come to light halfway
    // through the class.
    if (!a.settings.pdfFolder.isEmpty() && !QFileInfo(a.settings.pdfFolder).isDir()) {
        throw ExamBadInput {"a --pdf-dir mappa nem létezik: '" + a.settings.pdfFolder.toStdString()
                            + "'"};
    }
    return a;
}

// These words are part of the JSON output, so changing one changes what its readers see. With no
// default case a compiler can warn about a state left out; the last return serves values outside
// the enumeration.
const char *stateName(ExamRowState state)
{
    switch (state) {
    case ExamRowState::Graded:
        return "graded";
    case ExamRowState::NotGraded:
        return "not_graded";
    case ExamRowState::NoWork:
        return "no_work";
    }
    return "";
}

std::string rowJson(const ExamRow &row, const QString &reportPath)
{
    std::string json = "{\"name\":" + jsonString(row.studentName)
        + ",\"class\":" + jsonString(row.className) + ",\"work\":" + jsonString(row.workFile)
        + ",\"state\":\"" + stateName(row.state) + "\"";
    // The figures are written only if the row has them, so a reader of the JSON must treat these
    // keys as optional. The code, reason and report keys are in every row.
    if (row.figures) {
        json += ",\"keystrokes\":" + std::to_string(row.keystrokes) + ",\"errors\":"
            + std::to_string(row.errors) + ",\"per_mille\":" + jsonString(row.perMille)
            + ",\"net\":" + std::to_string(row.net) + ",\"grade\":" + jsonString(row.grade)
            + ",\"grade_number\":" + std::to_string(row.gradeNumber)
            + ",\"per_minute\":" + std::to_string(row.perMinute)
            + ",\"fallback\":" + (row.withoutLineFollowing ? "true" : "false");
    }
    json += ",\"code\":" + jsonString(row.code) + ",\"reason\":" + jsonString(row.reason)
        + ",\"report\":" + jsonString(reportPath.toStdString()) + "}";
    return json;
}

} // namespace

// Returns 2 when the arguments or the plan are refused, 1 when something went wrong with a student
// or a table file, and 0 otherwise.
int runExam(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    // The line layout of the works needs a GUI application; no window is ever shown.
    std::unique_ptr<QGuiApplication> app;
    // Qt allows one application object at a time, so one made by the caller is used as it is. The
    // platform variable must be set before the constructor, which reads it.
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's notes about the session (no runtime folder and the like) are not the user's.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtCriticalMsg || type == QtFatalMsg) {
                std::cerr << "kopirex-records: " << text.toStdString() << '\n';
            }
        });
        // QGuiApplication keeps referring to argc and argv for as long as it lives, so they are
        // static, not temporaries of this block.
        static int argc = 1;
        static char name[] = "kopirex-records";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    ExamArguments a;
    try {
        a = parseExam(args);
    } catch (const ExamBadInput &bad) {
        err << "kopirex-records: " << bad.message << '\n' << kExamUsage;
        return 2;
    }
    QtPrinting printing;
    // The settings hold only a pointer, so `printing` must outlive the planning and the correction
    // loop.
    a.settings.printing = &printing;
    const ExamPlan plan = planExam(a.settings);
    if (!plan.error.isEmpty()) {
        err << "kopirex-records: " << plan.error.toStdString() << '\n';
        return 2;
    }
    const auto tables = std::make_unique<CorrectionTables>();
    // Filled together, so that rows[i] and reports[i] belong to the same student in the JSON
    // output.
    std::vector<ExamRow> rows;
    std::vector<QString> reports;
    int problems = 0;
    for (const ExamStudent &student : plan.students) {
        const ExamResult result = correctExamStudent(plan, student, a.settings, *tables);
        rows.push_back(result.row);
        reports.push_back(result.reportPath);
        // A problem is reported and counted but does not end the run: the student's row is already
        // in the list and the rest are still corrected.
        if (!result.problem.isEmpty()) {
            err << "kopirex-records: " << result.problem.toStdString() << '\n';
            ++problems;
        }
    }
    // parseExam lets through exactly one of class and folder, so the fixed title is used for a run
    // over a folder.
    const SpreadsheetTable table = examTable(
        rows,
        (a.settings.className.isEmpty() ? QStringLiteral(u"Dolgozat") : a.settings.className)
            .toStdString());
    // A table file that could not be written only raises the count; the results are still printed
    // below.
    for (const QString &problem : writeExamTables(table, a.xlsx, a.csv)) {
        err << "kopirex-records: " << problem.toStdString() << '\n';
        ++problems;
    }
    if (a.json) {
        out << "[";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The comma goes before each row but the first, so an empty class gives "[]".
            out << (i ? "," : "") << rowJson(rows[i], reports[i]);
        }
        out << "]\n";
    } else {
        for (const std::string &line : tableTextLines(table)) {
            out << line << '\n';
        }
    }
    return problems > 0 ? 1 : 0;
}

} // namespace kx::cli

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordsTool.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "../Json.h"
#include "core/Cp1250.h"
#include "exam/ClassExam.h"
#include "ExamCommand.h"
#include "platform/Cp1250Codec.h"
#include "platform/files/SharedFiles.h"
#include "ProgressCommand.h"
#include "records/ClassOverview.h"
#include "records/DailyWorkFile.h"
#include "records/DaySummary.h"
#include "records/ExerciseSeries.h"
#include "students/ClassList.h"
#include "students/FolderNames.h"

namespace kx::cli {
namespace {

namespace fs = std::filesystem;

// Carries out the day, series and class commands on students' work and results files, and hands
// exam and progress on to their own functions. The arguments are parsed into one structure, then a
// handler reads the files, has a summary computed and writes it as text or JSON. A handler that
// cannot go on throws BadInput, which runRecords turns into a message, the usage text and this
// status. Text is code page 1250 inside and UTF-8 in arguments, file names and output. The shared
// folder is state kept by the file reader, so each handler sets it before opening files beneath
// it.
constexpr int kBadInput = 2;

const char *const kUsage =
    "használat: kopirex-records day NAPI.RTF [--series-folder MAPPA] [--student NÉV] [--json]\n"
    "           kopirex-records series FÁJL.FSR [--daily-folder MAPPA] [--json]\n"
    "           kopirex-records class (OSZTÁLYMAPPA | --class \"10. b\") [--data MAPPA]\n"
    "                                 [--date HHNN] [--json]\n"
    "           A class a névsor tanulóit sorolja fel (\"-\": aznap nem dolgozott); a névsorban\n"
    "           nem szereplő mappák a végére kerülnek.\n";

// Thrown from any depth below runRecords, even from the readSeries callback while summariseDay is
// running. The message is UTF-8 and is printed unchanged.
struct BadInput
{
    std::string message;
};

// A regular file of `kind` within its cap; a FIFO, a device, a huge file or (below the shared
// folder) a link gives nothing.
std::optional<std::string> readBytes(const fs::path &path, files::Kind kind)
{
    // Each kind of refusal ends as the same empty result, so a caller that must tell a missing
    // file from an unusable one has to look beforehand, as studentFile does.
    files::ReadResult read = files::readFile(path.string(), kind);
    if (read.status != files::Status::Ok) {
        return std::nullopt;
    }
    // A member of a local is not moved on return by itself; without std::move the whole file
    // content would be copied.
    return std::move(read.bytes);
}

std::string utf8(std::string_view cp1250)
{
    return cp1250::toUtf8(cp1250);
}

// Drops spaces only, not tabs or line ends. A text of nothing but spaces gives an empty string.
std::string trimmedLeft(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

// The series grade without its label: "Jeles [5] (JSZ)".
std::string gradeName(const std::string &gradeLine)
{
    // Cuts after the first ": ", two characters long, so a later colon stays in the grade. A line
    // without that separator comes back merely trimmed.
    std::string grade = trimmedLeft(gradeLine);
    const std::size_t colon = grade.find(": ");
    return colon == std::string::npos ? grade : grade.substr(colon + 2);
}

// The stored lines of a results file that exists; BadInput when it is damaged.
std::optional<std::vector<std::string>> readSeriesFile(const fs::path &path)
{
    // The two failures differ on purpose: a file that cannot be read gives nothing and lets the
    // caller decide, while one that is read but not understood ends the command.
    const std::optional<std::string> bytes = readBytes(path, files::Kind::SeriesResults);
    if (!bytes) {
        return std::nullopt;
    }
    std::optional<std::vector<std::string>> lines = seriesFileLines(*bytes);
    if (!lines) {
        throw BadInput {"'" + path.string() + "' nem feladatsor-eredményfájl"};
    }
    return lines;
}

void writeLines(std::ostream &out, const std::vector<SummaryLine> &lines)
{
    for (const SummaryLine &line : lines) {
        out << utf8(line.text) << '\n';
    }
}

// `today` is the caller's knowledge, not the record's: day passes the flag of its table, series
// passes false throughout.
std::string rowJson(const ExerciseResult &r, bool today)
{
    std::string json = "{\"label\":" + jsonString(utf8(r.label)) + ",\"passed\":"
        + (r.passed ? "true" : "false") + ",\"total\":" + std::to_string(r.characterTotal)
        + ",\"keystrokes\":" + std::to_string(r.keystrokes)
        + ",\"errors\":" + std::to_string(r.errors) + ",\"speed\":" + std::to_string(r.speed)
        + ",\"correction_keys\":" + (r.correctionKeys ? "true" : "false") + ",\"date\":"
        + jsonString(utf8(r.date)) + ",\"today\":" + (today ? "true" : "false") + "}";
    return json;
}

// Gives only the number of kept results; a command that wants to show the rows writes them itself,
// as series does.
std::string evaluationJson(const SeriesEvaluation &e)
{
    return "{\"kept\":" + std::to_string(e.kept.size()) + ",\"keystrokes\":"
        + std::to_string(e.keystrokes) + ",\"errors\":" + std::to_string(e.errors)
        + ",\"grade\":" + jsonString(utf8(gradeName(e.gradeLine))) + "}";
}

// The grade is only trimmed here, so a label in front of it stays, unlike in evaluationJson.
std::string groupJson(const TaskGroup &group)
{
    return std::string("{\"correction_keys\":") + (group.correctionKeys ? "true" : "false")
        + ",\"keystrokes\":" + std::to_string(group.keystrokes)
        + ",\"errors\":" + std::to_string(group.errors)
        + ",\"grade\":" + jsonString(utf8(trimmedLeft(group.grade))) + "}";
}

// One structure serves three commands. parse admits only the options of the chosen command, so the
// fields of the others stay empty.
struct Arguments
{
    std::string command;
    std::string file;
    std::string folder; // --series-folder or --daily-folder
    std::string student;
    // Empty means today; classOverview checks the form, not parse.
    std::string date; // MMDD
    std::string className; // class: --class
    std::string data; // class: --data
    bool json = false;
};

// The first word must be the command, because it decides which options are known. The rest may
// come in any order, and a repeated option overwrites its earlier value.
Arguments parse(const std::vector<std::string> &args)
{
    Arguments a;
    if (args.empty()) {
        throw BadInput {"nincs megadva parancs"};
    }
    a.command = args[0];
    if (a.command != "day" && a.command != "series" && a.command != "class") {
        throw BadInput {"ismeretlen parancs: '" + a.command + "'"};
    }
    // For class this also yields "--daily-folder", but the condition in the loop excludes that
    // command, so the option is refused there.
    const std::string folderOption = a.command == "day" ? "--series-folder" : "--daily-folder";
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--json") {
            a.json = true;
        } else if ((arg == folderOption && a.command != "class")
                   || (arg == "--student" && a.command == "day")
                   || ((arg == "--date" || arg == "--class" || arg == "--data")
                       && a.command == "class")) {
            if (i + 1 >= args.size()) {
                throw BadInput {"a(z) " + arg + " után érték kell"};
            }
            // The condition above has already admitted the option, so whatever is not one of the
            // four names can only be the folder option.
            std::string &value = arg == "--student" ? a.student
                : arg == "--date"                   ? a.date
                : arg == "--class"                  ? a.className
                : arg == "--data"                   ? a.data
                                                    : a.folder;
            value = args[++i];
        } else if (arg.starts_with("--")) {
            // An option belonging to another command ends here as well, such as --date given to
            // day. A word with a single dash is taken as a file name.
            throw BadInput {"ismeretlen kapcsoló: '" + arg + "'"};
        } else if (a.file.empty()) {
            a.file = arg;
        } else {
            throw BadInput {"egynél több fájl van megadva"};
        }
    }
    // Equal emptiness covers both mistakes, neither given and both given.
    if (a.command == "class" && a.file.empty() == a.className.empty()) {
        throw BadInput {"az osztálymappa és a --class közül pontosan egyet adjon meg"};
    }
    if (a.file.empty() && a.command != "class") {
        throw BadInput {"nincs megadva fájl"};
    }
    return a;
}

// Only the daily file is essential: if it cannot be read or recognised the command stops, whereas
// a missing results file reaches the summary as an empty value.
int day(const Arguments &a, std::ostream &out)
{
    const fs::path path(a.file);
    const std::optional<std::string> bytes = readBytes(path, files::Kind::DailyWork);
    if (!bytes) {
        throw BadInput {"nem olvasható: '" + a.file + "'"};
    }
    std::optional<std::vector<std::string>> lines = dailyWorkLines(*bytes);
    if (!lines) {
        throw BadInput {"'" + a.file + "' nem a program napi munkafájlja"};
    }
    // File names are UTF-8 on disk; the series results name the daily file in code page 1250.
    const std::string name = cp1250::fromUtf8(path.filename().string());
    // Without --series-folder the results are looked for beside the daily file.
    const fs::path folder = a.folder.empty() ? path.parent_path() : fs::path(a.folder);
    // A bare file name has an empty parent path, which stands for the current directory and is
    // passed on as ".". The daily file has been read by now, so this setting governs the results
    // files opened through readSeries.
    files::setSharedFolder(folder.empty() ? std::string(".") : folder.string());
    // Without --student the name is cut out of the file name, leaving off four characters at each
    // end: "0315ABCD.RTF" has 12, so 4 are taken from position 4, giving "ABCD". With 8 characters
    // or fewer the result is empty, and the std::min keeps substr from throwing on a name shorter
    // than 4.
    DaySummaryInput input;
    input.documentLines = std::move(*lines);
    input.dailyFileName = name;
    // The monogram of the file name stands for the student when no name is given.
    input.studentName = a.student.empty()
        ? name.substr(std::min<std::size_t>(4, name.size()), name.size() > 8 ? name.size() - 8 : 0)
        : cp1250::fromUtf8(a.student);
    // Captures the folder by reference, so the callback may be used only while day is running. The
    // series name comes in code page 1250 and must become UTF-8 to match the name on disk.
    input.readSeries = [&folder](const std::string &series) {
        return readSeriesFile(folder / (utf8(series) + ".FSR"));
    };
    const DaySummary summary = summariseDay(input);
    if (!a.json) {
        writeLines(out, summary.lines);
        return 0;
    }
    std::string json = "{\"tasks\":" + std::to_string(summary.tasks)
        + ",\"tasks_from_file\":" + std::to_string(summary.tasksFromFile) + ",\"groups\":[";
    // There are two groups, and each names its own kind through "correction_keys", so a reader
    // need not rely on their order.
    for (int g = 0; g < 2; ++g) {
        json += std::string(g ? "," : "") + groupJson(summary.groups[g]);
    }
    json += "],\"series\":[";
    for (std::size_t s = 0; s < summary.series.size(); ++s) {
        const SeriesTable &table = summary.series[s];
        json += std::string(s ? "," : "") + "{\"name\":" + jsonString(utf8(table.name))
            + ",\"number\":" + std::to_string(table.number) + ",\"rows\":[";
        // `rows` and `today` are parallel lists: the flag at r belongs to the row at r, and both
        // must be equally long.
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            json += std::string(r ? "," : "") + rowJson(table.rows[r], table.today[r]);
        }
        json += "]}";
    }
    json += "],\"evaluation\":" + evaluationJson(summary.evaluation) + "}";
    out << json << '\n';
    return 0;
}

// Here the results file is the subject itself, so one that cannot be read is an error, while day
// just goes on without it.
int series(const Arguments &a, std::ostream &out)
{
    const fs::path path(a.file);
    const std::optional<std::vector<std::string>> stored = readSeriesFile(path);
    if (!stored) {
        throw BadInput {"nem olvasható: '" + a.file + "'"};
    }
    const SeriesSummary summary = summariseSeries(path.filename().string(), stored);
    if (a.json) {
        std::string json = "{\"name\":" + jsonString(utf8(summary.table.name))
            + ",\"number\":" + std::to_string(summary.table.number) + ",\"kept\":[";
        for (std::size_t r = 0; r < summary.evaluation.kept.size(); ++r) {
            json += std::string(r ? "," : "") + rowJson(summary.evaluation.kept[r], false);
        }
        json += "],\"evaluation\":" + evaluationJson(summary.evaluation) + "}";
        out << json << '\n';
        return 0;
    }
    // The JSON branch has returned by now, so the works are copied out for the text output only,
    // ahead of the summary.
    if (!a.folder.empty()) {
        files::setSharedFolder(a.folder);
        for (const ExerciseResult &record : summary.evaluation.kept) {
            out << std::string(26, ' ') << utf8(record.label) << '\n';
            // A stored name that leads out of the folder names no work of the student's.
            const std::optional<std::string> bytes = isOwnFileName(record.dailyFileName)
                ? readBytes(fs::path(a.folder) / utf8(record.dailyFileName), files::Kind::DailyWork)
                : std::nullopt;
            // When the file is refused, unreadable or not a daily work file, the label and a blank
            // line are still printed and the loop goes on to the next record.
            const std::optional<std::vector<std::string>> lines =
                bytes ? dailyWorkLines(*bytes) : std::nullopt;
            if (lines) {
                // The work's title row names the student; the next title row ends the work.
                std::string title;
                // Counts offsets as in a text whose lines end in two characters. With lines of 10
                // and 5 characters the starts are 0, 12 and 19, so a startOffset of 12 picks the
                // second line as the title row.
                long long lineStart = 0;
                for (const std::string &line : *lines) {
                    // Uses "at or past" rather than equality, so an offset inside a line leads to
                    // the next line's start. A row without the two-space indent gives an empty
                    // title.
                    if (lineStart >= record.startOffset) {
                        title = line.starts_with("  ") ? line.substr(2) : std::string();
                        break;
                    }
                    lineStart += static_cast<long long>(line.size()) + 2;
                }
                if (const std::optional<TextSpan> span =
                        attemptSpan(*lines, record.startOffset, title)) {
                    // The span counts characters of the joined text, so the lines are put together
                    // again with "\r\n", the same two characters per line that lineStart allows
                    // for.
                    std::string text;
                    for (const std::string &line : *lines) {
                        text += line + "\r\n";
                    }
                    std::string work =
                        text.substr(static_cast<std::size_t>(span->start),
                                    static_cast<std::size_t>(span->end - span->start));
                    // Split again so that each line is converted and ends in a plain newline
                    // instead of the "\r\n" added above.
                    for (const std::string &line : splitLines(work)) {
                        out << utf8(line) << '\n';
                    }
                }
            }
            out << '\n';
        }
    }
    writeLines(out, summary.lines);
    return 0;
}

// Local time decides which day it is, not UTC. tm_mon counts from 0, so 5 March has tm_mon 2 and
// gives "0305".
std::string todaysKey()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char key[32];
    std::snprintf(key, sizeof key, "%02d%02d", local.tm_mon + 1, local.tm_mday);
    return key;
}

// The student's daily work file of the day in `folder`: date key + monogram + ".RTF".
std::optional<fs::path> dailyFileOf(const fs::path &folder, const std::string &key)
{
    // A folder that cannot be opened sets the error code and gives an empty iteration, so the
    // result is the same as for a folder without a file of that day.
    std::vector<fs::path> found;
    std::error_code code;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder, code)) {
        const std::string name = entry.path().filename().string();
        // The last four characters are raised to capitals for the comparison only; the path
        // returned keeps the spelling on disk.
        std::string extension = name.size() > 4 ? name.substr(name.size() - 4) : std::string();
        for (char &c : extension) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        // Key and extension take 8 characters, so more than 8 means there is something between
        // them: for "0315", "0315AB.rtf" is accepted and "0315.RTF" is not.
        if (entry.is_regular_file(code) && name.size() > 8 && name.starts_with(key)
            && extension == ".RTF") {
            found.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes the choice the same on each run when several
    // files match.
    std::sort(found.begin(), found.end());
    return found.empty() ? std::nullopt : std::optional<fs::path>(found.front());
}

// A student's file for the class overview: nothing when it is not there, the reason when it
// cannot be used.
StudentFileRead studentFile(const fs::path &path,
                            files::Kind kind,
                            std::optional<std::vector<std::string>> (*linesOf)(std::string_view))
{
    // The name is only for the messages of the result, which are kept in code page 1250 like the
    // other texts.
    const std::string name = cp1250::fromUtf8(path.filename().string());
    std::error_code code;
    // symlink_status looks at the entry itself, so a link with a missing target counts as present
    // and is reported as unreadable instead of passing for a student who has no file.
    if (!fs::exists(fs::symlink_status(path, code))) {
        return {};
    }
    const std::optional<std::string> bytes = readBytes(path, kind);
    if (!bytes) {
        return unreadableStudentFile(name, cp1250::fromUtf8("nem olvasható, kihagyva"));
    }
    return readStudentFile(name, bytes, linesOf);
}

// An empty path stays empty; adding the slash would turn it into the root directory.
fs::path withTrailingSlash(const fs::path &folder)
{
    std::string text = folder.string();
    if (!text.empty() && text.back() != '/') {
        text += '/';
    }
    return text;
}

// The folder the program would use as its data folder, from where this tool lies.
fs::path defaultData()
{
    // The link names the running program on Linux and, unlike applicationDirPath, needs no
    // QCoreApplication object.
    std::error_code code;
    const fs::path program = fs::read_symlink("/proc/self/exe", code);
    return defaultDataFolder(QString::fromStdString(program.parent_path().string())).toStdString();
}

// The class overview's students: those of the class list, in its order, with their folders
// (a long or a short folder name), then the folders the list does not name.
struct OverviewStudent
{
    std::string name; // code page 1250
    fs::path folder; // empty: the student has no folder
    std::string monogram; // UTF-8, as in the daily file's name; empty: not known
};

// `className` works both ways: when it is empty and the class folder matches a listed class, it is
// filled in, and that class's students are then looked up. If nothing matches, the result consists
// of the folders alone.
std::vector<OverviewStudent>
overviewStudents(const fs::path &classFolder, const fs::path &dataFolder, std::string &className)
{
    std::error_code code;
    std::vector<std::string> folders;
    // A missing class folder is no error here: the listed students are still returned, each
    // without a folder.
    if (fs::is_directory(classFolder, code)) {
        for (const fs::directory_entry &entry : fs::directory_iterator(classFolder, code)) {
            if (entry.is_directory(code)) {
                folders.push_back(entry.path().filename().string());
            }
        }
    }
    std::sort(folders.begin(), folders.end());
    std::vector<OverviewStudent> students;
    // Folders already given to a student. It keeps two entries of the same name from sharing one
    // folder, and tells the last loop which folders are left over.
    std::set<std::string> used;
    const ClassListView view = classListView(
        readClassList(classListPath(QString::fromStdString(withTrailingSlash(dataFolder).string())))
            .lines);
    if (className.empty()) {
        const std::string folderName = classFolder.filename().string();
        // Goes from the list to the folder: each listed class is turned into its folder name and
        // compared, and the first match wins.
        for (const QString &listed : view.classes) {
            if (ClassFolderName(listed).toStdString() == folderName) {
                className = listed.toStdString();
                break;
            }
        }
    }
    if (!className.empty()) {
        for (const StudentEntry &entry : studentsOfClass(view, QString::fromStdString(className))) {
            OverviewStudent student;
            student.name = toCp1250(entry.name);
            student.monogram = entry.monogram.toStdString();
            // The long form is tried first. If its folder is missing or already taken, the short
            // form gets its turn; if both fail, the folder stays empty.
            for (const bool longNames : {true, false}) {
                const std::string name = StudentFolderName(entry.name, longNames).toStdString();
                // The order of the two conditions matters: insert runs only for a folder that
                // exists, and its `second` is false when an earlier student has claimed it.
                if (std::find(folders.begin(), folders.end(), name) != folders.end()
                    && used.insert(name).second) {
                    student.folder = classFolder / name;
                    break;
                }
            }
            students.push_back(std::move(student));
        }
    }
    // What no listed student claimed follows in sorted order, under its folder name and without a
    // monogram, so its daily file has to be searched for.
    for (const std::string &name : folders) {
        if (!used.contains(name)) {
            students.push_back({cp1250::fromUtf8(name), classFolder / name, {}});
        }
    }
    return students;
}

int classOverview(Arguments a, std::ostream &out, std::ostream &err)
{
    const std::string key = a.date.empty() ? todaysKey() : a.date;
    // The key becomes the beginning of a file name, so anything but four digits, a slash for
    // instance, must stop here.
    if (key.size() != 4
        || !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        throw BadInput {"a dátum HHNN alakú legyen (hónap, nap)"};
    }
    fs::path dataFolder = a.data;
    fs::path classFolder(a.file);
    std::error_code code;
    if (!a.className.empty()) {
        // A --data value takes precedence; the default is worked out only when there is none.
        if (dataFolder.empty()) {
            dataFolder = defaultData();
        }
        classFolder = dataFolder / "DOLGOZAT"
            / ClassFolderName(QString::fromStdString(a.className)).toStdString();
    } else {
        if (!fs::is_directory(classFolder, code)) {
            throw BadInput {"'" + a.file + "' nem osztálymappa"};
        }
        // Makes a relative argument such as "." into a full path, since the class and data folders
        // are recognised below by the names of its parts.
        classFolder = fs::absolute(classFolder, code).lexically_normal();
        // A path ending in a slash has an empty file name: "/x/DOLGOZAT/10b/" becomes
        // "/x/DOLGOZAT/10b" here, and without this step its parent would be the class folder
        // itself.
        if (classFolder.filename().empty()) {
            classFolder = classFolder.parent_path();
        }
        // A class folder of the data folder: DATA/DOLGOZAT/CLASS.
        const fs::path parent = classFolder.parent_path();
        if (dataFolder.empty() && parent.filename() == "DOLGOZAT") {
            dataFolder = parent.parent_path();
        }
    }
    // A copy, because overviewStudents may fill it in from the class list.
    std::string className = a.className;
    const std::vector<OverviewStudent> students =
        overviewStudents(classFolder, dataFolder, className);
    // A class in the list without a folder is accepted, and so is an existing folder with no
    // students, which gives an empty overview. Only when both are missing is the class name taken
    // to be wrong.
    if (students.empty() && !fs::is_directory(classFolder, code)) {
        throw BadInput {"a(z) '" + a.className + "' osztály nincs a névsorban, és mappája sincs ("
                        + classFolder.string() + ")"};
    }
    // Pupils write the class folder: nothing below it is followed through a link.
    files::setSharedFolder(classFolder.string());
    std::vector<ClassOverviewRow> rows;
    for (const OverviewStudent &entry : students) {
        ClassStudent student;
        student.name = entry.name;
        if (!entry.folder.empty()) {
            const fs::path folder = entry.folder;
            // The daily file of the student's monogram, as the program names it; of a folder
            // the class list does not name, the first of the day.
            std::optional<fs::path> daily;
            if (!entry.monogram.empty()) {
                // The file need not exist; studentFile then returns an empty result, which is not
                // reported as skipped.
                daily = folder / (key + entry.monogram + ".RTF");
            } else {
                daily = dailyFileOf(folder, key);
            }
            if (daily) {
                student.dailyFileName = cp1250::fromUtf8(daily->filename().string());
                student.daily = studentFile(*daily, files::Kind::DailyWork, dailyWorkLines);
            }
            // The folder is captured by value: the variable ends with this block, but the callback
            // is used afterwards, in overviewRow.
            student.readSeries = [folder](const std::string &series) {
                return studentFile(
                    folder / (utf8(series) + ".FSR"), files::Kind::SeriesResults, seriesFileLines);
            };
        } else {
            // Gives overviewRow a callback it can call without a test; each series asked for then
            // counts as not there.
            student.readSeries = [](const std::string &) {
                return StudentFileRead {};
            };
        }
        rows.push_back(overviewRow(student));
        // A file that cannot be used costs only its own part of the row: it is named on err, the
        // other students follow, and the exit status stays 0.
        for (const std::string &skipped : rows.back().skipped) {
            err << "kopirex-records: " << utf8(entry.name) << ": " << utf8(skipped) << '\n';
        }
    }
    if (!a.json) {
        for (const std::string &line : overviewLines(rows)) {
            out << utf8(line) << '\n';
        }
        return 0;
    }
    std::string json = "[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ClassOverviewRow &row = rows[i];
        json += std::string(i ? "," : "") + "{\"name\":" + jsonString(utf8(row.name))
            + ",\"worked\":" + (row.worked ? "true" : "false")
            + ",\"tasks\":" + std::to_string(row.tasks) + ",\"groups\":[";
        for (int g = 0; g < 2; ++g) {
            json += std::string(g ? "," : "") + groupJson(row.groups[g]);
        }
        // null tells a student who worked on no series from one whose series results add up to
        // zero.
        json += "],\"evaluation\":"
            + (row.seriesWorked ? evaluationJson(row.evaluation) : std::string("null"))
            + ",\"skipped\":[";
        for (std::size_t f = 0; f < row.skipped.size(); ++f) {
            json += std::string(f ? "," : "") + jsonString(utf8(row.skipped[f]));
        }
        json += "]}";
    }
    out << json << "]\n";
    return 0;
}

} // namespace

// The help request, exam and progress are dealt with before parse, which would refuse them as
// unknown commands. The first word is cut off for the two functions, as they expect only what
// follows it.
int runRecords(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage << kExamUsage << kProgressUsage;
        return 0;
    }
    if (!args.empty() && args[0] == "exam") {
        return runExam(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    }
    if (!args.empty() && args[0] == "progress") {
        return runProgress(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    }
    try {
        const Arguments a = parse(args);
        // Only the class command is given err, since it reports skipped files and still finishes;
        // day and series report trouble by throwing.
        if (a.command == "class") {
            return classOverview(a, out, err);
        }
        return a.command == "day" ? day(a, out) : series(a, out);
    } catch (const BadInput &bad) {
        err << "kopirex-records: " << bad.message << '\n' << kUsage << kExamUsage << kProgressUsage;
        return kBadInput;
    }
}

} // namespace kx::cli

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ClassOverview.h"

#include "core/Cp1250.h"

namespace kx {
namespace {

std::string withoutLeadingSpaces(const std::string &text)
{
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

// The columns of a row, the name included, before the files left out.
constexpr int kColumns = 9;

} // namespace

// Has three outcomes: no bytes gives neither lines nor a message, bytes that linesOf rejects give
// only a message, and readable bytes give the lines. A missing file is thus not reported as
// skipped.
StudentFileRead
readStudentFile(std::string_view fileName,
                const std::optional<std::string> &bytes,
                std::optional<std::vector<std::string>> (*linesOf)(std::string_view bytes))
{
    StudentFileRead read;
    if (!bytes) {
        return read;
    }
    read.lines = linesOf(*bytes);
    if (!read.lines) {
        read = unreadableStudentFile(fileName, cp1250::fromUtf8("sérült, kihagyva"));
    }
    return read;
}

StudentFileRead unreadableStudentFile(std::string_view fileName, std::string_view reason)
{
    StudentFileRead read;
    read.skipped = std::string(fileName) + ": " + std::string(reason);
    return read;
}

// Without daily lines the row returns early, carrying only the name and any skip message, and the
// series are not looked at.
ClassOverviewRow overviewRow(const ClassStudent &student)
{
    ClassOverviewRow row;
    row.name = student.name;
    if (!student.daily.skipped.empty()) {
        row.skipped.push_back(student.daily.skipped);
    }
    if (!student.daily.lines) {
        return row;
    }
    DaySummaryInput input;
    input.documentLines = *student.daily.lines;
    input.studentName = student.name;
    input.dailyFileName = student.dailyFileName;
    if (student.readSeries) {
        // The callback holds references to student and row, so it is only valid during this call.
        // Series files that summariseDay asks for and that cannot be read add their messages to
        // the row as a side effect.
        input.readSeries = [&student, &row](const std::string &name) {
            StudentFileRead read = student.readSeries(name);
            if (!read.skipped.empty()) {
                row.skipped.push_back(std::move(read.skipped));
            }
            return std::move(read.lines);
        };
    }
    const DaySummary summary = summariseDay(input);
    row.worked = true;
    row.tasks = summary.tasks;
    row.groups[0] = summary.groups[0];
    row.groups[1] = summary.groups[1];
    row.seriesWorked = summary.seriesWorked;
    row.evaluation = summary.evaluation;
    return row;
}

// Returns a heading and one tab-separated line per row. The heading's cells, kColumns and the
// order of appends below must change together.
std::vector<std::string> overviewLines(const std::vector<ClassOverviewRow> &rows)
{
    std::vector<std::string> lines {
        cp1250::fromUtf8("Név\tFeladat\tLeütés\tHiba\tOsztályzat\tLeütés (JSZ)\tHiba (JSZ)"
                         "\tOsztályzat (JSZ)\tFeladatsorok\tKihagyott fájlok")};
    for (const ClassOverviewRow &row : rows) {
        std::string skipped;
        for (const std::string &file : row.skipped) {
            skipped += (skipped.empty() ? "" : "; ") + file;
        }
        if (!row.worked) {
            // The dash fills the second column; eight tabs then carry the skipped files to the
            // tenth, under their heading.
            lines.push_back(row.name + "\t-"
                            + (skipped.empty() ? "" : std::string(kColumns - 1, '\t') + skipped));
            continue;
        }
        std::string line = row.name + "\t" + std::to_string(row.tasks);
        for (const TaskGroup &group : row.groups) {
            line += "\t" + std::to_string(group.keystrokes) + "\t" + std::to_string(group.errors)
                + "\t" + withoutLeadingSpaces(group.grade);
        }
        // Written even without series work, so that the ninth column exists and the skipped files
        // stay in the tenth.
        line += "\t";
        if (row.seriesWorked) {
            const std::string grade = withoutLeadingSpaces(row.evaluation.gradeLine);
            const std::size_t colon = grade.find(": ");
            // Only what follows the first ": " of the grade line is kept, or the whole line if
            // there is none. With 3 exercises kept, 1200 keystrokes, 5 errors and the grade line "
            // A: 4", the cell reads "3 gyak. 1200/5 4".
            line += std::to_string(row.evaluation.kept.size()) + " gyak. "
                + std::to_string(row.evaluation.keystrokes) + "/"
                + std::to_string(row.evaluation.errors)
                + (colon == std::string::npos ? grade.empty() ? "" : " " + grade
                                              : " " + grade.substr(colon + 2));
        }
        if (!skipped.empty()) {
            line += "\t" + skipped;
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace kx

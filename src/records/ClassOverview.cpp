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

} // namespace

ClassOverviewRow overviewRow(const ClassStudent &student)
{
    ClassOverviewRow row;
    row.name = student.name;
    if (!student.dailyLines) {
        return row;
    }
    DaySummaryInput input;
    input.documentLines = *student.dailyLines;
    input.studentName = student.name;
    input.dailyFileName = student.dailyFileName;
    input.readSeries = student.readSeries;
    const DaySummary summary = summariseDay(input);
    row.worked = true;
    row.tasks = summary.tasks;
    row.groups[0] = summary.groups[0];
    row.groups[1] = summary.groups[1];
    row.seriesWorked = summary.seriesWorked;
    row.evaluation = summary.evaluation;
    return row;
}

std::vector<std::string> overviewLines(const std::vector<ClassOverviewRow> &rows)
{
    std::vector<std::string> lines {
        cp1250::fromUtf8("Név\tFeladat\tLeütés\tHiba\tOsztályzat\tLeütés (JSZ)\tHiba (JSZ)"
                         "\tOsztályzat (JSZ)\tFeladatsorok")};
    for (const ClassOverviewRow &row : rows) {
        if (!row.worked) {
            lines.push_back(row.name + "\t-");
            continue;
        }
        std::string line = row.name + "\t" + std::to_string(row.tasks);
        for (const TaskGroup &group : row.groups) {
            line += "\t" + std::to_string(group.keystrokes) + "\t" + std::to_string(group.errors)
                + "\t" + withoutLeadingSpaces(group.grade);
        }
        line += "\t";
        if (row.seriesWorked) {
            const std::string grade = withoutLeadingSpaces(row.evaluation.gradeLine);
            const std::size_t colon = grade.find(": ");
            line += std::to_string(row.evaluation.kept.size()) + " gyak. "
                + std::to_string(row.evaluation.keystrokes) + "/"
                + std::to_string(row.evaluation.errors)
                + (colon == std::string::npos ? grade.empty() ? "" : " " + grade
                                              : " " + grade.substr(colon + 2));
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace kx

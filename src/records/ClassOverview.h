// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/DaySummary.h"

// A class's work of one day: one row per student with the task totals and the series
// evaluation of the day summary.
namespace kx {

struct ClassOverviewRow
{
    std::string name;
    bool worked = false; // a daily work file of the day was there
    int tasks = 0;
    TaskGroup groups[2] = {{false, 0, 0, {}}, {true, 0, 0, {}}};
    bool seriesWorked = false;
    SeriesEvaluation evaluation;
    // The student's files that were there but left out, each with why (code page 1250).
    std::vector<std::string> skipped;
};

// One of a student's files read for a class view: its lines, or why it was left out.
struct StudentFileRead
{
    std::optional<std::vector<std::string>> lines; // nothing when missing or left out
    std::string skipped; // "NAME: reason" when the file is there but cannot be used
};

// A student's file `fileName` read from `bytes` (nothing when there is no such file) by
// `linesOf` (dailyWorkLines or seriesFileLines): damaged bytes give the reason, not lines.
StudentFileRead
readStudentFile(std::string_view fileName,
                const std::optional<std::string> &bytes,
                std::optional<std::vector<std::string>> (*linesOf)(std::string_view bytes));

// A student's file that is there but could not be read at all: `reason` says why.
StudentFileRead unreadableStudentFile(std::string_view fileName, std::string_view reason);

struct ClassStudent
{
    std::string name; // code page 1250
    std::string dailyFileName; // MMDD + monogram + ".RTF"
    // The day's daily work file; no lines when the student has none that day.
    StudentFileRead daily;
    // The student's series results file `name` (stored lines), as for the day summary.
    std::function<StudentFileRead(const std::string &name)> readSeries;
};

// The student's row; a damaged file is left out of it and named in `skipped`.
ClassOverviewRow overviewRow(const ClassStudent &student);

// The header and the rows as tab-separated lines (code page 1250); "-" for a student without
// work that day; the files left out of a row in its last column.
std::vector<std::string> overviewLines(const std::vector<ClassOverviewRow> &rows);

} // namespace kx

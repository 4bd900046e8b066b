// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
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
};

struct ClassStudent
{
    std::string name; // code page 1250
    std::string dailyFileName; // MMDD + monogram + ".RTF"
    // The day's document lines; nothing when the student has no daily work file that day.
    std::optional<std::vector<std::string>> dailyLines;
    // The student's series results file `name` (stored lines), as for the day summary.
    std::function<std::optional<std::vector<std::string>>(const std::string &name)> readSeries;
};

ClassOverviewRow overviewRow(const ClassStudent &student);

// The header and the rows as tab-separated lines (code page 1250); "-" for a student without
// work that day.
std::vector<std::string> overviewLines(const std::vector<ClassOverviewRow> &rows);

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/SeriesResults.h"

// The summaries of a day's work and of an exercise series: the lines added after the day's
// document (or the copied works), with their figures for the command-line tool.
namespace kx {

enum class SummaryColour {
    Black,
    Red,
    Green,
    Blue,
};

// One line added by a summary (code page 1250), as it is shown.
struct SummaryLine
{
    std::string text;
    SummaryColour colour = SummaryColour::Black;
    bool bold = false;
};

// The keystroke and error totals of the works graded without or with correction keys.
struct TaskGroup
{
    bool correctionKeys = false;
    int keystrokes = 0;
    int errors = 0;
    std::string grade; // "    Jó (4)"; empty when none
};

// The results of one series as a summary reads them.
struct SeriesTable
{
    std::string name;
    int number = 99;
    std::vector<ExerciseResult> rows;
    std::vector<bool> today; // per row: an attempt of the day shown (bold)
};

// The day's (or a series') best attempts and their totals.
struct SeriesEvaluation
{
    std::vector<ExerciseResult> kept;
    int keystrokes = 0;
    int errors = 0;
    bool correctionKeys = false; // some kept attempt used them: the bracketed scale
    std::string gradeLine; // "    Osztályzat: …"; empty when none
};

struct DaySummary
{
    int tasks = 0;
    int tasksFromFile = 0;
    TaskGroup groups[2] = {{false, 0, 0, {}}, {true, 0, 0, {}}}; // without, with correction keys
    bool seriesWorked = false; // a series task line was found
    std::vector<SeriesTable> series; // those whose results file could be read
    SeriesEvaluation evaluation;
    std::vector<SummaryLine> lines;
};

struct DaySummaryInput
{
    // The day's document line by line, code page 1250.
    std::vector<std::string> documentLines;
    std::string studentName;
    // The daily work file shown (name only): its results are the day's.
    std::string dailyFileName;
    // An earlier day ("&Korábbi.."): other texts, and the day's date ("03.15.").
    bool earlierDay = false;
    std::string date;
    // The stored (scrambled) lines of series `name`'s results file; nothing when the file is
    // missing or cannot be read.
    std::function<std::optional<std::vector<std::string>>(const std::string &name)> readSeries;
};

// The summary of a day.
DaySummary summariseDay(const DaySummaryInput &input);

// Best attempts of `records` (KeepBestAttempts) with their sums and the series grade.
SeriesEvaluation evaluateAttempts(std::vector<ExerciseResult> &records);

// A series results file's records from its stored lines (lines under 3 characters skipped);
// each with `seriesName`.
std::vector<ExerciseResult> readSeriesRecords(const std::vector<std::string> &storedLines,
                                              std::string_view seriesName);

// Reading of the evaluation block of a correction report.
struct TaskFigures
{
    int keystrokes = 0;
    int errors = 0;
    bool correctionKeys = false;
    bool fromFile = false;
};

// The task whose keystroke line is `lines[index]`, or nothing when it is not one.
std::optional<TaskFigures> taskAt(const std::vector<std::string> &lines, std::size_t index);

// The series of a "Dolgozat: "FS_" line at `lines[index]`: the etalon's name two lines
// below without its extension; nothing when it is not a series task.
std::optional<std::string> seriesTaskAt(const std::vector<std::string> &lines, std::size_t index);

// The summary of one series over all days (the lines after the copied works).
struct SeriesSummary
{
    SeriesTable table;
    SeriesEvaluation evaluation;
    std::vector<SummaryLine> lines;
};

// `fileName` with its extension; `storedLines` nothing when the file could not be read.
SeriesSummary summariseSeries(const std::string &fileName,
                              const std::optional<std::vector<std::string>> &storedLines);

} // namespace kx

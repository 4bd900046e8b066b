// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/LineTable.h"
#include "correction/Scoring.h"

// The text of a correction report after its body rows: the evaluation block, the minute
// rows and the identification code. Dates and times arrive already formatted.
namespace kx {

inline constexpr int kEvaluationRows = 6; // an empty row, then five rows of results

// The figure labels of the evaluation block (code page 1250). A corrected evaluation repeats
// them, so both read them from here.
struct ReportLabels
{
    std::string keystrokes;
    std::string errors;
    std::string perMille;
    std::string net;
};

const ReportLabels &reportLabels();

struct WorkNameInput
{
    bool typedWork = true;
    std::string backupName; // typed work: the numbered backup's file name
    std::string workPath; // stored work: its path
    std::string dataRoot; // its first three characters (the drive) lead a shortened path
    bool seriesMode = false;
    std::string exerciseId;
};

// The work name of the evaluation block (and the window title): "\"FS_" + exercise + "\""
// during a series; otherwise the backup name or the stored path, shortened above 40
// characters to ".." + the last 38 (a stored path also gets the data root's drive in front).
std::string reportWorkName(const WorkNameInput &input);

// An etalon path above 42 characters: its first three characters, "..", its last 40.
std::string reportEtalonPath(std::string_view path);

struct EvaluationInput
{
    Score score;
    bool typedWork = true;
    bool withCorrectionKeys = true;
    int correctionPresses = 0;
    std::string workName; // as reportWorkName gives it
    bool internetText = false;
    bool liveWordCheck = false; // internet text: the live word check was on
    std::string workSavedAt; // stored work: the work file's date and time
    std::string etalonPath; // shortened here
    std::string etalonDateTime; // the etalon file's date and time, or when it was downloaded
    bool timedCopy = false;
    int stopwatchMinutes = 0; // the stopwatch's set length, rounded
    int enterCount = 0; // stored work: Enters counted in the work
    int startLine = 1; // the work body start line
    // The free-flow work was corrected without following its lines (word alignment).
    bool withoutLineFollowing = false;
};

// Rows k + 1 … k + 6: an empty row, keystrokes, errors, per mille, net keystrokes, grade.
std::array<std::string, kEvaluationRows> evaluationBlock(const EvaluationInput &input);

// The keystrokes of the body typed so far (counted as the report counts them) and the
// correction presses at the end of each full minute, as recorded.
struct MinuteRecord
{
    int keystrokes = 0;
    int corrections = 0;
};

// An empty row, then one row per minute (at most the stopwatch minutes; a last minute in
// which the text did not grow is left out). No rows when no minute remains.
std::vector<std::string> minuteRows(const std::vector<MinuteRecord> &recorded,
                                    int stopwatchMinutes,
                                    bool withCorrectionKeys);

// "Sz:" + computer name (at most 64 characters) + "F:" + user name, scrambled.
std::string identificationCode(std::string_view computerName, std::string_view userName);

// "  Kód: " + code + " ".
std::string identificationRow(std::string_view computerName, std::string_view userName);

struct ReportInput
{
    EvaluationInput evaluation;
    std::vector<MinuteRecord> minutes; // used after a timed copy only
    bool teacherMode = false; // a teacher's report carries no identification code
    std::string computerName;
    std::string userName;
};

struct ReportLines
{
    std::vector<std::string> lines; // lines[0] is row 1; every row at most 115 characters
    int lastBodyRow = 0; // k
    int gradeRow = 0; // k + 6, 1-based
};

// The whole report: body rows 1 … k from the report table, then the evaluation block, the
// minute rows after a timed copy and, outside teacher mode, the identification code. It is
// returned as lines rather than stored back so that a full 540-row body keeps its block.
ReportLines buildReport(const LineTable &report, int lastBodyRow, const ReportInput &input);

// The rows after the evaluation block: the minute rows after a timed copy and, outside teacher
// mode, the identification code. Of `input.evaluation` only the timed-copy flag, the stopwatch
// minutes and the correction-keys flag are read.
void appendReportEnd(std::vector<std::string> &lines, const ReportInput &input);

} // namespace kx

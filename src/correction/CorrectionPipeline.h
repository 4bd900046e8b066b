// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "correction/CorrectionTables.h"
#include "correction/Cutting.h"
#include "correction/ReportFormat.h"
#include "correction/Scoring.h"

// The whole correction of a work against an etalon, from the texts the editor holds to the
// report rows, the score and the evaluation block. The correction run of the main window and
// the batch correction command both call it; the caller gathers the texts and shows or
// files the outcome.
namespace kx {

enum class CorrectionMode {
    Auto, // decided from the work's line breaks, as the correction run does
    Line, // an Enter at every line end
    Free, // free-flow: the etalon is cut along the work's lines
};

// One display line of an editor text (code page 1250, no line break).
struct DisplayLine
{
    std::string text;
    bool endsParagraph = false; // an Enter follows this line in the text
};

// How a free-flow work's lines get their etalon pieces.
enum class LinePairing {
    Cutting, // the line-preserving cutting; the user decides when it loses the lines
    Global, // the whole work aligned word by word with the etalon
};

struct CorrectionRequest
{
    // The work's display lines in order, as the editor lays them out.
    std::vector<DisplayLine> work;
    // The etalon's editor text (paragraphs separated by CR LF) and how the editor lays one
    // of its paragraphs out in display lines (no callback: one line per paragraph).
    std::string etalonText;
    std::function<std::vector<std::string>(std::string_view paragraph)> layoutParagraph;

    // During an exercise series: the lines of the exercise being typed. The work is then
    // compared line by line with these alone, as they stand, and `etalonText` is not read.
    std::vector<std::string> storedExercise;

    CorrectionMode mode = CorrectionMode::Auto;
    bool storedWork = false; // a work loaded from file: always graded with correction keys
    bool correctionKeys = true; // for a typed work: Backspace and Delete were allowed
    int correctionPresses = 0;
    int keptLines = 0;
    double typingSeconds = 0.0;

    // Texts of the evaluation block (code page 1250).
    std::string workName;
    std::string etalonPath;
    std::string workSavedAt; // date and time of the stored work's file
    std::string etalonSavedAt; // or, for an internet text, when it was downloaded
    bool internetText = false;
    bool liveWordCheck = false; // internet text: the live word check was on
    bool timedCopy = false; // the grade row names the stopwatch's length
    int stopwatchMinutes = 0;

    // The run's Yes/No questions before it switches to free-flow mode (code page 1250 text);
    // true is Yes. No callback answers Yes.
    std::function<bool(std::string_view question)> confirm;
    // Asked when a third work line cannot be placed in the etalon during the cutting (and
    // at every later one while the answer is to go on line by line). No callback means "go
    // on line by line".
    std::function<CuttingAnswer(std::string_view workLine)> askWhenLost;
    LinePairing pairing = LinePairing::Cutting;
};

struct ReportRow
{
    std::string text; // as stored, starting with its two-character prefix
    RowKind kind = RowKind::Plain;
    int errors = 0;
    std::vector<int> marks; // marked columns, 1-based, ascending
};

struct CorrectionOutcome
{
    bool stopped = false; // the user stopped the cutting: nothing else is set
    // The work's words do not copy the etalon's (alignment): stopped, nothing graded.
    bool notACopy = false;
    int workWords = 0; // body words of the work, when it was aligned as a whole
    int pairedWords = 0; // of them, those that copy an etalon word
    // Corrected without following the lines: the etalon was cut by the word alignment.
    bool withoutLineFollowing = false;
    bool lineMode = false;
    int workStart = 0; // body start lines
    int etalonStart = 0;
    int reportWidth = 0;
    std::vector<ReportRow> rows; // report rows 1 … k
    int errors = 0;
    int keystrokes = 0;
    int base = 0;
    int net = 0;
    int perMinute = 0;
    std::string perMilleText; // "2,43" or "-" (no keystrokes)
    std::string gradeText; // e.g. "  Jeles [5]" or "  Osztályzat:  -"
    bool uncorrectable = false;
    Score score;
    std::vector<std::string> evaluationBlock; // rows k + 1 … k + 6
};

// The message for a work that does not copy the etalon (code page 1250).
std::string notACopyMessage();

// Corrects the work of `request` in `tables` (refilled) and returns the outcome.
CorrectionOutcome correctTexts(CorrectionTables &tables, const CorrectionRequest &request);

// The colours and styles of the report `lines` (the outcome's rows, its evaluation block and
// what follows) for an editor font of `editorFontSize` points.
ReportFormat outcomeReportFormat(const CorrectionOutcome &outcome,
                                 const std::vector<std::string> &lines,
                                 int editorFontSize);

} // namespace kx

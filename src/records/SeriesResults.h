// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Exercise-series results: the result line of a corrected exercise, its parsed form, the
// series table rows, the best attempts of a day and the grades of the day's totals.
namespace kx {

// One result line of a series results file, unscrambled and parsed.
struct ExerciseResult
{
    std::string seriesName; // at most 50 characters
    bool passed = false;
    std::string label; // exercise identifier, at most 5 characters
    int characterTotal = 0;
    int keystrokes = 0;
    int errors = 0;
    int speed = 0; // keystrokes per minute; 0 when the line has none
    std::string date; // "12.14." from the daily file name
    std::string dailyFileName; // at most 15 characters
    int startOffset = 0;
    int endOffset = 0;
    bool correctionKeys = false;
    bool keep = false; // set by KeepBestAttempts
    int net = 0; // keystrokes − 100 × errors, may be negative
};

// The plain result line of a corrected exercise (scrambled by the caller before it is
// appended): "-" when not passed and the exercise identifier, the two cut to 6 characters;
// the series summary; the daily file name, "=", start, "*", end, "*", "J" or "N".
std::string exerciseResultLine(std::string_view exerciseId,
                               bool passed,
                               std::string_view seriesSummary,
                               std::string_view dailyFileName,
                               int startOffset,
                               int endOffset,
                               bool withCorrectionKeys);

// The series number of a results file from its lines as stored (scrambled, without line
// ends): the number before the full stop of the first line with a full stop at position 2,
// 3 or 4, a leading "-" taken off; 99 when there is none.
int FSR_No(const std::vector<std::string> &scrambledLines);

// Parses an unscrambled result line read for the series `seriesName`. A line that is not a
// result line gives a record holding only the series name.
ExerciseResult ParseExerciseResult(std::string_view line, std::string_view seriesName);

// One row of the series table, 51 characters when every number fits its width.
std::string FormatSeriesRow(const ExerciseResult &record);

// The column header and the rule above the rows of a series table.
const std::string &seriesTableHeader();
const std::string &seriesTableRule();

// "   " + number + ". FELADATSOR: " + the series name in double quotes.
std::string seriesTableTitle(int seriesNumber, std::string_view seriesName);

// Marks with keep the attempt that counts for each exercise label: the passed one with the
// most net keystrokes, then the higher speed, then the later; failed attempts count only
// when no attempt at that label passed.
void KeepBestAttempts(std::vector<ExerciseResult> &records);

// The grade of a day's totals, e.g. "    Jó (4)"; empty when no grade is given (no
// keystrokes, or under 200 keystrokes above 2 per mille with correction keys or above 4
// without them).
std::string totalsGradeText(int keystrokes, int errors, bool withCorrectionKeys);

// "     javítószerkezet nélkül: " or "     javítószerkezettel:     ", the keystrokes in 5,
// " /", the errors in 2 and the grade.
std::string taskTotalsLine(int keystrokes, int errors, bool withCorrectionKeys);

// The series grade: "    Osztályzat: Jeles [5] (JSZ)" with correction keys, "    Osztályzat:
// Jeles (5)" without; empty when no grade is given.
std::string seriesGradeLine(int keystrokes, int errors, bool withCorrectionKeys);

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "correction/CorrectionTables.h"

// Keystrokes, error per mille, net keystrokes and the grade of a corrected work.
namespace kx {

struct ScoreInput
{
    int firstLine = 1; // the work body start line
    int lastLine = 0; // the last work line
    bool lineMode = false;
    int errors = 0;
    double typingSeconds = 0.0;
    bool typedWork = true; // false for a stored work loaded from file
    bool withCorrectionKeys = true; // which grade table applies
    int correctionPresses = 0;
};

struct Score
{
    int keystrokes = 0;
    int errors = 0;
    int base = 0; // keystrokes raised to the next ten when they end in 5 … 9
    int net = 0; // never below 0
    int perMinute = 0; // 0 for a stored work or an unknown typing duration
    double perMille = 0.0; // meaningful only when hasPerMille
    bool hasPerMille = false; // false when there are no keystrokes
    unsigned gradeValue = 0; // per mille × 10000, rounded half to even
    bool uncorrectable = false; // above 200 per mille, or no keystrokes at all
};

// The keystrokes of one work line: its characters, and its line end unless it is the last
// line (one in line mode; two for an empty line in free-flow mode).
int workLineKeystrokes(std::string_view line, bool lastLine, bool lineMode);

// The keystroke count of work lines firstLine … lastLine (clamped to the table), with one
// keystroke per line end in line mode and two per empty line in free-flow mode (the last line
// has no line end). Stores each line's count in tables.lineKeystrokes and returns the total.
int recountKeystrokes(CorrectionTables &tables, int firstLine, int lastLine, bool lineMode);

// The per-mille base: 1234 stays 1234, 1235 becomes 1240. Never lowers a count.
int perMilleBase(int keystrokes);

// Per mille, grade value, net keystrokes and the uncorrectable flag for the given counts.
// perMinute is left 0.
Score evaluate(int keystrokes, int errors);

// keystrokes ÷ (typing duration in days × 144), rounded half to even, then ÷ 10 truncated;
// 0 for a stored work or a duration that is not positive.
int keystrokesPerMinute(int keystrokes, double typingSeconds, bool typedWork);

// Recounts the work lines (filling tables.lineKeystrokes) and scores the result.
Score score(CorrectionTables &tables, const ScoreInput &input);

// Per mille as the report shows it: two decimals, decimal comma, right-aligned in 5
// (" 2,43"); "-" when there is no per mille.
std::string perMilleText(const Score &score);

// Grade 5 (best) … 1 for a grade value on the table with or without correction keys.
int gradeNumber(unsigned gradeValue, bool withCorrectionKeys);

// "Jeles [5]", "Jó [4]" … with correction keys; "Jeles (5)" … without.
const std::string &gradeName(int grade, bool withCorrectionKeys);

// The grade as the report writes it after "  Osztályzat:", e.g. "  Jeles [5]".
std::string gradeText(unsigned gradeValue, bool withCorrectionKeys);

// Short works (below 200 keystrokes) get no grade above 3 per mille with correction keys
// or above 4 per mille without them.
bool gradeWithheld(int keystrokes, unsigned gradeValue, bool withCorrectionKeys);

// The grade as the report shows it: gradeText, or "  Osztályzat:  -" when no grade is given
// (no keystrokes, or a short work).
std::string reportedGrade(const Score &score, bool withCorrectionKeys);

// The whole grade row: "  Osztályzat:" + grade text, or "  Osztályzat:  -" when no grade
// is given (no keystrokes, or a short work); then "    (n javítás)" for a typed work graded
// with correction keys, or "  (Javítószerkezet nélkül)" after a grade without them.
std::string
gradeLine(const Score &score, bool withCorrectionKeys, bool typedWork, int correctionPresses);

// "_" + character total + "/" + keystrokes + "-" + errors + "=", then "(" + keystrokes per
// minute + ")" for a typed work with a speed; at most 115 characters.
std::string seriesSummary(int characterTotal, const Score &score, bool typedWork);

// An exercise is passed with at most one error per line and at most three keystrokes per
// line missing from its character total.
bool exercisePassed(int errors, int keystrokes, int characterTotal, int lineCount);

} // namespace kx

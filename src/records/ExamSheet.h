// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "correction/CorrectionPipeline.h"
#include "records/SpreadsheetTable.h"

// The exam sheet of a class: one row per student with the figures of the correction report
// of the work corrected for that student, and the rules that choose that work.
namespace kx {

enum class ExamRowState {
    Graded,
    NotGraded, // a work was corrected or read but cannot be graded; `reason` says why
    NoWork, // a student of the class without a work
};

struct ExamRow
{
    // UTF-8 throughout: the sheet leaves the program as a table.
    std::string studentName; // from the class list, or the work header's name line
    std::string className;
    std::string workFile; // the work's file name (no folder); empty without a work
    ExamRowState state = ExamRowState::NoWork;
    std::string reason; // NotGraded, NoWork
    int keystrokes = 0;
    int errors = 0;
    std::string perMille; // as the report shows it: "2,43"
    double perMilleValue = 0.0;
    int net = 0;
    std::string grade; // "Jeles [5]"; empty when the work has no grade
    int gradeNumber = 0; // 1 … 5; 0 without a grade
    double minutes = 0.0; // copying time; 0 when unknown
    int perMinute = 0; // keystrokes per minute; 0 when the time is unknown
    std::string code; // the identification code line the work carries, decoded
    bool figures = false; // the correction figures are filled (Graded, or uncorrectable)
    bool withoutLineFollowing = false; // graded by the word alignment of the whole text
};

// The row of a work whose correction gave `outcome`. `minutes` is the copying time of the
// exam (0: unknown). An uncorrectable result is a NotGraded row that keeps its figures; a
// work graded without following its lines says so in its remark; a work of another text is
// a NotGraded row without figures.
ExamRow examRowOf(const CorrectionOutcome &outcome, double minutes);

// The texts of the rows that carry no figures.
inline constexpr std::string_view kNoWorkReason = "Nincs dolgozat";
inline constexpr std::string_view kUncorrectableReason = "Javíthatatlan (200 ezrelék fölött)";
inline constexpr std::string_view kNotFollowedReason =
    "A sorkövető javítás nem tudta követni a dolgozat sorait";
inline constexpr std::string_view kWithoutLineFollowingRemark = "Sorkövetés nélküli javítás";
inline constexpr std::string_view kNotACopyReason =
    "A dolgozat nem látszik ennek az etalonnak a másolatának";

// The exam sheet as a table: a header row and one row per student, in the order given.
SpreadsheetTable examTable(const std::vector<ExamRow> &rows, std::string_view sheetName);

// The grade number of a grade text ("Jeles [5]", "Jó (4)"); 0 when none.
int gradeNumberOf(std::string_view gradeText);

// ---- Which work belongs to the etalon

// The words of a text: runs of characters between spaces, tabs, line breaks and the
// paragraph mark (code page 1250).
std::vector<std::string_view> textWords(std::string_view text);

// How many words of `work` pair with a word of `etalon` (each etalon word pairs once).
std::size_t pairedWords(std::string_view work, std::string_view etalon);

// A work belongs to an etalon when at least a third of its words pair with the etalon's.
bool belongsToEtalon(std::string_view work, std::string_view etalon);

struct FoundWork
{
    std::int64_t modifiedSeconds = 0; // file time, seconds since the epoch
    int day = 0; // the local day of that time, as yyyymmdd
    bool belongs = false;
    bool unreadable = false; // the file could not be read as a text
};

// The day of the sitting: the day of the newest work that belongs to the etalon, over all
// students; 0 when no work belongs.
int sittingDay(const std::vector<std::vector<FoundWork>> &studentsWorks);

// The work proposed for one student: the newest that belongs to the etalon and was written on
// `day`; when none was, the newest that belongs at all; when none belongs, the newest file
// that could not be read (its row then says why); nothing otherwise.
std::optional<std::size_t> proposedWork(const std::vector<FoundWork> &works, int day);

// ---- Files beside the works

// The report of a corrected work is filed beside it under the work's name with this suffix;
// the PDF of the report ends in ".pdf" instead of ".txt".
inline constexpr std::string_view kReportSuffix = ".javitas.txt";
inline constexpr std::string_view kReportPdfSuffix = ".javitas.pdf";

// The file names of a student folder that may hold a work: RTF, text and word-processor
// documents, but no report of ours, no daily work file (MMDD + monogram + ".RTF"), no hidden
// file. Case does not matter.
bool mayBeWorkFile(std::string_view fileName);

// Whose a work is by its header.
struct HeaderPerson
{
    std::string name;
    std::string className;
};

// The name line of a work's header: the first line of a block of at most seven lines that
// stands above an empty line, when it is not the program's title line. The name is the part
// before ", " or before a run of three spaces (the program's own header: "Kiss Anna   9. a"),
// the class the part after it. Empty when the work has no such header. Code page 1250.
HeaderPerson headerPerson(std::string_view workText, std::string_view programTitle);

// The identification code a work carries (a line holding "Kód: "), decoded as
// "Számítógép: … Felhasználó: …" (UTF-8); empty when there is none.
std::string workCode(std::string_view workText);

// The report as filed beside the work: its rows and evaluation block, UTF-8, LF line ends.
std::string reportText(const CorrectionOutcome &outcome);

} // namespace kx

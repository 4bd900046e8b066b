// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ExamSheet.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>

#include "core/CodeDecoding.h"
#include "core/Cp1250.h"

namespace kx {
namespace {

// Picks the file that is a student's work and turns its correction into a row of the exam table.
// Word pairing against the etalon tells whether a text belongs to it; from works so marked,
// sittingDay finds the common day and proposedWork the best candidate for a given day. examRowOf
// reduces a correction outcome to state, figures and grade, and examTable lays the rows out in
// fixed columns. Work texts are handled as code page 1250 bytes, while the text examRowOf takes
// from an outcome is converted to UTF-8 first.
constexpr char kPilcrow = '\xB6';

std::string trimmed(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(start, end - start + 1));
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// accented bytes can be where char is signed.
std::string lower(std::string_view text)
{
    std::string out(text);
    for (char &c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool endsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size()
        && lower(text.substr(text.size() - suffix.size())) == lower(suffix);
}

// CR LF counts as one break, a lone CR or LF as one each. A text ending in a break yields a last
// empty line, and an empty text one empty line. The views point into `text`, which must outlive
// them.
std::vector<std::string_view> textLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// A line holding only spaces, tabs and pilcrows (\xB6) counts as blank, as does an empty one.
bool blank(std::string_view line)
{
    return line.find_first_not_of(std::string_view(" \t\xB6", 3)) == std::string_view::npos;
}

} // namespace

// The order of the checks decides what a row shows: a work that is not a copy, or whose correction
// stopped, returns before `figures` is set and so has no numbers. An uncorrectable work keeps its
// figures but gets no grade.
ExamRow examRowOf(const CorrectionOutcome &outcome, double minutes)
{
    ExamRow row;
    if (outcome.notACopy) {
        row.state = ExamRowState::NotGraded;
        row.reason = std::string(kNotACopyReason) + " (" + std::to_string(outcome.workWords)
            + " szavából " + std::to_string(outcome.pairedWords) + " párosítható)";
        return row;
    }
    if (outcome.stopped) {
        row.state = ExamRowState::NotGraded;
        row.reason = std::string(kNotFollowedReason);
        return row;
    }
    row.withoutLineFollowing = outcome.withoutLineFollowing;
    row.figures = true;
    row.keystrokes = outcome.keystrokes;
    row.errors = outcome.errors;
    row.net = outcome.net;
    row.perMille = cp1250::toUtf8(outcome.perMilleText);
    // 0 stands in when there is no value; examTable goes by the text in `perMille` to tell the two
    // apart.
    row.perMilleValue = outcome.score.hasPerMille ? outcome.score.perMille : 0.0;
    row.minutes = minutes > 0 ? minutes : 0.0;
    // Minutes of zero or less give 0 instead of a division: 1500 keystrokes in 10 minutes give
    // 150, without a time 0.
    row.perMinute = minutes > 0 ? static_cast<int>(std::lround(outcome.keystrokes / minutes)) : 0;
    const std::string remark =
        outcome.withoutLineFollowing ? std::string(kWithoutLineFollowingRemark) : std::string();
    if (outcome.uncorrectable) {
        row.state = ExamRowState::NotGraded;
        row.reason = std::string(kUncorrectableReason) + (remark.empty() ? "" : "; " + remark);
        return row;
    }
    row.state = ExamRowState::Graded;
    row.reason = remark;
    // Converted before the comparison, since the label it is compared with is UTF-8. "Osztályzat:
    // Jó (4)" becomes "Jó (4)" and grade number 4; a lone "-" becomes an empty grade.
    std::string grade = trimmed(cp1250::toUtf8(outcome.gradeText));
    if (grade.starts_with("Osztályzat:")) {
        grade = trimmed(grade.substr(std::string_view("Osztályzat:").size()));
    }
    row.grade = grade == "-" ? std::string() : grade;
    row.gradeNumber = gradeNumberOf(row.grade);
    return row;
}

int gradeNumberOf(std::string_view gradeText)
{
    // Uses the last opening bracket and wants exactly one digit from 1 to 5 with a closing bracket
    // right after it: "Jó (4)" gives 4, while "(12)" and "(6)" give 0. The two brackets need not
    // be of the same kind.
    const std::size_t open = gradeText.find_last_of("[(");
    if (open == std::string_view::npos || open + 2 >= gradeText.size()) {
        return 0;
    }
    const char digit = gradeText[open + 1];
    const char close = gradeText[open + 2];
    return digit >= '1' && digit <= '5' && (close == ']' || close == ')') ? digit - '0' : 0;
}

SpreadsheetTable examTable(const std::vector<ExamRow> &rows, std::string_view sheetName)
{
    SpreadsheetTable table;
    table.sheetName = std::string(sheetName);
    table.header = {"Név",
                    "Osztály",
                    "Dolgozat",
                    "Leütésszám",
                    "Hibaszám",
                    "Hibaezrelék",
                    "Nettó leütés",
                    "Osztályzat",
                    "Jegy",
                    "Idő (perc)",
                    "Leütés/perc",
                    "Kód",
                    "Megjegyzés"};
    for (const ExamRow &row : rows) {
        // Cells go in by position, so each branch below must add as many as the header has columns
        // for it, 13 in a full row.
        std::vector<TableCell> cells {TableCell::ofText(row.studentName),
                                      TableCell::ofText(row.className),
                                      TableCell::ofText(row.workFile)};
        if (row.figures) {
            cells.push_back(TableCell::ofNumber(row.keystrokes));
            cells.push_back(TableCell::ofNumber(row.errors));
            // A missing value stays text so that it does not turn into the number 0.
            cells.push_back(row.perMille == "-" || row.perMille.empty()
                                ? TableCell::ofText(row.perMille)
                                : TableCell::ofNumber(row.perMilleValue, 2));
            // The cell keeps the wording of the correction as its text, whichever kind it is.
            cells.back().text = row.perMille;
            cells.push_back(TableCell::ofNumber(row.net));
        } else {
            // Four blanks take the place of keystrokes, errors, per mille and net; without them
            // the grade and what follows would slide left.
            cells.insert(cells.end(), 4, TableCell {});
        }
        cells.push_back(TableCell::ofText(row.grade));
        // 0 means no grade number and leaves the cell blank.
        cells.push_back(row.gradeNumber > 0 ? TableCell::ofNumber(row.gradeNumber) : TableCell {});
        cells.push_back(row.figures && row.minutes > 0 ? TableCell::ofNumber(row.minutes, 1)
                                                       : TableCell {});
        cells.push_back(row.figures && row.perMinute > 0 ? TableCell::ofNumber(row.perMinute)
                                                         : TableCell {});
        cells.push_back(TableCell::ofText(row.code));
        cells.push_back(TableCell::ofText(row.reason));
        table.rows.push_back(std::move(cells));
    }
    return table;
}

// Cuts at spaces, tabs, line ends and pilcrows; a run of them yields no empty word. Punctuation
// stays part of its word. The views point into `text`, which must outlive them.
std::vector<std::string_view> textWords(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    const auto separator = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == kPilcrow;
    };
    while (i < text.size()) {
        while (i < text.size() && separator(text[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && !separator(text[i])) {
            ++i;
        }
        if (i > start) {
            words.push_back(text.substr(start, i - start));
        }
    }
    return words;
}

// Counts the words the two texts share, whatever their order, using each etalon word only once:
// for the etalon "a b a" and the work "a a a c" the result is 2. Words must match byte for byte,
// so case and punctuation matter.
std::size_t pairedWords(std::string_view work, std::string_view etalon)
{
    std::unordered_map<std::string_view, std::size_t> available;
    for (const std::string_view word : textWords(etalon)) {
        ++available[word];
    }
    std::size_t paired = 0;
    for (const std::string_view word : textWords(work)) {
        const auto found = available.find(word);
        if (found != available.end() && found->second > 0) {
            --found->second;
            ++paired;
        }
    }
    return paired;
}

bool belongsToEtalon(std::string_view work, std::string_view etalon)
{
    const std::size_t words = textWords(work).size();
    // At least a third of the work's words must be paired; multiplying avoids the rounding of a
    // division. Of 10 words, 3 are too few (9 < 10) and 4 are enough (12 >= 10). A work without
    // words never belongs.
    return words > 0 && 3 * pairedWords(work, etalon) >= words;
}

int sittingDay(const std::vector<std::vector<FoundWork>> &studentsWorks)
{
    std::int64_t newest = 0;
    int day = 0;
    for (const std::vector<FoundWork> &works : studentsWorks) {
        for (const FoundWork &work : works) {
            // Day 0 marks that nothing has been found yet, so the first belonging work is taken
            // whatever its time. If no work belongs, 0 is returned.
            if (work.belongs && (day == 0 || work.modifiedSeconds > newest)) {
                newest = work.modifiedSeconds;
                day = work.day;
            }
        }
    }
    return day;
}

// Tracks the newest work in three classes and prefers them in this order: belonging and of `day`,
// belonging on another day, unreadable. A belonging work of the day thus wins over a newer one of
// the next day. On equal times the earlier index stays, and with no candidate the result is
// nothing.
std::optional<std::size_t> proposedWork(const std::vector<FoundWork> &works, int day)
{
    std::optional<std::size_t> ofDay;
    std::optional<std::size_t> any;
    std::optional<std::size_t> unreadable;
    for (std::size_t i = 0; i < works.size(); ++i) {
        const FoundWork &work = works[i];
        // Comes before the `belongs` test, whose `continue` would otherwise pass over unreadable
        // files that are not marked as belonging.
        if (work.unreadable
            && (!unreadable || work.modifiedSeconds > works[*unreadable].modifiedSeconds)) {
            unreadable = i;
        }
        if (!work.belongs) {
            continue;
        }
        if (!any || work.modifiedSeconds > works[*any].modifiedSeconds) {
            any = i;
        }
        if (work.day == day && (!ofDay || work.modifiedSeconds > works[*ofDay].modifiedSeconds)) {
            ofDay = i;
        }
    }
    return ofDay ? ofDay : any ? any : unreadable;
}

bool mayBeWorkFile(std::string_view fileName)
{
    // Names starting with a dot and the reports are refused before the extension is looked at.
    if (fileName.empty() || fileName.front() == '.' || endsWith(fileName, kReportSuffix)
        || endsWith(fileName, kReportPdfSuffix)) {
        return false;
    }
    static constexpr std::string_view kinds[] = {".rtf", ".txt", ".doc", ".docx", ".odt"};
    if (std::none_of(std::begin(kinds), std::end(kinds), [fileName](std::string_view kind) {
            return endsWith(fileName, kind);
        })) {
        return false;
    }
    // A daily work file: four digits, a monogram of two or three characters, ".RTF".
    const std::size_t stem = fileName.size() - 4;
    // The size test has to precede the look at the first four characters. The stem above assumes a
    // four-character extension, which holds here because it is used only for ".rtf" names.
    const bool dailyShape = endsWith(fileName, ".rtf") && fileName.size() >= 4 + 4
        && std::all_of(fileName.begin(), fileName.begin() + 4, [](char c) {
                                return c >= '0' && c <= '9';
                            });
    if (dailyShape) {
        // The monogram counts in characters: an accented one takes two bytes in UTF-8.
        std::size_t characters = 0;
        for (std::size_t i = 4; i < stem; ++i) {
            characters += (static_cast<unsigned char>(fileName[i]) & 0xC0) != 0x80 ? 1u : 0u;
        }
        // "0315AB.RTF" is refused as a daily work file, while "0315ABCD.RTF", with four characters
        // after the digits, may be a work.
        if (characters >= 2 && characters <= 3) {
            return false;
        }
    }
    return true;
}

HeaderPerson headerPerson(std::string_view workText, std::string_view programTitle)
{
    const std::vector<std::string_view> lines = textLines(workText);
    std::size_t first = 0;
    while (first < lines.size() && blank(lines[first])) {
        ++first;
    }
    std::size_t end = first;
    while (end < lines.size() && !blank(lines[end])) {
        ++end;
    }
    // The header is the first run of lines that are not blank. It counts only with a blank line
    // after it and at most 7 lines, so a text that starts straight with a long paragraph names
    // nobody.
    if (first >= lines.size() || end >= lines.size() || end - first > 7) {
        return {};
    }
    std::string line = trimmed(lines[first]);
    while (!line.empty() && line.back() == kPilcrow) {
        line.pop_back();
    }
    // A header that opens with the program's title names no person.
    if (!programTitle.empty() && line.starts_with(programTitle)) {
        return {};
    }
    std::size_t cut = line.find(", ");
    std::size_t rest = cut == std::string::npos ? cut : cut + 2;
    // Whichever comes first, ", " or three spaces, divides the line: "Name   9.b, x" gives "Name"
    // and "9.b, x". With no comma `cut` is npos, the largest value, so a gap that is found is
    // always smaller.
    if (const std::size_t gap = line.find("   "); gap < cut) {
        cut = gap;
        rest = line.find_first_not_of(' ', gap);
    }
    if (cut == std::string::npos) {
        return {trimmed(line), {}};
    }
    // `rest` is npos when only spaces follow the gap, as can happen once a closing pilcrow has
    // been removed; the second part is then empty.
    return {trimmed(line.substr(0, cut)),
            rest == std::string::npos ? std::string() : trimmed(line.substr(rest))};
}

std::string workCode(std::string_view workText)
{
    for (const std::string_view line : textLines(workText)) {
        // The literal is in two pieces because "d" is a hex digit and would be taken into the \xF3
        // escape.
        const std::size_t at = line.find("K\xF3"
                                         "d: ");
        if (at == std::string_view::npos) {
            continue;
        }
        // A label whose code cannot be decoded does not end the search; the following lines are
        // still tried.
        if (const std::optional<DecodedCode> code = decodeIdentificationCode(line.substr(at))) {
            return cp1250::toUtf8(code->computer + " " + code->user);
        }
    }
    return {};
}

// The corrected rows come first, then the evaluation block, each row converted to UTF-8 and closed
// by a line feed, the last one included.
std::string reportText(const CorrectionOutcome &outcome)
{
    std::string out;
    for (const ReportRow &row : outcome.rows) {
        out += cp1250::toUtf8(row.text) + '\n';
    }
    for (const std::string &row : outcome.evaluationBlock) {
        out += cp1250::toUtf8(row) + '\n';
    }
    return out;
}

} // namespace kx

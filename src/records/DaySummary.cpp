// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/DaySummary.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "core/Cp1250.h"
#include "core/LineScrambler.h"
#include "core/Text.h"

namespace kx {
namespace {

// Builds the lines and figures that follow a day's document or the copied works of a series.
// summariseDay goes through the document once for task blocks and once for series names, then
// fetches each named series through the readSeries callback and gathers the rows made in the day's
// file. Those rows, or in summariseSeries the rows of the one series, go to evaluateAttempts,
// which picks the best attempts and sums them. Labels are kept in code page 1250 because they are
// compared with document lines as well as shown.
constexpr std::size_t kMaxRecords = 540;
constexpr std::size_t kMaxSeriesNames = 100;

// The conversion matters for the fixed offsets too: in code page 1250 an accented letter is one
// byte, so the keystroke label is 12 bytes long, while in UTF-8 it would be longer and the columns
// would not fit.
struct Texts
{
    std::string keystrokeLabel = cp1250::fromUtf8("Leütésszám: ");
    std::string perMinute = cp1250::fromUtf8(" leütés percenként)");
    std::string todayTotal = cp1250::fromUtf8(" mai munkája összesen: ");
    std::string dayTotal = cp1250::fromUtf8(" napi munkája összesen: ");
    std::string fromFile = cp1250::fromUtf8(" - fájlból!");
    std::string todayEvaluation = cp1250::fromUtf8("  MAI FELADATSOROK ÉRTÉKELÉSE (");
    std::string evaluation = cp1250::fromUtf8("  FELADATSOROK ÉRTÉKELÉSE (");
    std::string keystrokes = cp1250::fromUtf8("    Leütésszám: ");
    std::string errors = cp1250::fromUtf8("    Hibaszám:   ");
    std::string errorRate = cp1250::fromUtf8("Hibaezrelék:");
    std::string dayDate = cp1250::fromUtf8("   Napi munka dátuma: ");
};

// The labels are converted on the first call and shared by later ones.
const Texts &texts()
{
    static const Texts t;
    return t;
}

// The number after the first `skip` characters and any spaces, up to the next space; 0 when
// it is not a whole number.
int numberAfter(std::string_view line, std::size_t skip)
{
    if (line.size() <= skip) {
        return 0;
    }
    line.remove_prefix(skip);
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return 0;
    }
    line.remove_prefix(start);
    line = line.substr(0, line.find(' '));
    int value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    // The whole token has to be a number: "12a", a negative value and one too large for int all
    // give 0, so a caller cannot tell them from a real 0.
    return error == std::errc() && end == line.data() + line.size() && value >= 0 ? value : 0;
}

// Figures read from files are summed without overflowing: a damaged file's huge numbers
// stop at the ends of int.
void addTo(int &sum, int value)
{
    const std::int64_t total = std::int64_t {sum} + value;
    sum = static_cast<int>(std::clamp<std::int64_t>(
        total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void add(std::vector<SummaryLine> &lines,
         std::string text,
         SummaryColour colour = SummaryColour::Black,
         bool bold = false)
{
    lines.push_back({std::move(text), colour, bold});
}

// Adds the heading with the number of kept attempts and the two totals. The grade line is left to
// the callers, since the summary of an earlier day appends the date to it.
void addEvaluation(std::vector<SummaryLine> &lines,
                   const SeriesEvaluation &evaluation,
                   const std::string &title,
                   bool bold)
{
    const Texts &t = texts();
    add(lines, {});
    add(lines, {});
    add(lines,
        title + std::to_string(evaluation.kept.size()) + " gyakorlat):",
        SummaryColour::Blue,
        bold);
    add(lines, t.keystrokes + text::rightAligned(evaluation.keystrokes, 5));
    add(lines, t.errors + text::rightAligned(evaluation.errors, 5));
}

void addTableHead(std::vector<SummaryLine> &lines, int number, std::string_view name)
{
    add(lines, {});
    add(lines, {});
    add(lines, seriesTableTitle(number, name), SummaryColour::Green);
    add(lines, {});
    add(lines, seriesTableHeader());
    add(lines, seriesTableRule());
}

} // namespace

std::optional<TaskFigures> taskAt(const std::vector<std::string> &lines, std::size_t index)
{
    const Texts &t = texts();
    const std::string_view line = lines[index];
    if (line.size() < 2 + t.keystrokeLabel.size()
        || line.substr(2, t.keystrokeLabel.size()) != t.keystrokeLabel) {
        return std::nullopt;
    }
    TaskFigures task;
    // Two characters of indent and the 12 of the label end at 14; skipping 13 stops on the label's
    // closing space, which numberAfter passes over.
    task.keystrokes = numberAfter(line, 13);
    // A line without the per-minute text counts as work from a file.
    task.fromFile = line.find(t.perMinute) == std::string_view::npos;
    if (index + 1 < lines.size()) {
        task.errors = numberAfter(lines[index + 1], 11);
    }
    if (index + 4 < lines.size()) {
        const std::string &grade = lines[index + 4];
        // The first bracket on the grade line decides: "[" means graded with correction keys, "("
        // without.
        const std::size_t open = grade.find_first_of("([");
        task.correctionKeys = open != std::string::npos && grade[open] == '[';
    }
    return task;
}

std::optional<std::string> seriesTaskAt(const std::vector<std::string> &lines, std::size_t index)
{
    if (lines[index].find("Dolgozat: \"FS_") == std::string::npos || index + 2 >= lines.size()) {
        return std::nullopt;
    }
    const std::string &etalon = lines[index + 2];
    const std::size_t label = etalon.find("Etalon: ");
    if (label == std::string::npos || etalon.find(texts().errorRate) == std::string::npos) {
        return std::nullopt;
    }
    // The name starts after the 8 characters of the label, or after the last folder separator if
    // that comes later; a separator before the label is ignored. "Etalon: C:\X\FS_1.TXT" gives
    // "FS_1.TXT", then "FS_1".
    std::size_t start = label + 8;
    const std::size_t separator = etalon.find_last_of("\\/");
    if (separator != std::string::npos && separator >= start) {
        start = separator + 1;
    }
    std::string name = etalon.substr(start);
    // The last four characters are dropped as the extension, so a name of four or fewer becomes
    // empty and is no series.
    name.resize(name.size() >= 4 ? name.size() - 4 : 0);
    if (name.empty()) {
        return std::nullopt;
    }
    return name;
}

std::vector<ExerciseResult> readSeriesRecords(const std::vector<std::string> &storedLines,
                                              std::string_view seriesName)
{
    std::vector<ExerciseResult> records;
    for (const std::string &line : storedLines) {
        if (line.size() < 3) {
            continue;
        }
        // Keeps the first 540 usable lines in file order and ignores the rest; skipped short lines
        // do not count towards the limit.
        if (records.size() == kMaxRecords) {
            break;
        }
        records.push_back(ParseExerciseResult(scrambler::unscramble(line), seriesName));
    }
    return records;
}

SeriesEvaluation evaluateAttempts(std::vector<ExerciseResult> &records)
{
    // Has to run before the loop, which relies on the `keep` flags. The flags are read from the
    // caller's own vector, not from a copy.
    KeepBestAttempts(records);
    SeriesEvaluation evaluation;
    for (const ExerciseResult &r : records) {
        if (!r.keep) {
            continue;
        }
        evaluation.kept.push_back(r);
        addTo(evaluation.keystrokes, r.keystrokes);
        addTo(evaluation.errors, r.errors);
        evaluation.correctionKeys = evaluation.correctionKeys || r.correctionKeys;
    }
    // Without keystrokes the grade line stays empty, and the callers that add it then add an empty
    // line.
    if (evaluation.keystrokes >= 1) {
        evaluation.gradeLine =
            seriesGradeLine(evaluation.keystrokes, evaluation.errors, evaluation.correctionKeys);
    }
    return evaluation;
}

DaySummary summariseDay(const DaySummaryInput &input)
{
    const Texts &t = texts();
    const std::vector<std::string> &lines = input.documentLines;
    DaySummary summary;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<TaskFigures> task = taskAt(lines, i);
        if (!task) {
            continue;
        }
        ++summary.tasks;
        summary.tasksFromFile += task->fromFile ? 1 : 0;
        // Index 1 holds the works with correction keys, in step with the flags DaySummary gives
        // its two groups.
        TaskGroup &group = summary.groups[task->correctionKeys ? 1 : 0];
        addTo(group.keystrokes, task->keystrokes);
        addTo(group.errors, task->errors);
    }
    std::string taskLine = "  " + input.studentName + (input.earlierDay ? t.dayTotal : t.todayTotal)
        + std::to_string(summary.tasks) + " feladat";
    if (summary.tasksFromFile > 0) {
        // \xF5 is the letter ő in code page 1250, written as a byte because the line is built in
        // that encoding.
        taskLine += ", ebb\xF5l " + std::to_string(summary.tasksFromFile) + t.fromFile;
    }
    add(summary.lines, taskLine, SummaryColour::Red, !input.earlierDay);
    for (TaskGroup &group : summary.groups) {
        if (group.keystrokes < 1) {
            continue;
        }
        group.grade = totalsGradeText(group.keystrokes, group.errors, group.correctionKeys);
        add(summary.lines, taskTotalsLine(group.keystrokes, group.errors, group.correctionKeys));
    }

    std::vector<std::string> names;
    for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
        if (std::optional<std::string> name = seriesTaskAt(lines, i)) {
            // Set for a repeated name too, for one past the limit of 100 and for one whose results
            // cannot be read later; the evaluation then still appears, possibly with zero
            // attempts.
            summary.seriesWorked = true;
            if (names.size() < kMaxSeriesNames
                && std::find(names.begin(), names.end(), *name) == names.end()) {
                names.push_back(std::move(*name));
            }
        }
    }

    std::vector<ExerciseResult> todays;
    std::size_t recordCount = 0;
    for (const std::string &name : names) {
        // The callback may be unset; calling an empty std::function would throw.
        const std::optional<std::vector<std::string>> stored =
            input.readSeries ? input.readSeries(name) : std::nullopt;
        if (!stored) {
            continue;
        }
        SeriesTable table;
        table.name = name;
        table.number = FSR_No(*stored);
        table.rows = readSeriesRecords(*stored, name);
        // The limit of 540 holds for all tables together: after 500 rows, a series of 100 keeps
        // its first 40. Once it is reached, further series still get a table head but no rows. The
        // subtraction cannot wrap, since recordCount never passes the limit.
        if (table.rows.size() > kMaxRecords - recordCount) {
            table.rows.resize(kMaxRecords - recordCount);
        }
        recordCount += table.rows.size();
        addTableHead(summary.lines, table.number, name);
        for (const ExerciseResult &row : table.rows) {
            // The test for an empty name keeps rows without a file from matching an input that has
            // no daily file name either.
            const bool today =
                !row.dailyFileName.empty() && row.dailyFileName == input.dailyFileName;
            // Filled for every row, after the cut above, so that `today` and `rows` stay the same
            // length.
            table.today.push_back(today);
            if (today) {
                todays.push_back(row);
                add(summary.lines, " " + FormatSeriesRow(row) + " ", SummaryColour::Black, true);
            } else {
                add(summary.lines, " " + FormatSeriesRow(row));
            }
        }
        summary.series.push_back(std::move(table));
    }

    // The day's rows of all series are judged together as one list. They are copies, so the `keep`
    // flags set here do not reach the rows in the tables.
    summary.evaluation = evaluateAttempts(todays);
    if (summary.seriesWorked) {
        addEvaluation(summary.lines,
                      summary.evaluation,
                      input.earlierDay ? t.evaluation : t.todayEvaluation,
                      !input.earlierDay);
    }
    if (input.earlierDay) {
        if (summary.seriesWorked) {
            // substr(3) drops the label's three leading spaces, since here it stands inside
            // brackets.
            add(summary.lines,
                summary.evaluation.gradeLine + "   (" + t.dayDate.substr(3) + input.date + ")");
        } else {
            add(summary.lines, {});
            add(summary.lines, t.dayDate + input.date);
        }
    } else if (summary.seriesWorked) {
        add(summary.lines, summary.evaluation.gradeLine);
    }
    return summary;
}

SeriesSummary summariseSeries(const std::string &fileName,
                              const std::optional<std::vector<std::string>> &storedLines)
{
    SeriesSummary summary;
    summary.table.name = fileName;
    // Without stored lines the number stays 99 and the table empty, but the head and zero totals
    // are still written.
    if (storedLines) {
        summary.table.number = FSR_No(*storedLines);
        summary.table.rows = readSeriesRecords(*storedLines, fileName);
    }
    // Evaluates the table's own rows, so the returned rows carry the `keep` flags.
    summary.evaluation = evaluateAttempts(summary.table.rows);
    const std::string shownName =
        fileName.substr(0, fileName.size() >= 4 ? fileName.size() - 4 : 0);
    addTableHead(summary.lines, summary.table.number, shownName);
    // Only the kept attempts are listed, unlike the day's tables, which show every row they hold.
    for (const ExerciseResult &row : summary.evaluation.kept) {
        add(summary.lines, " " + FormatSeriesRow(row));
    }
    addEvaluation(summary.lines, summary.evaluation, texts().evaluation, false);
    add(summary.lines, summary.evaluation.gradeLine);
    return summary;
}

} // namespace kx

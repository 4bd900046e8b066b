// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/Report.h"

#include <algorithm>

#include "core/Cp1250.h"
#include "core/LineScrambler.h"
#include "core/Text.h"

namespace kx {
namespace {

// Assembles the finished correction report as code page 1250 text rows. buildReport copies the
// body rows out of the report table, adds the fixed evaluation block, and lets appendReportEnd
// finish with the per-minute rows of a timed copy and, outside teacher mode, the identification
// row. The labels are converted from UTF-8 once and shared through function-local statics. One
// byte is one character after that conversion, so the size limits and column widths here count
// characters.
struct ReportTexts : ReportLabels
{
    ReportTexts()
        : ReportLabels(reportLabels())
    {
    }

    std::string work = cp1250::fromUtf8("      Dolgozat: ");
    std::string perMinuteTail = cp1250::fromUtf8(" leütés percenként)");
    std::string checkOn = cp1250::fromUtf8("      Hibajelzés: Bekapcsolva");
    std::string checkOff = cp1250::fromUtf8("      Hibajelzés kikapcsolva");
    std::string workSaved = cp1250::fromUtf8("      Dolgozat mentve: ");
    std::string withoutLineFollowing = cp1250::fromUtf8("      Sorkövetés nélküli javítás");
    std::string etalon = cp1250::fromUtf8("      Etalon: ");
    std::string downloaded = cp1250::fromUtf8("      Etalon letöltve: ");
    std::string etalonSaved = cp1250::fromUtf8("      Etalon mentve: ");
    std::string enters = cp1250::fromUtf8(" Enterek száma: ");
    std::string minuteKeystrokes = cp1250::fromUtf8(" leütés");
    std::string minuteCorrections = cp1250::fromUtf8(" javítás");
    std::string code = cp1250::fromUtf8("  Kód: ");
};

const ReportTexts &texts()
{
    static const ReportTexts t;
    return t;
}

// The inner minimum keeps the unsigned subtraction from wrapping: asking for 38 characters of a
// 5-character string returns all 5.
std::string tail(std::string_view s, std::size_t n)
{
    return std::string(s.substr(s.size() - std::min(n, s.size())));
}

std::string head(std::string_view s, int n)
{
    return std::string(text::window(s, 1, n));
}

// Shorter rows stay as they are; nothing is padded to the slot width.
void cutToRow(std::string &row)
{
    if (row.size() > static_cast<std::size_t>(kSlotChars)) {
        row.resize(static_cast<std::size_t>(kSlotChars));
    }
}

} // namespace

const ReportLabels &reportLabels()
{
    // Each label is 15 characters wide in code page 1250, so the numbers appended after them start
    // in the same column. Keep that width when changing a text.
    static const ReportLabels labels {cp1250::fromUtf8("  Leütésszám:  "),
                                      cp1250::fromUtf8("  Hibaszám:    "),
                                      cp1250::fromUtf8("  Hibaezrelék: "),
                                      cp1250::fromUtf8("  Nettó leütés:")};
    return labels;
}

std::string reportWorkName(const WorkNameInput &input)
{
    if (input.seriesMode) {
        // The quotes and FS_ take five of the ten characters, so an identifier of up to five
        // characters fits whole.
        return head("\"FS_" + input.exerciseId + "\"", 10);
    }
    const std::string &name = input.typedWork ? input.backupName : input.workPath;
    if (name.size() <= 40) {
        return name;
    }
    // Two dots and the last 38 characters make 40, which keeps the file name end of a path. A work
    // that was not typed also gets the first three characters of the data root, 43 in all.
    const std::string shortened = ".." + tail(name, 38);
    return input.typedWork ? shortened : head(input.dataRoot, 3) + shortened;
}

std::string reportEtalonPath(std::string_view path)
{
    if (path.size() <= 42) {
        return std::string(path);
    }
    // A path over the limit always comes out as 3 + 2 + 40 = 45 characters.
    return head(path, 3) + ".." + tail(path, 40);
}

std::array<std::string, kEvaluationRows> evaluationBlock(const EvaluationInput &in)
{
    const ReportTexts &t = texts();
    const Score &s = in.score;
    // Row 0 is never filled, so an empty line separates the report body from the evaluation.
    std::array<std::string, kEvaluationRows> rows;

    rows[1] = t.keystrokes + text::rightAligned(s.keystrokes, 5) + t.work + in.workName;
    if (in.typedWork && s.perMinute != 0) {
        rows[1] += "  (" + std::to_string(s.perMinute) + t.perMinuteTail;
    }

    rows[2] = t.errors + text::rightAligned(s.errors, 5);
    if (in.internetText) {
        rows[2] += in.liveWordCheck ? t.checkOn : t.checkOff;
    }
    if (!in.typedWork) {
        rows[2] += t.workSaved + in.workSavedAt;
    }
    if (in.withoutLineFollowing) {
        rows[2] += t.withoutLineFollowing;
    }

    rows[3] = t.perMille + perMilleText(s) + t.etalon + reportEtalonPath(in.etalonPath);

    rows[4] = t.net + text::rightAligned(s.net, 5)
        + (in.internetText ? t.downloaded : t.etalonSaved) + in.etalonDateTime;

    rows[5] = gradeLine(s, in.withCorrectionKeys, in.typedWork, in.correctionPresses);
    if (in.timedCopy) {
        rows[5] += "  - " + std::to_string(in.stopwatchMinutes) + " perces -";
    }
    if (!in.typedWork) {
        rows[5] += t.enters + std::to_string(in.enterCount - (in.startLine - 1));
    }

    // Cutting comes after all optional parts are appended, so an overlong row loses its last parts
    // first.
    for (std::string &row : rows) {
        cutToRow(row);
    }
    return rows;
}

// The records hold running totals, so each row shows the difference from the record before: totals
// of 210 and 450 give rows of 210 and 240.
std::vector<std::string>
minuteRows(const std::vector<MinuteRecord> &recorded, int stopwatchMinutes, bool withCorrectionKeys)
{
    // A negative minute count becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    std::size_t minutes =
        std::min(recorded.size(), static_cast<std::size_t>(std::max(0, stopwatchMinutes)));
    // Only the final minute is dropped when its total did not grow; an idle minute earlier on
    // keeps its row with 0.
    if (minutes > 0) {
        const int before = minutes > 1 ? recorded[minutes - 2].keystrokes : 0;
        if (recorded[minutes - 1].keystrokes <= before) {
            --minutes;
        }
    }
    std::vector<std::string> rows;
    if (minutes == 0) {
        return rows;
    }
    const ReportTexts &t = texts();
    rows.reserve(minutes + 1);
    // The empty row sets the minutes apart from the evaluation, and is added only when at least
    // one minute follows.
    rows.emplace_back();
    for (std::size_t j = 0; j < minutes; ++j) {
        const MinuteRecord previous = j > 0 ? recorded[j - 1] : MinuteRecord {};
        const int count = recorded[j].keystrokes - previous.keystrokes;
        const int corrections = recorded[j].corrections - previous.corrections;
        std::string row = "    " + text::rightAligned(static_cast<long long>(j) + 1, 3)
            + ". perc: " + text::rightAligned(count, 3) + t.minuteKeystrokes;
        if (withCorrectionKeys) {
            row += ", " + text::rightAligned(corrections, 2) + t.minuteCorrections;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string identificationCode(std::string_view computerName, std::string_view userName)
{
    return scrambler::scramble("Sz:" + head(computerName, 64) + "F:" + std::string(userName));
}

std::string identificationRow(std::string_view computerName, std::string_view userName)
{
    std::string row = texts().code + identificationCode(computerName, userName) + " ";
    cutToRow(row);
    return row;
}

ReportLines buildReport(const LineTable &report, int lastBodyRow, const ReportInput &input)
{
    ReportLines out;
    // Clamping first keeps the loop within the table's rows; 0 or less gives a report without body
    // rows.
    out.lastBodyRow = std::clamp(lastBodyRow, 0, kMaxLines);
    out.lines.reserve(static_cast<std::size_t>(out.lastBodyRow) + kEvaluationRows + 34);
    for (int row = 1; row <= out.lastBodyRow; ++row) {
        out.lines.emplace_back(report.line(row));
    }
    for (std::string &row : evaluationBlock(input.evaluation)) {
        out.lines.push_back(std::move(row));
    }
    // Rows are numbered from 1 here, so this is the last row of the evaluation block, at index
    // gradeRow - 1 in the vector.
    out.gradeRow = out.lastBodyRow + kEvaluationRows;
    appendReportEnd(out.lines, input);
    return out;
}

void appendReportEnd(std::vector<std::string> &lines, const ReportInput &input)
{
    if (input.evaluation.timedCopy) {
        for (std::string &row : minuteRows(input.minutes,
                                           input.evaluation.stopwatchMinutes,
                                           input.evaluation.withCorrectionKeys)) {
            lines.push_back(std::move(row));
        }
    }
    if (!input.teacherMode) {
        lines.push_back(identificationRow(input.computerName, input.userName));
    }
}

} // namespace kx

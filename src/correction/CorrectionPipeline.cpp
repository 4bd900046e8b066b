// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/CorrectionPipeline.h"

#include <algorithm>

#include "core/ContinuousEtalon.h"
#include "core/Cp1250.h"
#include "core/EditorText.h"
#include "core/EtalonPreparation.h"
#include "correction/AlignedCutting.h"
#include "correction/Comparison.h"
#include "correction/CorrectionRun.h"
#include "correction/Cutting.h"
#include "correction/Report.h"
#include "correction/Scoring.h"

namespace kx {
namespace {

// The display lines of an editor text, paragraph by paragraph.
std::vector<std::string> displayLinesOf(std::string_view text, const CorrectionRequest &request)
{
    // Without a layout callback each paragraph counts as one display line, however long, so the
    // line counts and lengths derived from this vector depend on whether the caller supplies one.
    std::vector<std::string> lines;
    for (std::string &paragraph : splitParagraphs(text)) {
        if (request.layoutParagraph) {
            for (std::string &line : request.layoutParagraph(paragraph)) {
                lines.push_back(std::move(line));
            }
        } else {
            lines.push_back(std::move(paragraph));
        }
    }
    return lines;
}

// Shared by the early exits of correctTexts: the user's No, a cutting the user stopped and a work
// that is not a copy. The dash stands in for an error rate, since nothing was scored.
CorrectionOutcome stoppedOutcome()
{
    CorrectionOutcome outcome;
    outcome.stopped = true;
    outcome.perMilleText = "-";
    return outcome;
}

} // namespace

std::string notACopyMessage()
{
    return cp1250::fromUtf8("\r\nA dolgozat nem látszik ennek az etalonnak a másolatának!\r\n\r\n"
                            "Megfelelő dolgozatot és etalont jelölt ki?");
}

// Works in stages that each rely on the one before: fill the work table, settle the mode,
// normalise the work, fill the etalon table by mode, tidy it, compare, score, then gather the
// outcome. An early return leaves `tables` partly refilled, so its contents are of use only after
// a run that was not stopped.
CorrectionOutcome correctTexts(CorrectionTables &tables, const CorrectionRequest &request)
{
    std::vector<std::string> workLines;
    workLines.reserve(request.work.size());
    int lineBreaks = 0;
    for (const DisplayLine &line : request.work) {
        workLines.push_back(line.text);
        lineBreaks += line.endsParagraph ? 1 : 0;
    }
    const WorkLinesFill fill = fillWorkLines(tables.work, workLines);

    const bool exercise = !request.storedExercise.empty();
    // The etalon as its selection leaves it: whether it uses Enters, then its body marked
    // with a "*" and the length of the first body line as the editor shows it.
    const std::vector<std::string> etalonDisplay = displayLinesOf(request.etalonText, request);
    // Decided on the text as received, before a "*" is put into it.
    const bool etalonUsesEnters =
        decideEtalonUsesEnters(request.etalonText, etalonBodyLine(etalonDisplay));
    const BodyStart etalon = insertBodyStar(request.etalonText, etalonDisplay);
    // An inserted "*" makes its paragraph one character longer and may wrap it differently, so the
    // text is laid out again; otherwise the first layout still holds.
    const int firstLineLength =
        firstBodyLineLength(etalon.inserted ? displayLinesOf(etalon.text, request) : etalonDisplay);

    // An exercise forces line mode whatever mode was requested. Only Auto goes through the
    // decision and the questions below; Free simply leaves this false.
    bool lineMode = exercise || request.mode == CorrectionMode::Line;
    if (!exercise && request.mode == CorrectionMode::Auto) {
        LineModeInput decision;
        decision.lineBreaks = lineBreaks;
        decision.keptTextLines = request.keptLines;
        decision.displayLines = static_cast<int>(workLines.size());
        decision.emptyDisplayLines = countEmptyLines(workLines);
        decision.etalonUsesEnters = etalonUsesEnters;
        lineMode = decideLineMode(decision);
        // With no callback each question counts as Yes, which here means going on in free-flow
        // mode, so an unattended run is never stopped by them.
        const auto ask = [&](const std::string &question) {
            return request.confirm ? request.confirm(question) : true;
        };
        // The question comes last in the condition, so the user sees it only when the other tests
        // hold; a longest line of exactly 80 does not raise it. A Yes clears lineMode, which also
        // keeps the next question from being asked.
        if (lineMode && request.storedWork && fill.longestLine > 80
            && ask("A dolgozat leghosszab sora " + std::to_string(fill.longestLine)
                   + " karakterb\xF5l \xE1ll,\r\nde gyakori az enterhaszn\xE1lat is!\r\n\r\n"
                     "Ez a dolgozat enterek n\xE9lk\xFCli sortart\xF3 m\xE1sol\xE1s?")) {
            lineMode = false;
        }
        if (lineMode && !etalonUsesEnters) {
            if (!ask("Az dolgozat enterhaszn\xE1lattal,\r\naz etalon enterhaszn\xE1lat "
                     "n\xE9lk\xFCl k\xE9sz\xFClt\r\n\r\nFolytatja?")) {
                return stoppedOutcome();
            }
            lineMode = false;
        }
    }

    // Comes after the mode decision, which needs the display lines with their empty ones still
    // counted. The longest line is the one noted at filling, before any trimming.
    const WorkLinesNormalised work = normaliseWorkLines(tables.work, fill.longestLine);
    int cutBodyLine = 0;
    bool withoutLineFollowing = false;
    int workWords = 0;
    int pairedWords = 0;
    if (exercise) {
        // Exercise lines go in unchanged, with neither cutting nor the tidying further down. Lines
        // that no longer fit the table are left out.
        tables.etalon.clear();
        for (const std::string &line : request.storedExercise) {
            if (!tables.etalon.append(line)) {
                break;
            }
        }
    } else if (lineMode) {
        fillLineModeEtalon(tables.etalon, etalon.text);
    } else {
        const std::string continuous = buildContinuousEtalon(textAfterFirstStar(etalon.text));
        const std::string_view afterStar = textAfterFirstStar(etalon.text);
        // Equal sizes mean there is no "*" and so nothing above the body. Otherwise the part
        // before the star is taken, the extra 1 leaving out the star itself: "Title", CR LF,
        // "*Body" has 12 characters, 4 of them after the star, so the first 12 - 4 - 1 = 7 are
        // kept. The result is copied into a string because the continuous text it is made from is
        // a temporary.
        const std::string above = afterStar.size() < etalon.text.size()
            ? std::string(etalonBodyOnce(
                buildContinuousEtalon(std::string_view(etalon.text)
                                          .substr(0, etalon.text.size() - afterStar.size() - 1))))
            : std::string();
        CuttingInput cutting;
        cutting.continuousEtalon = continuous;
        cutting.etalonAboveBody = above;
        cutting.firstLineLength = firstLineLength;
        cutting.storedWork = request.storedWork;
        cutting.reportWidth = work.reportWidth;
        cutting.markedLineShift = work.leadingLinesDropped;
        // The work with a "¶" at every paragraph end; the margin makes room for it, so no
        // line wraps anew.
        for (const DisplayLine &line : request.work) {
            cutting.markedLines.push_back(line.endsParagraph ? line.text + cp1250::kPilcrow
                                                             : line.text);
        }
        cutting.askWhenLost = request.askWhenLost;
        // Global pairing skips the line-preserving cutting altogether; otherwise the alignment
        // runs only when that cutting reports that it lost the lines, and its body line then
        // replaces the one found first.
        bool align = request.pairing == LinePairing::Global;
        if (!align) {
            const CuttingResult cut = cutEtalon(tables, cutting);
            if (cut.stopped) {
                return stoppedOutcome();
            }
            align = cut.lineFollowingLost;
            cutBodyLine = cut.firstBodyLine;
        }
        if (align) {
            const AlignedCuttingResult cut = cutEtalonAligned(tables, cutting);
            // The word counts are kept so that the caller can show how little of the work matched,
            // although nothing is graded.
            if (!cut.copiesEtalon) {
                CorrectionOutcome outcome = stoppedOutcome();
                outcome.notACopy = true;
                outcome.workWords = cut.workWords;
                outcome.pairedWords = cut.pairedWords;
                return outcome;
            }
            withoutLineFollowing = true;
            workWords = cut.workWords;
            pairedWords = cut.pairedWords;
            cutBodyLine = cut.firstBodyLine;
        }
    }
    EtalonLinesFinish finish;
    // A line mode asked for means the etalon was copied with an Enter at each of its lines.
    finish.trimLineEndSpace =
        lineMode && (etalonUsesEnters || request.mode == CorrectionMode::Line);
    finish.workHasEllipsis = work.hasEllipsis;
    // Exercise lines are compared exactly as stored, so they skip the tidying.
    if (!exercise) {
        finishEtalonLines(tables.etalon, finish);
    }
    // Must come before compare, so that no marks, row kinds or error counts of an earlier run in
    // the same tables remain.
    clearForComparison(tables);

    ComparisonSettings settings;
    settings.reportWidth = work.reportWidth;
    settings.lineMode = lineMode;
    settings.keptLines = request.keptLines;
    settings.storedWork = request.storedWork;
    settings.firstBodyLine = cutBodyLine;
    // Line mode and exercises fill the etalon table line by line, so free-flow is exactly the case
    // where it was cut.
    settings.etalonWasCut = !lineMode;
    const ComparisonResult compared = compare(tables, settings);

    // A stored work is graded with correction keys whatever the request says; the flag matters
    // only for a typed one.
    const bool withKeys = request.storedWork || request.correctionKeys;
    ScoreInput scoring;
    scoring.firstLine = compared.workStart;
    scoring.lastLine = tables.work.count();
    scoring.lineMode = lineMode;
    scoring.errors = compared.totalErrors;
    scoring.typingSeconds = request.typingSeconds;
    scoring.typedWork = !request.storedWork;
    scoring.withCorrectionKeys = withKeys;
    scoring.correctionPresses = request.correctionPresses;
    const Score result = score(tables, scoring);

    CorrectionOutcome outcome;
    outcome.lineMode = lineMode;
    outcome.withoutLineFollowing = withoutLineFollowing;
    outcome.workWords = workWords;
    outcome.pairedWords = pairedWords;
    outcome.workStart = compared.workStart;
    outcome.etalonStart = compared.etalonStart;
    outcome.reportWidth = work.reportWidth;
    // Report rows and mark columns are numbered from 1, and scanning the columns upwards leaves
    // each row's marks in ascending order.
    for (int r = 1; r <= compared.rows; ++r) {
        ReportRow row;
        row.text = std::string(tables.report.line(r));
        row.kind = tables.rowKind[static_cast<std::size_t>(r)];
        row.errors = tables.rowErrors[static_cast<std::size_t>(r)];
        for (int c = 1; c <= kMarkColumns; ++c) {
            if (tables.marks.mark(r, c) == 1) {
                row.marks.push_back(c);
            }
        }
        outcome.rows.push_back(std::move(row));
    }
    outcome.errors = result.errors;
    outcome.keystrokes = result.keystrokes;
    outcome.base = result.base;
    outcome.net = result.net;
    outcome.perMinute = result.perMinute;
    const std::string perMille = perMilleText(result);
    // Drops the leading spaces. For a text of spaces alone the search gives npos, and the min
    // turns that into the size, so substr returns an empty string instead of throwing.
    outcome.perMilleText =
        perMille.substr(std::min(perMille.find_first_not_of(' '), perMille.size()));
    outcome.gradeText = reportedGrade(result, withKeys);
    outcome.uncorrectable = result.uncorrectable;
    outcome.score = result;

    EvaluationInput evaluation;
    evaluation.score = result;
    evaluation.typedWork = !request.storedWork;
    evaluation.withCorrectionKeys = withKeys;
    evaluation.correctionPresses = request.correctionPresses;
    evaluation.workName = request.workName;
    evaluation.workSavedAt = request.workSavedAt;
    evaluation.etalonPath = request.etalonPath;
    evaluation.etalonDateTime = request.etalonSavedAt;
    evaluation.internetText = request.internetText;
    evaluation.liveWordCheck = request.liveWordCheck;
    evaluation.timedCopy = request.timedCopy;
    evaluation.stopwatchMinutes = request.stopwatchMinutes;
    // The raw number of line breaks in the work, not the reduced figure the mode decision uses.
    evaluation.enterCount = lineBreaks;
    evaluation.startLine = compared.workStart;
    evaluation.withoutLineFollowing = withoutLineFollowing;
    const auto block = evaluationBlock(evaluation);
    outcome.evaluationBlock.assign(block.begin(), block.end());
    return outcome;
}

// `lines` may run on past the outcome's rows, but marks exist only for those rows, so lastBodyRow
// tells the formatter where the compared text ends.
ReportFormat outcomeReportFormat(const CorrectionOutcome &outcome,
                                 const std::vector<std::string> &lines,
                                 int editorFontSize)
{
    std::vector<std::vector<int>> marks;
    marks.reserve(outcome.rows.size());
    for (const ReportRow &row : outcome.rows) {
        marks.push_back(row.marks);
    }
    ReportFormatInput input;
    input.rows = &lines;
    input.startLine = outcome.workStart;
    input.lastBodyRow = static_cast<int>(outcome.rows.size());
    input.reportWidth = outcome.reportWidth;
    input.editorFontSize = editorFontSize;
    // The input holds plain pointers to `lines` and to this local vector, so both must stay alive
    // until reportFormat returns.
    input.marks = &marks;
    return reportFormat(input);
}

} // namespace kx

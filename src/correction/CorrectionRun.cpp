// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/CorrectionRun.h"

#include <algorithm>
#include <memory>

#include "core/Cp1250.h"
#include "core/Text.h"
#include "correction/Scoring.h"

namespace kx {
namespace {

constexpr int kTitleColumns = 38;
constexpr int kReportMargin = 9;

// An empty line counts as blank too; a tab does not, which is why normaliseWorkLines tests for it
// separately.
bool isBlank(std::string_view line)
{
    return line.find_first_not_of(' ') == std::string_view::npos;
}

} // namespace

std::string titleLine(std::string_view programTitle, std::string_view dateTime)
{
    std::string line(programTitle);
    // A title of 10 characters gets 28 spaces, so the date starts in column 39; a title of 37 or
    // more gets a single space.
    line.append(static_cast<std::size_t>(std::max(kTitleColumns - text::length(programTitle), 1)),
                ' ');
    line += dateTime;
    return line;
}

WorkLinesFill fillWorkLines(LineTable &work, const std::vector<std::string> &displayLines)
{
    work.clear();
    WorkLinesFill fill;
    int lines = static_cast<int>(displayLines.size());
    // Only one empty last line is left out, and before the limit is tested, so a full table's
    // worth of lines plus an empty one does not count as truncated.
    if (lines > 0 && displayLines.back().empty()) {
        --lines;
    }
    if (lines > kMaxLines) {
        lines = kMaxLines;
        fill.truncated = true;
    }
    for (int i = 1; i <= lines; ++i) {
        const std::string_view line = displayLines[static_cast<std::size_t>(i - 1)];
        const std::string_view stored =
            line.substr(0, std::min<std::size_t>(line.size(), kWorkLineChars));
        work.store(i, stored);
        // Measured on the cut line, so the report width derived from it fits what the table holds.
        fill.longestLine = std::max(fill.longestLine, text::length(stored));
    }
    work.setCount(lines);
    fill.count = lines;
    return fill;
}

int countEmptyLines(const std::vector<std::string> &lines)
{
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [](const std::string &l) { return l.empty(); }));
}

bool decideLineMode(const LineModeInput &input)
{
    if (input.internetText) {
        return input.etalonUsesEnters;
    }
    // Leaves out breaks of text that was there before, breaks that made empty lines and, with no
    // kept text, one more. With 30 breaks, nothing kept and 2 empty lines, 27 remain.
    const int enters = input.lineBreaks - input.keptTextLines - (input.keptTextLines == 0 ? 1 : 0)
        - input.emptyDisplayLines;
    // The first test also guards the division, which rounds down. With 12 Enters, 38 display lines
    // give 35 / 12 = 2 and line mode; 39 give 36 / 12 = 3 and free-flow.
    return enters > 0 && (input.displayLines - 3) / enters <= 2;
}

bool asksLongLineQuestion(bool storedWork, bool lineMode, int longestLine)
{
    return storedWork && lineMode && longestLine > 80;
}

std::string longLineQuestion(int longestLine)
{
    return cp1250::fromUtf8("A dolgozat leghosszab sora ") + std::to_string(longestLine)
        + cp1250::fromUtf8(" karakterből áll,\r\nde gyakori az enterhasználat is!\r\n\r\n"
                           "Ez a dolgozat enterek nélküli sortartó másolás?");
}

bool asksEnterMismatchQuestion(bool etalonUsesEnters, bool lineMode)
{
    return !etalonUsesEnters && lineMode;
}

std::string enterMismatchQuestion()
{
    return cp1250::fromUtf8("Az dolgozat enterhasználattal,\r\naz etalon enterhasználat nélkül "
                            "készült\r\n\r\nFolytatja?");
}

TypedKeystrokes typedKeystrokes(const std::vector<std::string> &displayLines)
{
    // Line tables are large; one per call keeps the function free of shared state, and it
    // runs once a minute.
    const auto work = std::make_unique<LineTable>();
    // Same filling and normalising, in the same order, as in correctTexts; a change to one must be
    // made in the other or the live count drifts from the graded one.
    const WorkLinesFill fill = fillWorkLines(*work, displayLines);
    normaliseWorkLines(*work, fill.longestLine);
    TypedKeystrokes typed;
    const int count = work->count();
    for (int i = 1; i <= count; ++i) {
        typed.lineMode += workLineKeystrokes(work->line(i), i == count, true);
        typed.freeFlow += workLineKeystrokes(work->line(i), i == count, false);
    }
    return typed;
}

WorkLinesNormalised normaliseWorkLines(LineTable &work, int longestLine)
{
    WorkLinesNormalised result;
    const int filled = work.count();
    int count = filled;
    // Tested once, before the blank lines go: a tab line that has blank lines after it is kept.
    if (count > 0 && work.line(count) == "\t") {
        --count;
    }
    while (count > 0 && isBlank(work.line(count))) {
        --count;
    }
    // At most one leading line goes, either empty or holding only a pilcrow. The rest move up by
    // one, and the count of dropped lines lets the caller match them with the display lines again.
    if (count > 0 && (work.line(1).empty() || work.line(1) == "\xB6")) {
        for (int i = 1; i < count; ++i) {
            work.store(i, work.line(i + 1));
        }
        --count;
        result.leadingLinesDropped = 1;
    }
    if (count > 0 && !work.line(count).empty() && work.line(count).back() == ' ') {
        const std::string_view last = work.line(count);
        // `last` is a view of the very line being overwritten, so the shortened text is copied out
        // first.
        work.store(count, std::string(last.substr(0, last.size() - 1)));
    }
    for (int i = 1; i <= count; ++i) {
        std::string line(work.line(i));
        cp1250::normaliseInPlace(line);
        work.store(i, line);
        if (line.find(cp1250::kEllipsis) != std::string::npos) {
            result.hasEllipsis = true;
        }
    }
    // Normalising can leave a line empty that was not blank before, so the end is trimmed again.
    while (count > 0 && work.line(count).empty()) {
        --count;
    }
    for (int i = count + 1; i <= filled; ++i) {
        work.erase(i);
    }
    work.setCount(count);
    // A longest line of 70 gives a width of 79; the slot size is the upper limit.
    result.reportWidth = std::min(longestLine + kReportMargin, kSlotChars);
    return result;
}

void fillLineModeEtalon(LineTable &etalon, std::string_view editorText)
{
    etalon.clear();
    std::string line;
    bool fullLineStored = false;
    bool full = false;
    for (std::size_t i = 0; i < editorText.size() && !full; ++i) {
        const char c = cp1250::normaliseChar(editorText[i]);
        // CR ends a line at once, and the LF after it fails this test and is skipped below as a
        // control character, so CR LF counts as one break. An LF on its own also ends a line.
        if (c == '\r' || (c == '\n' && (i == 0 || editorText[i - 1] != '\r'))) {
            // Only the first break after a full line is swallowed; a second one adds an empty line
            // as usual.
            if (!(fullLineStored && line.empty())) {
                full = !etalon.append(line);
            }
            line.clear();
            fullLineStored = false;
            continue;
        }
        if (cp1250::code(c) < 32) {
            continue;
        }
        line.push_back(c);
        fullLineStored = false;
        // A paragraph of 80 characters becomes lines of 77 and 3.
        if (text::length(line) == kEtalonLineChars) {
            full = !etalon.append(line);
            line.clear();
            fullLineStored = true;
        }
    }
    if (!line.empty() && !full) {
        etalon.append(line);
    }
}

void finishEtalonLines(LineTable &etalon, const EtalonLinesFinish &finish)
{
    const int count = etalon.count();
    bool etalonHasEllipsis = false;
    for (int i = 1; i <= count; ++i) {
        std::string line(etalon.line(i));
        if (finish.trimLineEndSpace && !line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        cp1250::normaliseInPlace(line);
        etalon.store(i, line);
        if (line.find(cp1250::kEllipsis) != std::string::npos) {
            etalonHasEllipsis = true;
        }
    }
    // Needs the whole first pass, since a single "…" anywhere in the etalon means its dots were
    // meant as typed and stay.
    if (finish.workHasEllipsis && !etalonHasEllipsis) {
        for (int i = 1; i <= count; ++i) {
            std::string line(etalon.line(i));
            const std::size_t dots = line.find("...");
            if (dots != std::string::npos) {
                line.replace(dots, 3, 1, cp1250::kEllipsis);
                etalon.store(i, line);
            }
        }
    }
    int last = count;
    while (last > 0 && etalon.line(last).empty()) {
        --last;
    }
    etalon.setCount(last);
}

void clearForComparison(CorrectionTables &tables)
{
    tables.report.clear();
    tables.clearReport();
}

bool isUncorrectable(double perMille, int keystrokes)
{
    // Exactly 200 per mille can still be graded.
    return keystrokes <= 0 || perMille > 200.0;
}

std::string uncorrectableMessage()
{
    return cp1250::fromUtf8(
        "          Javíthatatlan!\r\n\r\nMegfelelő dolgozatot és etalont jelölt ki?");
}

} // namespace kx

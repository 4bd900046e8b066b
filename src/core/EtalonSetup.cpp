// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/EtalonSetup.h"

#include <algorithm>
#include <cmath>

#include "core/ContinuousEtalon.h"
#include "core/Cp1250.h"
#include "core/TextLines.h"

namespace kx {
namespace {

// Works out set-up decisions as plain values and changes no editor or page itself. For a repeated
// task the result says how much of the text to keep and what to append, so the caller must cut
// first and append afterwards. For margins, the length from longestTextLine is meant for
// proposeMargins, whose left and right values marginProposalMessage can then word.
constexpr int kShortTaskLines = 5;
constexpr int kLongLine = 65;
constexpr double kWideMargins = 4.4;
constexpr double kUsualMargins = 4.5;

bool endsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The text without the empty (or single-space) paragraphs at its end.
std::string_view withoutTrailingEmptyLines(std::string_view text)
{
    // Each pass removes one paragraph, so mixed endings go too: "Text\r\n \r\n" becomes "Text\r\n
    // " and then "Text". A space directly after the text stays.
    for (;;) {
        if (endsWith(text, "\r\n")) {
            text.remove_suffix(2);
        } else if (endsWith(text, "\r\n ")) {
            text.remove_suffix(3);
        } else {
            return text;
        }
    }
}

} // namespace

int trimmedEtalonLineCount(const std::vector<std::string> &displayLines)
{
    int count = static_cast<int>(displayLines.size());
    // Two rounds at most, so of three blank lines at the end one still counts.
    for (int round = 0; round < 2 && count > 0; ++round) {
        if (!isBlankLine(displayLines[static_cast<std::size_t>(count - 1)])) {
            break;
        }
        --count;
    }
    return count;
}

bool isShortTask(int lineCount, int bodyLine, int repeatCount)
{
    return lineCount - bodyLine < kShortTaskLines && repeatCount > 1;
}

TaskRepetition repeatBodyLines(std::string_view editorText,
                               const std::vector<std::string> &displayLines,
                               int bodyLine,
                               int lineCount,
                               int repeatCount)
{
    const std::string_view kept = withoutTrailingEmptyLines(editorText);
    TaskRepetition result;
    result.keepLength = static_cast<int>(kept.size());
    const int first = std::max(bodyLine, 1);
    // Guards the indexing below when `lineCount` exceeds the display lines. If the body line lies
    // beyond `last`, nothing is appended.
    const int last = std::min(lineCount, static_cast<int>(displayLines.size()));
    std::string once;
    for (int number = first; number <= last; ++number) {
        std::string_view line = displayLines[static_cast<std::size_t>(number - 1)];
        if (!line.empty() && line.front() == cp1250::kBodyStar) {
            line.remove_prefix(1);
        }
        // The break goes before each line because the kept text has lost its final breaks. Lines
        // "*a" and "b" give "\r\na\r\nb".
        once += "\r\n";
        once += line;
    }
    // The text already in the editor is the first copy, so counting starts at 1.
    for (int copy = 1; copy < repeatCount; ++copy) {
        result.append += once;
    }
    return result;
}

TaskRepetition repeatBodyText(std::string_view editorText, int repeatCount)
{
    std::string_view kept = editorText;
    while (!kept.empty() && (kept.back() == '\r' || kept.back() == '\n' || kept.back() == ' ')) {
        kept.remove_suffix(1);
    }
    TaskRepetition result;
    result.keepLength = static_cast<int>(kept.size());
    // Taken from the trimmed text, so no line break gets into the joints: "Head\r\n*ab \r\n" three
    // times keeps 9 characters and appends " ab ab".
    const std::string_view body = textAfterFirstStar(kept);
    for (int copy = 1; copy < repeatCount; ++copy) {
        result.append += ' ';
        result.append += body;
    }
    return result;
}

bool mentionsExerciseSeries(std::string_view line)
{
    for (std::string_view word : {"Feladatsor", "feladatsor", "FELADATSOR"}) {
        if (line.find(word) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

std::optional<MarginProposal>
proposeMargins(int longestLine, double left, double right, int pageIndent, int centimetreStep)
{
    MarginProposal proposal;
    // A proposal does not call for another: the narrow pair adds up to 2.5, not above 4.4, and the
    // usual pair to 4.5, not below 4.5.
    if (longestLine > kLongLine && left + right > kWideMargins) {
        proposal.left = 1.5;
        proposal.right = 1.0;
    } else if (longestLine <= kLongLine && left + right < kUsualMargins) {
        proposal.left = 2.5;
        proposal.right = 2.0;
    } else {
        return std::nullopt;
    }
    // Each centimetre taken off the usual margins widens the line by one step.
    const double gained = kUsualMargins - proposal.left - proposal.right;
    // The narrow pair gains 4.5 - 1.5 - 1.0 = 2 cm, so an indent of 30 with a step of 10 becomes
    // 10. The usual pair gains nothing and gives `pageIndent` itself.
    proposal.currentIndent =
        pageIndent - static_cast<int>(std::lround(gained * static_cast<double>(centimetreStep)));
    return proposal;
}

int longestTextLine(std::string_view text)
{
    int longest = 0;
    while (true) {
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.front() == '*') {
            line.remove_prefix(1);
        }
        longest = std::max(longest, static_cast<int>(line.size()));
        if (end == std::string_view::npos) {
            return longest;
        }
        // Removes one character even at CR LF; the empty line this yields between the two cannot
        // raise the maximum.
        text.remove_prefix(end + 1);
    }
}

std::string oneDecimal(double value)
{
    // Rounding comes before the split into digits, so 1.96 carries over to "2.0", and -0.04
    // becomes "0.0" without a minus sign.
    const long tenths = std::lround(value * 10.0);
    const long whole = std::labs(tenths);
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(whole / 10);
    text += '.';
    text += std::to_string(whole % 10);
    return text;
}

std::string marginProposalMessage(double left, double right)
{
    return "\r\n\xDAj marg\xF3 be\xE1ll\xEDt\xE1sok:\r\n\r\n     bal marg\xF3   : "
        + oneDecimal(left) + " cm\r\n     jobb marg\xF3: " + oneDecimal(right) + " cm\r\n";
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/KeystrokeReport.h"

#include <algorithm>

#include "core/Cp1250.h"
#include "core/Keystrokes.h"
#include "core/Text.h"
#include "core/TextLines.h"

namespace kx {
namespace {

constexpr int kHeaderScanLines = 11;
constexpr int kLastHeaderBlank = 4;
constexpr int kMaxHeaderBreaks = 20;

// A blank line, or one that holds only the paragraph mark.
bool isBlank(std::string_view line)
{
    return isBlankLine(line) || line == "\xB6";
}

// Number of the blank display line that ends the header, 0 when there is none.
int headerBlankLine(const std::vector<LineView> &lines)
{
    const int scanned = std::min(kHeaderScanLines, static_cast<int>(lines.size()));
    int remembered = 0;
    for (int n = 1; n <= scanned; ++n) {
        if (!isBlank(lines[static_cast<std::size_t>(n - 1)].text)) {
            continue;
        }
        const bool secondInARow = n >= 3 && remembered == n - 1;
        remembered = n;
        if (secondInARow || remembered > kLastHeaderBlank) {
            break;
        }
    }
    return remembered;
}

// Where the text after display line `blankLine` starts: after as many line breaks as
// there are paragraph ends up to that line, or after a "*" met first.
std::size_t bodyStartAfter(const std::vector<LineView> &lines, int blankLine, std::string_view text)
{
    int breaks = 0;
    for (int n = 1; n < blankLine; ++n) {
        if (lines[static_cast<std::size_t>(n - 1)].wrapped) {
            ++breaks;
        }
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == cp1250::kBodyStar) {
            return i + 1;
        }
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            ++breaks;
            if (breaks >= blankLine || breaks >= kMaxHeaderBreaks) {
                const std::size_t start = i + 1;
                // A "*" that opens the body line is skipped.
                return start < text.size() && text[start] == cp1250::kBodyStar ? start + 1 : start;
            }
        }
    }
    return text.size();
}

} // namespace

int onDemandKeystrokes(std::string_view text)
{
    int count = 0;
    for (char c : text) {
        if (c != cp1250::kCurrency) {
            count += keystrokeValue(c);
        }
    }
    return count;
}

KeystrokeReport countKeystrokesOnDemand(const std::vector<LineView> &lines,
                                        std::string_view text,
                                        std::string_view selection)
{
    KeystrokeReport report;
    const int blankLine = headerBlankLine(lines);
    if (blankLine > 0) {
        report.hasHeader = true;
        report.bodyStart = bodyStartAfter(lines, blankLine, text);
    }
    report.bodyCount = onDemandKeystrokes(text.substr(report.bodyStart));
    report.selectionCount = std::min(onDemandKeystrokes(selection), report.bodyCount);
    return report;
}

std::string keystrokeStatusText(const KeystrokeReport &report)
{
    return cp1250::fromUtf8("Leütésszám: ") + text::rightAligned(report.bodyCount, 3)
        + cp1250::fromUtf8("   Kijelölve: ") + text::rightAligned(report.selectionCount, 3);
}

std::string keystrokeMessageText(const KeystrokeReport &report)
{
    return cp1250::fromUtf8("A szöveg leütésszáma: ") + std::to_string(report.bodyCount)
        + "\r\n\r\n" + cp1250::fromUtf8("A kilelölt szöveg leütésszáma: ")
        + std::to_string(report.selectionCount);
}

} // namespace kx

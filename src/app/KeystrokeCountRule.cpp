// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/KeystrokeCountRule.h"

#include "core/Cp1250.h"
#include "core/Keystrokes.h"
#include "core/Text.h"

namespace kx {
namespace {

// Finds where a text's body begins below its header and counts the keystrokes from there. Blank
// lines are looked for among the first display lines, then the chosen one is located in the text
// itself by counting line breaks. Without a blank line there the whole text is the body.
bool isBlank(std::string_view line)
{
    return line.empty() || line == " " || line == std::string_view(&cp1250::kPilcrow, 1);
}

} // namespace

int countTextKeystrokes(std::string_view text)
{
    int count = 0;
    for (const char c : text) {
        if (c != cp1250::kCurrency) {
            count += keystrokeValue(c);
        }
    }
    return count;
}

BodyCount countBodyKeystrokes(const std::vector<std::string> &displayLines,
                              const std::vector<bool> &wrapped,
                              std::string_view text)
{
    BodyCount result;
    int remembered = 0;
    int wrappedSeen = 0;
    const int lineCount = static_cast<int>(displayLines.size());
    for (int i = 1; i <= 11 && i <= lineCount; ++i) {
        if (static_cast<std::size_t>(i - 1) < wrapped.size()
            && wrapped[static_cast<std::size_t>(i - 1)]) {
            ++wrappedSeen;
        }
        if (isBlank(displayLines[static_cast<std::size_t>(i - 1)])) {
            const bool followsBlank = i >= 3 && remembered == i - 1;
            remembered = i;
            if (followsBlank) {
                break;
            }
        }
        if (remembered > 4) {
            break;
        }
    }
    if (remembered > 0) {
        // Find the line break that ends the remembered line in the text itself.
        int count = wrappedSeen;
        int stop = text::length(text);
        for (int p = 1; p <= text::length(text); ++p) {
            const char c = text::at(text, p);
            if (c == cp1250::kBodyStar) {
                stop = p;
                break;
            }
            if (c == '\r' && ++count >= remembered) {
                stop = p;
                break;
            }
            if (count >= 20) {
                stop = p;
                break;
            }
        }
        result.headerFound = true;
        // A "*" that opens the body line is skipped.
        const int firstBody = text::at(text, stop + 2) == cp1250::kBodyStar ? stop + 3 : stop + 1;
        // Turned into a 0-based offset and held to the text's length, since substr throws beyond
        // it.
        result.bodyStart = std::min(firstBody - 1, text::length(text));
    }
    result.bodyKeystrokes =
        countTextKeystrokes(text.substr(static_cast<std::size_t>(result.bodyStart)));
    return result;
}

} // namespace kx

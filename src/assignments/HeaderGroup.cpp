// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assignments/HeaderGroup.h"

#include <vector>

namespace kx {

HeaderGroupOpening openHeaderGroup(std::string_view rtf)
{
    static constexpr std::string_view kHeader = "\\header";
    HeaderGroupOpening result {std::string(rtf), false};
    // Groups of an optional destination ("{\*...") are skipped by every reader; LibreOffice
    // keeps a copy of each page style's header in one, before the section's own.
    std::vector<bool> skipped;
    std::size_t skippedDepth = 0;
    for (std::size_t at = 0; at < rtf.size(); ++at) {
        const char c = rtf[at];
        if (c == '{') {
            const bool optional = rtf.substr(at + 1, 2) == "\\*";
            skipped.push_back(optional);
            skippedDepth += optional ? 1U : 0U;
        } else if (c == '}') {
            if (!skipped.empty()) {
                skippedDepth -= skipped.back() ? 1U : 0U;
                skipped.pop_back();
            }
        } else if (c == '\\') {
            if (skippedDepth == 0 && rtf.substr(at, kHeader.size()) == kHeader) {
                // The control word ends at a space (which belongs to it) or at the next
                // control word or group, as LibreOffice writes it; "\headery" is another word.
                const std::size_t end = at + kHeader.size();
                const char next = end < rtf.size() ? rtf[end] : '\0';
                if (next == ' ' || next == '\\' || next == '{') {
                    result.rtf.erase(at, kHeader.size() + (next == ' ' ? 1 : 0));
                    result.opened = true;
                    break;
                }
            }
            ++at; // an escaped character or the control word's first letter
        }
    }
    return result;
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextExport.h"

#include "core/Cp1250.h"

namespace kx {

// Builds the file's text from the display lines in one pass, trimming a copy of each line so that
// the caller's list stays unchanged.
std::string exportedText(const std::vector<std::string> &displayLines, bool lineEnds)
{
    std::string out;
    for (std::string line : displayLines) {
        if (lineEnds) {
            // The space has to go first, because it can hide the "¶" behind it: "fa¶ " becomes
            // "fa".
            if (!line.empty() && line.back() == ' ') {
                line.pop_back();
            }
            if (!line.empty() && line.back() == cp1250::kPilcrow) {
                line.pop_back();
            }
            out += line;
            out += "\r\n";
        } else if (!line.empty() && line.back() == cp1250::kPilcrow) {
            line.pop_back();
            out += line;
            out += "\r\n";
        } else if (line.empty()) {
            out += "\r\n";
        } else {
            out += line;
        }
    }
    return out;
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/HeaderRule.h"

namespace kx {

namespace {

bool isBlank(std::string_view line)
{
    return line.empty() || line == " ";
}

} // namespace

int FindHeaderEnd(const LineTable &lines, int firstLine, int lastAllowed)
{
    for (int line = firstLine; line < lines.count(); ++line) {
        if (isBlank(lines.line(line)) && !lines.line(line + 1).empty()) {
            const int textStart = line + 1;
            return textStart > lastAllowed || textStart > lines.count() ? firstLine : textStart;
        }
    }
    return firstLine;
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The keystroke count of a text's body and of a selection. Standard C++ only; texts are code
// page 1250 bytes.
namespace kx {

struct BodyCount
{
    bool headerFound = false;
    int bodyStart = 0; // 0-based offset in the text where the body begins
    int bodyKeystrokes = 0;
};

// `displayLines` are the editor's lines after wrapping (without line breaks); `wrapped[i]`
// tells that display line i continues a paragraph; `text` is the whole text with CR LF.
BodyCount countBodyKeystrokes(const std::vector<std::string> &displayLines,
                              const std::vector<bool> &wrapped,
                              std::string_view text);

// Keystrokes of a piece of text: control characters and the currency sign count nothing.
int countTextKeystrokes(std::string_view text);

} // namespace kx

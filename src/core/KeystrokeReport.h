// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The keystroke count a user asks for: the text without its header, and the selection.
namespace kx {

// One display line of a text, as a view into it.
struct LineView
{
    std::string_view text;
    // The line is a wrapped part of a paragraph that goes on in the next display line.
    bool wrapped = false;
};

struct KeystrokeReport
{
    bool hasHeader = false;
    std::size_t bodyStart = 0; // offset in the text; the header is everything before it
    int bodyCount = 0;
    int selectionCount = 0; // never more than bodyCount
};

// Keystrokes of `text` as the on-demand count takes them: characters below 32 and "¤"
// count nothing.
int onDemandKeystrokes(std::string_view text);

// Finds the header among the first 11 display lines of the editor and counts the body of
// `text` (the editor's text, paragraphs separated by CR LF, LF or CR) and `selection`.
KeystrokeReport countKeystrokesOnDemand(const std::vector<LineView> &lines,
                                        std::string_view text,
                                        std::string_view selection);

// The status bar text ("Leütészám: %3d   Kijelölve: %3d") and the message, code page 1250.
std::string keystrokeStatusText(const KeystrokeReport &report);
std::string keystrokeMessageText(const KeystrokeReport &report);

} // namespace kx

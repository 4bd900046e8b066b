// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Keystroke counting by the Hungarian keyboard's Shift and AltGr rules.
namespace kx {

bool inShiftSet(char c);
bool inAltGrSet(char c);

// 0 for bytes below 32; otherwise 1, one more in the Shift or AltGr set, two more for "…".
int keystrokeValue(char c);

// Sum of the keystroke values of the characters.
int keystrokeCount(std::string_view text);

// The keystrokes of a typed text, counted for each way of typing (an Enter at every line end,
// or free-flowing).
struct TypedKeystrokes
{
    int lineMode = 0;
    int freeFlow = 0;

    int in(bool lineModeCopy) const { return lineModeCopy ? lineMode : freeFlow; }
};

} // namespace kx

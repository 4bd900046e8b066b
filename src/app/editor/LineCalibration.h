// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/common/ProgramState.h"

namespace kx {

class RichEditor;

struct LineCalibration
{
    int copyingIndent = 0; // a copying line holds at most 64 characters of "1 1 1 …"
    int pageIndent = 0; // a line holds as many characters as a printed line
    int centimetreStep = 0; // four characters of the editor font
};

// Characters of 12-point Courier New (ten to the inch) on a line of an A4 page with these
// left and right margins.
int printedLineCharacters(const PageMargins &margins);

// Measures on `editor` itself, which is left empty and not modified.
LineCalibration
calibrateLineWidth(RichEditor &editor, int editorFontHeight, const PageMargins &margins);

} // namespace kx

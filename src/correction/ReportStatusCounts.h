// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "correction/CorrectionTables.h"

// What the status bar shows for the caret in a correction report. Standard C++ only.
namespace kx {

// What a correction run leaves for the status bar.
struct ReportRunResults
{
    const CorrectionTables *tables =
        nullptr; // row kinds, row errors, repeat flags, keystrokes, etalon
    int workBodyStart = 1; // s: first body row of the work
    int etalonBodyStart = 1; // t: first body line of the etalon
    int rowsBeforeMinutes = 0; // R: report rows before the minute rows
    int totalRows = 0; // report rows, minute rows included
    int etalonLineCount = 0;
};

struct ReportCaret
{
    int displayLine = 1; // L, from 1
    int column = 0; // the caret's column, from 0
    // The first character of each display line 1 … L (a space or a digit starts a report
    // row; anything else continues a wrapped one). '\0' for an empty line.
    std::vector<char> lineStarts;
};

enum class PanelAction {
    Clear, // empty panel 4 (unless it is showing an upload's progress)
    EtalonPiece, // show `text`, the etalon around the caret
    Counts, // show `text`, the counts up to the caret; clear panel 2
    Keep // leave panel 4 as it is
};

struct ReportStatus
{
    PanelAction action = PanelAction::Clear;
    std::string text;
    int textWindowLine = 0; // q: the line the text window marks
};

ReportStatus reportStatusAt(const ReportRunResults &run, const ReportCaret &caret);

} // namespace kx

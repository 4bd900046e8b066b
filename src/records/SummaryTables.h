// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

#include "records/ClassOverview.h"
#include "records/DaySummary.h"
#include "records/SpreadsheetTable.h"

// The summaries as tables for a spreadsheet or a printed page: a header row and texts in
// UTF-8, keystrokes, errors and speeds as numbers.
namespace kx {

// "Osztály napi munkája": one row per student; a student without work that day has "-" in
// the task column and nothing else but the files left out.
SpreadsheetTable classOverviewTable(const std::vector<ClassOverviewRow> &rows,
                                    std::string_view sheetName);

// "Mai munka": the task totals without and with correction keys, every series attempt the
// summary lists (today's marked), and the evaluation of the day's series.
SpreadsheetTable daySummaryTable(const DaySummary &summary, std::string_view sheetName);

// "Feladatsorok..": the attempts that count, one row each, and the series' evaluation.
SpreadsheetTable seriesSummaryTable(const SeriesSummary &summary, std::string_view sheetName);

// A grade line without its leading spaces and label: "    Osztályzat: Jeles [5] (JSZ)" gives
// "Jeles [5] (JSZ)" (code page 1250 in, UTF-8 out).
std::string gradeCellText(std::string_view gradeLine);

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/TextStatistics.h"
#include "core/TextSupplements.h"
#include "platform/rtf/RtfDocument.h"

// The text tools over a loaded text, the same for the window and the kopirex-text command.
namespace kx {

// What the statistics read of a loaded text: its whole text (paragraph ends marked with
// "¶" before the CR LF, as a loaded work shows them), its display lines and the lines of
// the work line table the words come from.
struct StatisticsInput
{
    std::string text;
    std::vector<std::string> displayLines;
    std::vector<std::string> tableLines;
};

// A plain text (CR LF, LF or CR line ends) laid out at `wrapColumns` (0: one line per
// paragraph) and marked as the work loader marks it. Needs a QGuiApplication for wrapping.
StatisticsInput statisticsInputForText(std::string_view text, int wrapColumns);

// The distinct-word entries sorted alphabetically by Hungarian collation, letter case
// ignored (cs after c, ő after ö, …); entries that compare equal keep their order.
std::vector<std::string> sortedWordEntries(const TextStatistics &statistics);

// The report block that "Statisztika" appends to the text.
std::string statisticsReportFor(const TextStatistics &statistics, std::string_view fileName);

// A supplement document as RTF: Courier New at its size on A4, its side margins and the
// given top and bottom margins.
rtf::Document
supplementRtf(const SupplementDocument &document, double topMarginCm, double bottomMarginCm);

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "records/ProgressRecord.h"

// The progress record of one correction, made from what the comparison left in the
// correction tables and from the outcome of the correction.
namespace kx {

struct CorrectionTables;
struct CorrectionOutcome;

struct RecordContext
{
    std::string dateTime; // "2026-12-18 10:27:46"
    std::string etalonPath; // any path; the record keeps the file name
    RecordSource source = RecordSource::Copy;
    double typingSeconds = 0.0; // 0 for a stored work
    std::string work; // a stored work: CorrectionRecord::work
};

// The record of the correction whose tables and outcome are given: the scores come from the
// outcome; the per-character figures from the rows the comparison paired. Within a compared
// row the work line is aligned with its etalon line character by character (fewest edits), so
// every etalon character is either typed right, typed as another character, or left out; an
// etalon line the student left out counts all its characters as left out; a line typed in
// addition has no etalon characters. A word of the etalon with any character not typed right
// is a mistyped word. A stopped or "not a copy" outcome gives a record without characters.
CorrectionRecord buildCorrectionRecord(const CorrectionTables &tables,
                                       const CorrectionOutcome &outcome,
                                       const RecordContext &context);

// The file name of an etalon path (after the last "/" or "\").
std::string etalonFileName(std::string_view path);

} // namespace kx

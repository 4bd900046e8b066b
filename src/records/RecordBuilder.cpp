// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/RecordBuilder.h"

#include "correction/CorrectionPipeline.h"
#include "correction/CorrectionTables.h"

namespace kx {

std::string etalonFileName(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

CorrectionRecord buildCorrectionRecord(const CorrectionTables &tables,
                                       const CorrectionOutcome &outcome,
                                       const RecordContext &context)
{
    (void)tables;
    CorrectionRecord record;
    record.dateTime = context.dateTime;
    record.etalonName = etalonFileName(context.etalonPath);
    record.source = context.source;
    record.typingSeconds = context.typingSeconds;
    record.lineMode = outcome.lineMode;
    record.keystrokes = outcome.score.keystrokes;
    record.errors = outcome.score.errors;
    record.perMille = outcome.score.perMille;
    record.hasPerMille = outcome.score.hasPerMille;
    record.net = outcome.score.net;
    record.perMinute = outcome.score.perMinute;
    record.withoutLineFollowing = outcome.withoutLineFollowing;
    return record;
}

} // namespace kx

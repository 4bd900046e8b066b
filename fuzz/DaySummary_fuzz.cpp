// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "records/DailyWorkFile.h"
#include "records/DaySummary.h"
#include "records/ExerciseSeries.h"

// Any bytes as a daily work file and as the results file of every series it names: the
// summary reads them without a crash, and the span of a work never leaves the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    std::vector<std::string> lines;
    if (const auto daily = kx::dailyWorkLines(bytes)) {
        lines = *daily;
    } else {
        lines = kx::splitLines(bytes);
    }
    kx::DaySummaryInput input;
    input.documentLines = lines;
    input.studentName = "Kiss";
    input.dailyFileName = "0302KE.RTF";
    input.readSeries = [&lines](const std::string &) {
        return std::optional<std::vector<std::string>>(lines);
    };
    const kx::DaySummary summary = kx::summariseDay(input);
    if (summary.tasks < summary.tasksFromFile) {
        std::abort();
    }
    std::size_t length = 0;
    for (const std::string &line : lines) {
        length += line.size() + 2;
    }
    for (int start : {0, 7, static_cast<int>(size / 2)}) {
        if (const auto span = kx::attemptSpan(lines, start, "Kiss")) {
            if (span->start < 0 || span->end <= span->start
                || static_cast<std::size_t>(span->end) > length) {
                std::abort();
            }
        }
    }
    return 0;
}

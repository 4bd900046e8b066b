// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/LineScrambler.h"
#include "records/DailyWorkFile.h"
#include "records/DaySummary.h"
#include "records/ExerciseSeries.h"

// Any bytes of a series results file: every line parses into a record (a damaged one into a
// row of zeros), and the chooser, the series number and the series summary take them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::vector<std::string> lines = kx::splitLines(bytes);
    std::vector<std::string> plain;
    for (const std::string &line : lines) {
        const kx::ExerciseResult r = kx::ParseExerciseResult(line, "sor1");
        if (r.label.size() > 5 || r.dailyFileName.size() > 15 || r.date.size() > 6) {
            std::abort();
        }
        kx::FormatSeriesRow(r);
        plain.push_back(kx::scrambler::unscramble(line));
    }
    const std::vector<kx::ExerciseStatus> statuses =
        kx::exerciseStatuses({"1.1", "1.2", "12.34"}, plain);
    for (const kx::ExerciseStatus &s : statuses) {
        if (s.resultText.size() > 40) {
            std::abort();
        }
    }
    kx::FSR_No(lines);
    kx::seriesFileLines(bytes);
    kx::summariseSeries("sor1.FSR", lines);
    return 0;
}

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/Cp1250.h"
#include "correction/Adjustment.h"
#include "correction/CorrectionTables.h"
#include "correction/Report.h"
#include "correction/Scoring.h"

namespace {

// Times what follows a comparison: scoring a work and building its report text, and then changing
// the error figures of a finished report by hand. fullTables fills the work and report tables up
// to kMaxLines with one accented line, and each thirtieth report row starts with "1>" instead of
// two spaces. Both benchmarks fill their tables once, before the timed loop, and reuse them in
// every pass.
std::unique_ptr<kx::CorrectionTables> fullTables()
{
    auto tables = std::make_unique<kx::CorrectionTables>();
    const std::string line = kx::cp1250::fromUtf8(
        "Árvíztűrő tükörfúrógép, Kiss Anna és a „Kopirex” program… 1234 leütés? Igen!");
    for (int i = 1; i <= kx::kMaxLines; ++i) {
        tables->work.append(line);
        tables->report.append((i % 30 == 0 ? "1>" : "  ") + line + "  1234");
    }
    return tables;
}

// Scoring and the whole report text of a 540-line work.
void BM_ScoreAndReport(benchmark::State &state)
{
    auto tables = fullTables();
    kx::ReportInput input;
    input.evaluation.workName = "KE_1.rtf";
    input.evaluation.etalonPath = "/home/tanar/Kopirex/ETALON/hosszu_etalon_neve_2026.rtf";
    input.evaluation.timedCopy = true;
    input.evaluation.stopwatchMinutes = 10;
    // The first number runs on from minute to minute: {400, 1}, {800, 2} and so on to {4000, 10}.
    for (int m = 1; m <= 10; ++m) {
        input.minutes.push_back({m * 400, m});
    }
    input.computerName = "GEP12";
    input.userName = "kiss.anna";
    for (auto _ : state) {
        // Scored inside the loop because buildReport takes the score as part of its input.
        input.evaluation.score =
            kx::score(*tables, kx::ScoreInput {1, kx::kMaxLines, true, 18, 600.0, true, true, 4});
        kx::ReportLines lines = kx::buildReport(tables->report, kx::kMaxLines, input);
        benchmark::DoNotOptimize(lines);
    }
}

BENCHMARK(BM_ScoreAndReport);

// One manual adjustment on a 540-row report that already has a corrected evaluation.
void BM_Adjustment(benchmark::State &state)
{
    auto tables = fullTables();
    kx::ReportInput input;
    input.evaluation.score = kx::evaluate(40000, 18);
    input.teacherMode = true;
    // The first adjustment is made here, untimed, so that the timed one meets a report that was
    // adjusted before.
    const std::vector<std::string> report =
        kx::adjustErrors(kx::buildReport(tables->report, kx::kMaxLines, input).lines,
                         {30, 0, 40000, true})
            ->lines;
    for (auto _ : state) {
        // The result goes to a new variable and `report` stays as it was, so each pass adjusts the
        // same text.
        auto result = kx::adjustErrors(report, {60, 2, 40000, true});
        benchmark::DoNotOptimize(result);
    }
}

BENCHMARK(BM_Adjustment);

} // namespace

BENCHMARK_MAIN();

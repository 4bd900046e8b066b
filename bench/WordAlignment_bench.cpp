// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "../tests/correction/SimulatedTypist.h"
#include "core/ContinuousEtalon.h"
#include "correction/AlignedCutting.h"

namespace {

// An etalon of about 540 lines (as much as the continuous etalon holds) and a work of as many
// display lines copied from it, or from another text of the same size.
struct Pair
{
    std::string continuous;
    std::vector<std::string> lines;
};

// Makes a text that is too long and drops whole paragraphs from its end until at most 31000
// characters are left. The generator is the caller's, so a second call gives a different text.
kx::typist::Etalon bigEtalon(kx::typist::Random &random)
{
    kx::typist::Etalon etalon = kx::typist::makeEtalon(random, 110, true);
    while (etalon.text.size() > 31000) {
        // The paragraph list and the text describe the same etalon, so both lose their last
        // paragraph together. The cut relies on an empty line standing before each paragraph that
        // is dropped.
        etalon.paragraphs.pop_back();
        etalon.text = etalon.text.substr(0, etalon.text.rfind("\r\n\r\n"));
    }
    return etalon;
}

Pair makePair(bool anotherText)
{
    kx::typist::Random random(540);
    const kx::typist::Etalon etalon = bigEtalon(random);
    // A second draw from the same generator gives the other text; otherwise the work is typed from
    // the etalon itself.
    const kx::typist::Etalon typed = anotherText ? bigEtalon(random) : etalon;
    kx::typist::Faults faults;
    faults.wordPercent = 10.0;
    // Skipped and repeated lines are set only for a real copy; wrong words occur in both cases.
    faults.skipLinePercent = anotherText ? 0.0 : 1.0;
    faults.repeatLinePercent = anotherText ? 0.0 : 1.0;
    const kx::typist::TypedWork work = kx::typist::typeEtalon(random, typed, faults, 56);
    Pair pair;
    pair.continuous = kx::buildContinuousEtalon(kx::textAfterFirstStar(etalon.text));
    for (const kx::DisplayLine &line : work.lines) {
        pair.lines.push_back(line.text);
    }
    // Taking the smaller size means that the list is only ever shortened: 552 lines become 540,
    // while 500 stay 500 and get no empty lines added.
    pair.lines.resize(std::min<std::size_t>(pair.lines.size(), 540));
    return pair;
}

void alignedCutting(benchmark::State &state, bool anotherText)
{
    const Pair pair = makePair(anotherText);
    auto tables = std::make_unique<kx::CorrectionTables>();
    kx::CuttingInput input;
    input.continuousEtalon = pair.continuous;
    input.reportWidth = 73;
    input.markedLines = pair.lines;
    // Declared outside the loop so that the counters below can read the last pass.
    kx::AlignedCuttingResult result;
    for (auto _ : state) {
        tables->work.clear();
        for (const std::string &line : pair.lines) {
            tables->work.append(line);
        }
        result = kx::cutEtalonAligned(*tables, input);
        benchmark::DoNotOptimize(result);
    }
    state.counters["work_lines"] = static_cast<double>(pair.lines.size());
    state.counters["etalon_chars"] = static_cast<double>(pair.continuous.size());
    // 100.0 comes first to make the division a floating one: 450 paired of 600 words give 75. A
    // work without words gives 0 instead of a division by zero.
    state.counters["paired_percent"] =
        result.workWords > 0 ? 100.0 * result.pairedWords / result.workWords : 0.0;
}

void BM_AlignTypistsWork(benchmark::State &state)
{
    alignedCutting(state, false);
}

void BM_AlignWorkOfAnotherText(benchmark::State &state)
{
    alignedCutting(state, true);
}

BENCHMARK(BM_AlignTypistsWork)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlignWorkOfAnotherText)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

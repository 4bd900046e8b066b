// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/ContinuousEtalon.h"
#include "core/Cp1250.h"
#include "correction/Cutting.h"

namespace {

// Times the building of a continuous etalon and the cutting of such an etalon to the lines of a
// typed work. makeWork draws words from this list into paragraphs and writes each paragraph twice:
// clean into the etalon text, and line by line with typos into the work and its marked copy. The
// cutting benchmark prepares the etalon before its timed loop but refills the work table within
// it. The two benchmarks share no state; they get equal texts because makeWork seeds its generator
// with a constant.
const char *const kWords[] = {"a",
                              "gépírás",
                              "tanulása",
                              "kitartást",
                              "kíván,",
                              "de",
                              "napi",
                              "gyakorlás",
                              "meghozza",
                              "eredményt.",
                              "helyes",
                              "testtartás",
                              "fontos:",
                              "csukló",
                              "laza,"};

// About 530 lines of 64 characters in paragraphs of ten lines, with about 3% of the
// characters typed wrong.
struct FreeFlowWork
{
    std::string etalonText;
    std::vector<std::string> lines;
    std::vector<std::string> marked;
};

FreeFlowWork makeWork()
{
    std::mt19937 rng(42);
    FreeFlowWork work;
    // A typed work starts with its title line.
    work.lines = {"Kopirex                               2026.12.15. 12:00:00", ""};
    work.marked = {work.lines[0] + "\xB6", "\xB6"};
    // The 2 title lines and 11 lines for each paragraph, ten typed and one empty, come to exactly
    // 530 after 48 paragraphs.
    while (work.lines.size() < 530) {
        std::vector<std::string> paragraph(1);
        // The loop ends as soon as the tenth line is begun, so that line holds a single word.
        while (paragraph.size() < 10) {
            const std::string word = kx::cp1250::fromUtf8(kWords[rng() % std::size(kWords)]);
            // The space added after the word is not counted, so a line can reach 65 characters: 64
            // and its space.
            if (paragraph.back().size() + word.size() > 64) {
                paragraph.emplace_back();
            }
            paragraph.back() += word + " ";
        }
        paragraph.back().pop_back();
        for (const std::string &line : paragraph) {
            // Joined without a break: each line but the last still ends in its space, which keeps
            // the words apart.
            work.etalonText += line;
        }
        work.etalonText += "\r\n\r\n";
        for (std::size_t l = 0; l < paragraph.size(); ++l) {
            std::string typed = paragraph[l];
            for (char &c : typed) {
                // Spaces can be hit as well, which joins two words.
                if (rng() % 100 < 3) {
                    c = static_cast<char>('a' + rng() % 26);
                }
            }
            work.lines.push_back(typed);
            // Only a paragraph's last line carries the mark; `lines` and `marked` must stay equal
            // in length and order.
            work.marked.push_back(typed + (l + 1 == paragraph.size() ? "\xB6" : ""));
        }
        work.lines.emplace_back();
        work.marked.emplace_back("\xB6");
    }
    return work;
}

void BM_CutFreeFlowWork(benchmark::State &state)
{
    const FreeFlowWork work = makeWork();
    const std::string continuous = kx::buildContinuousEtalon(work.etalonText);
    auto tables = std::make_unique<kx::CorrectionTables>();
    kx::CuttingInput input;
    input.continuousEtalon = continuous;
    input.reportWidth = 73;
    input.markedLines = work.marked;
    input.askWhenLost = [](std::string_view) {
        return kx::CuttingAnswer::LineByLine;
    };
    for (auto _ : state) {
        // append adds to what is there, so without clearing the work would grow with each pass.
        tables->work.clear();
        for (const std::string &line : work.lines) {
            tables->work.append(line);
        }
        benchmark::DoNotOptimize(kx::cutEtalon(*tables, input));
    }
}

BENCHMARK(BM_CutFreeFlowWork)->Unit(benchmark::kMicrosecond);

void BM_BuildContinuousEtalon(benchmark::State &state)
{
    const FreeFlowWork work = makeWork();
    for (auto _ : state) {
        benchmark::DoNotOptimize(kx::buildContinuousEtalon(work.etalonText));
    }
}

BENCHMARK(BM_BuildContinuousEtalon)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

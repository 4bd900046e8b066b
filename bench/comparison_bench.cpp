// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/Cp1250.h"
#include "correction/Comparison.h"

namespace {

// Times the comparison of a 540-line etalon with a mistyped copy of it, once with few errors and
// once with half of the characters hit. makeTexts draws both texts from these words with a fixed
// seed, runComparison keeps them for the whole run, and fillTables copies them into the tables
// before each comparison. The copying lies inside the timed loop and is part of the measured time.
const char *const kWords[] = {"alma",     "körte",  "szilva",    "barack", "a",     "az",     "és",
                              "hogy",     "nem",    "iskola",    "tanuló", "gépel", "szöveg", "sor",
                              "Budapest", "Magyar", "billentyű", "leütés", "hiba",  "javítás"};

// An etalon of `lines` lines of about 64 characters, and a copy of it with about `errorRate`
// of its characters mistyped (changed, left out or doubled).
void makeTexts(int lines,
               double errorRate,
               std::vector<std::string> &etalon,
               std::vector<std::string> &work)
{
    std::mt19937 random(540);
    // Both bounds of this distribution can be drawn, hence the minus one: 20 words give 0 to 19.
    std::uniform_int_distribution<std::size_t> word(0, std::size(kWords) - 1);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::uniform_int_distribution<int> kind(0, 2);
    for (int i = 0; i < lines; ++i) {
        std::string line;
        // The last word may run past 60: a line of 59 characters still takes a space and up to 9
        // letters, so 69 is the most.
        while (line.size() < 60) {
            if (!line.empty()) {
                line += ' ';
            }
            line += kx::cp1250::fromUtf8(kWords[word(random)]);
        }
        etalon.push_back(line);
        std::string typed;
        for (const char c : line) {
            // The three kinds of error are equally likely. None of the words contains an x, so the
            // first kind always changes the character; the second shortens the line by one and the
            // third lengthens it by one.
            if (chance(random) < errorRate) {
                switch (kind(random)) {
                case 0:
                    typed += 'x';
                    break;
                case 1:
                    break;
                default:
                    typed += c;
                    typed += c;
                    break;
                }
            } else {
                typed += c;
            }
        }
        // One typed line for each etalon line, so equal indexes in the two lists belong together.
        work.push_back(typed);
    }
}

void fillTables(kx::CorrectionTables &tables,
                const std::vector<std::string> &etalon,
                const std::vector<std::string> &work)
{
    tables.etalon.clear();
    tables.work.clear();
    for (const std::string &line : etalon) {
        tables.etalon.append(line);
    }
    for (const std::string &line : work) {
        tables.work.append(line);
    }
}

void runComparison(benchmark::State &state, double errorRate)
{
    std::vector<std::string> etalon;
    std::vector<std::string> work;
    makeTexts(540, errorRate, etalon, work);
    auto tables = std::make_unique<kx::CorrectionTables>();
    kx::ComparisonSettings settings;
    settings.reportWidth = 115;
    // Kept outside the loop for the counter, which shows the last pass.
    int errors = 0;
    for (auto _ : state) {
        fillTables(*tables, etalon, work);
        const kx::ComparisonResult result = kx::compare(*tables, settings);
        errors = result.totalErrors;
        benchmark::DoNotOptimize(errors);
    }
    state.counters["errors"] = errors;
}

void BM_Compare540LinesLineMode(benchmark::State &state)
{
    runComparison(state, 0.03);
}

void BM_Compare540LinesGarbled(benchmark::State &state)
{
    // Of 60 characters about 30 are hit: some ten become x, ten vanish and ten are doubled.
    runComparison(state, 0.5);
}

} // namespace

BENCHMARK(BM_Compare540LinesLineMode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Compare540LinesGarbled)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

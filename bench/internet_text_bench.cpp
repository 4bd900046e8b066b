// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Unpacking a downloaded copying text: inflating, unscrambling every line and the check, for
// a text of 32,000 characters (the longest the continuous etalon holds), and building its
// word table.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "assignments/PackedText.h"
#include "core/Cp1250.h"
#include "core/InternetText.h"

namespace {

std::vector<std::string> textOf(std::size_t characters)
{
    const std::string sentence = kx::cp1250::fromUtf8(
        "A Duna Európa második leghosszabb folyója, és tíz országon át jut el a tengerig. ");
    std::vector<std::string> lines = {"Gyakorlo szoveg", "", ""};
    std::size_t total = 0;
    std::string line = "*";
    while (total < characters) {
        for (const char c : sentence) {
            line.push_back(c);
            if (line.size() >= 70 && c == ' ') {
                total += line.size();
                lines.push_back(line);
                line.clear();
            }
        }
    }
    return lines;
}

void UnpackAndCheck32000(benchmark::State &state)
{
    const std::string packed = kx::internet::packText(textOf(32000));
    for (auto _ : state) {
        auto lines = kx::internet::unpackText(packed);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 32000);
}

BENCHMARK(UnpackAndCheck32000)->Unit(benchmark::kMicrosecond);

void WordTableOf32000(benchmark::State &state)
{
    const std::vector<std::string> lines = textOf(32000);
    for (auto _ : state) {
        auto table = kx::internet::WordTable::fromLines(lines);
        benchmark::DoNotOptimize(table);
    }
}

BENCHMARK(WordTableOf32000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

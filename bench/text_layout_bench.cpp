// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Soft wrap of one paragraph: a long unbroken run, as a pupil can type or paste it, and
// ordinary prose of the same length.
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextLayout>

#include "OffscreenMain.h"
#include "platform/TextLayout.h"

namespace {

// Words of 2 to 10 letters with single spaces between them, `length` characters in all.
std::string prose(std::size_t length)
{
    std::mt19937 random(1250);
    std::string text;
    while (text.size() < length) {
        const std::size_t word = 2 + random() % 9;
        for (std::size_t i = 0; i < word; ++i) {
            text.push_back(static_cast<char>('a' + random() % 26));
        }
        text.push_back(' ');
    }
    text.resize(length);
    return text;
}

// Arguments: characters, columns.
void BM_UnbrokenRun(benchmark::State &state)
{
    const std::string run(static_cast<std::size_t>(state.range(0)), 'x');
    const int columns = static_cast<int>(state.range(1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(kx::layoutParagraphCp1250(run, columns));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_UnbrokenRun)
    ->Args({4096, 1})
    ->Args({16384, 1})
    ->Args({65536, 1})
    ->Args({65536, 105})
    ->Args({262144, 105})
    ->Unit(benchmark::kMillisecond);

// Qt's layout of the whole paragraph at once, as the lines were found before: for comparison.
void BM_UnbrokenRunQtAlone(benchmark::State &state)
{
    const QString run(static_cast<qsizetype>(state.range(0)), QLatin1Char('x'));
    const int columns = static_cast<int>(state.range(1));
    const QFont font = kx::editorFont();
    for (auto _ : state) {
        QTextLayout layout(run, font);
        layout.setTextOption(kx::editorTextOption());
        layout.setCacheEnabled(false);
        layout.beginLayout();
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(kx::layoutWidthFor(columns, font));
            ++lines;
        }
        layout.endLayout();
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_UnbrokenRunQtAlone)
    ->Args({4096, 1})
    ->Args({16384, 1})
    ->Args({65536, 1})
    ->Args({262144, 105})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_Prose(benchmark::State &state)
{
    const std::string text = prose(static_cast<std::size_t>(state.range(0)));
    const int columns = static_cast<int>(state.range(1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(kx::layoutParagraphCp1250(text, columns));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Prose)->Args({4096, 65})->Args({262144, 105})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return kx::bench::runOffscreen<QGuiApplication>(argc, argv);
}

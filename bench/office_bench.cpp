// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Converting a 3-page .docx through LibreOffice: the first conversion of a run (LibreOffice
// starts with a profile of its own) and a later one (LibreOffice already running), each as an
// etalon (RTF and plain text) and as a work in another font than the typewriter face (RTF
// and the lines of its layout).

#include <memory>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "assignments/LibreOfficeConverter.h"
#include "assignments/WorkFileNames.h"
#include "platform/OfficeSession.h"

namespace {

const QString kDocument = QStringLiteral(KOPIREX_SOURCE_DIR "/tests/data/office/three-pages.docx");

bool officeReady(benchmark::State &state)
{
    qputenv("KOPIREX_MODULE_DIR", KOPIREX_BINARY_DIR);
    if (!kx::OfficeSession::available()) {
        state.SkipWithError("LibreOffice or python3-uno is not installed");
        return false;
    }
    return true;
}

void convert(benchmark::State &state, kx::LibreOfficeConverter &converter, const QString &folder)
{
    const auto purpose =
        state.range(0) == 0 ? kx::ConversionPurpose::Etalon : kx::ConversionPurpose::Work;
    if (!converter.convertFor(kDocument, kx::convertedRtfPath(folder), purpose)) {
        state.SkipWithError("the conversion failed");
    }
}

// A fresh converter every time: LibreOffice starts, converts and ends.
void BM_FirstConversion(benchmark::State &state)
{
    if (!officeReady(state)) {
        return;
    }
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    for (auto _ : state) {
        state.PauseTiming();
        auto converter = std::make_unique<kx::LibreOfficeConverter>(folder);
        state.ResumeTiming();
        convert(state, *converter, folder);
        state.PauseTiming();
        converter.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_FirstConversion)
    ->ArgName("work")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

void BM_WarmConversion(benchmark::State &state)
{
    if (!officeReady(state)) {
        return;
    }
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    kx::LibreOfficeConverter converter(folder);
    convert(state, converter, folder);
    for (auto _ : state) {
        convert(state, converter, folder);
    }
}

BENCHMARK(BM_WarmConversion)
    ->ArgName("work")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

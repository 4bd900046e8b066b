// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#ifdef KOPIREX_HAS_GUI
#  include <QApplication>
#  include <QTextDocument>

#  include "platform/RichTextIo.h"
#endif

namespace {

// Times the RTF reader and writer on a sample of about 2 MB and, when the GUI is built in, the
// loading and saving of a Qt text document as well. The benchmarks take their input from sample(),
// which builds the text on its first call and returns the same string afterwards. They call it
// before their timed loops, so reading the file and assembling the text stay out of the results.
// main either writes the sample to a file and ends, or prepares Qt where needed and runs the
// benchmarks.
constexpr std::size_t kSampleSize = 2 * 1024 * 1024;

// A 2 MB file as LibreOffice writes it: the body of a LibreOffice RTF of a Hungarian text
// with bold, italic, coloured and underlined runs, repeated after its header.
const std::string &sample()
{
    static const std::string rtf = [] {
        std::ifstream in(KOPIREX_SOURCE_DIR "/tests/data/rtf/lo_hungarian.rtf", std::ios::binary);
        const std::string source {std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
        // The body starts at the first \pard after the footnote separator group. Without that
        // group the inner find gives npos, the outer search from there gives npos too, and the
        // check below returns an empty sample; a file that cannot be opened ends the same way.
        const std::size_t bodyStart = source.find("\\pard", source.find("{\\*\\ftnsep"));
        // The last brace closes the whole document, so it stays out of the repeated body and is
        // added back once at the end.
        const std::size_t bodyEnd = source.rfind('}');
        if (bodyStart == std::string::npos || bodyEnd == std::string::npos) {
            return std::string();
        }
        const std::string body = source.substr(bodyStart, bodyEnd - bodyStart);
        std::string out = source.substr(0, bodyStart);
        while (out.size() < kSampleSize) {
            out += body;
        }
        return out + "}\n";
    }();
    return rtf;
}

void readIntoModel(benchmark::State &state)
{
    const std::string &rtf = sample();
    for (auto _ : state) {
        benchmark::DoNotOptimize(kx::rtf::readRtf(rtf));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(rtf.size()));
}

BENCHMARK(readIntoModel)->Unit(benchmark::kMillisecond);

void writeFromModel(benchmark::State &state)
{
    const kx::rtf::Document document = kx::rtf::readRtf(sample()).document;
    std::size_t written = 0;
    for (auto _ : state) {
        const std::string rtf = kx::rtf::writeRtf(document);
        written = rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    // The rate counts the bytes written, taken from the last pass, not the size of the sample that
    // was parsed.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(written));
    state.counters["rtf_bytes"] = static_cast<double>(written);
}

BENCHMARK(writeFromModel)->Unit(benchmark::kMillisecond);

#ifdef KOPIREX_HAS_GUI
void loadIntoTextDocument(benchmark::State &state)
{
    const QByteArray rtf = QByteArray::fromStdString(sample());
    for (auto _ : state) {
        // A new document for each pass keeps the loads independent; creating and destroying it is
        // part of the measured time.
        QTextDocument document;
        kx::readRtfInto(rtf, document);
        benchmark::DoNotOptimize(document.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(rtf.size()));
}

BENCHMARK(loadIntoTextDocument)->Unit(benchmark::kMillisecond);

void saveFromTextDocument(benchmark::State &state)
{
    QTextDocument document;
    kx::readRtfInto(QByteArray::fromStdString(sample()), document);
    for (auto _ : state) {
        benchmark::DoNotOptimize(kx::writeRtfFrom(document));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(sample().size()));
}

BENCHMARK(saveFromTextDocument)->Unit(benchmark::kMillisecond);
#endif

} // namespace

// "--write-sample=PATH" writes the 2 MB sample for comparisons with other readers.
int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        static constexpr const char *kOption = "--write-sample=";
        if (std::strncmp(argv[i], kOption, std::strlen(kOption)) == 0) {
            std::ofstream out(argv[i] + std::strlen(kOption), std::ios::binary);
            out << sample();
            return out ? 0 : 1;
        }
    }
#ifdef KOPIREX_HAS_GUI
    // Qt reads this variable while the application object is constructed, so it has to be set
    // before that; a platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

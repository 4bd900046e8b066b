// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Statistics and syllable re-wrapping of a 32,000-character Hungarian text.
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "core/Cp1250.h"
#include "core/EditorText.h"
#include "core/Syllables.h"
#include "core/TextStatistics.h"
#include "core/TextSupplements.h"
#include "tools/TextTools.h"

namespace {

// Lines of about 65 characters drawn from a Hungarian vocabulary, 32,000 characters in all.
std::string hungarianText()
{
    // Accented letters, digits, brackets, quotes and sentence ends are mixed in, so the tools meet
    // more than plain words.
    static const char *const words[] = {
        "alma",      "körte",      "szilva",       "gépírás",      "billentyűzet",
        "tanuló",    "iskola",     "osztály",      "gyakorlat",    "és",
        "s",         "a",          "az",           "hogy",         "nem",
        "csak",      "egy",        "nagyon",       "szép",         "öröm",
        "üveg",      "őszi",       "fűzfa",        "Budapest",     "Debrecen",
        "tízujjas",  "másolás",    "szótag",       "leütés",       "hibátlan",
        "gyorsan",   "lassan",     "pontosan",     "Magyarország", "különböző",
        "könyvtár",  "délután",    "reggel",       "levél",        "újság",
        "hosszú",    "rövid",      "asztal",       "ablak",        "ajtó",
        "zsebkendő", "csillag",    "nyúl",         "tyúk",         "lyuk",
        "dzsungel",  "Árvíztűrő",  "tükörfúrógép", "2024.",        "12",
        "(első)",    "\"idézet\"", "kérdés?",      "vége!"};
    // The fixed seed makes a build produce the same text in each run. The word choice and the
    // comma test share this generator, so one draw more or less changes all the text after it.
    std::mt19937 random(1250);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(words) - 1);
    std::string text;
    std::string line;
    while (text.size() < 32000) {
        // After the conversion one byte is one character, so the sizes below count characters:
        // "körte" takes 6 bytes in UTF-8 but 5 here.
        std::string word = kx::cp1250::fromUtf8(words[pick(random)]);
        if (random() % 9 == 0) {
            word += ',';
        }
        // The 1 stands for the joining space. A line of 58 characters still takes a word of 6 (58
        // + 6 + 1 = 65), while a word of 7 starts a new line. The CR LF is not counted.
        if (line.size() + word.size() + 1 > 65) {
            text += line + "\r\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    // The text grows only when a line is flushed, so here `line` holds just the one word that did
    // not fit. The text is already at least 32000 long, so the resize cuts and never pads.
    text += line;
    text.resize(32000);
    return text;
}

void BM_Statistics(benchmark::State &state)
{
    const kx::StatisticsInput input = kx::statisticsInputForText(hungarianText(), 0);
    for (auto _ : state) {
        const kx::TextStatistics s =
            kx::computeTextStatistics(input.text, input.displayLines, input.tableLines);
        std::string report = kx::statisticsReportFor(s, "minta.txt");
        benchmark::DoNotOptimize(report);
    }
}

BENCHMARK(BM_Statistics)->Unit(benchmark::kMillisecond);

// Splitting into lines is done once, outside the timing; joining them again is measured in each
// pass together with the wrapping to 20 columns.
void BM_SyllableRewrap(benchmark::State &state)
{
    const std::vector<std::string> lines = kx::splitParagraphs(hungarianText());
    for (auto _ : state) {
        std::vector<std::string> wrapped = kx::wrapBySyllables(kx::joinForWrapping(lines), 20);
        benchmark::DoNotOptimize(wrapped);
    }
}

BENCHMARK(BM_SyllableRewrap)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt gets its own count of 1, so it sees only the program name and leaves the benchmark flags
    // to Initialize. It keeps a reference to this variable, which must therefore outlive `app`.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/CodeDecoding.h"
#include "core/EditorText.h"
#include "core/Syllables.h"
#include "core/TextFile.h"
#include "core/TextStatistics.h"
#include "core/TextSupplements.h"

// Any bytes of a text file given to the text tools: statistics, syllable re-wrapping, the
// supplements and the code decoding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text =
        kx::decodeTextFile(std::string_view(reinterpret_cast<const char *>(data), size)).text;
    const std::vector<std::string> lines = kx::splitParagraphs(text);
    const kx::TextStatistics statistics = kx::computeTextStatistics(text, lines, lines);
    std::string report = kx::statisticsReport(statistics, "f", kx::distinctWordEntries(statistics));
    if (report.empty()) {
        std::abort();
    }
    const int perLine = size > 0 ? 1 + data[0] % 30 : 20;
    const std::string joined = kx::joinForWrapping(lines);
    std::size_t wrappedChars = 0;
    for (const std::string &line : kx::wrapBySyllables(joined, perLine)) {
        wrappedChars += line.size();
    }
    // Every character of the text ends up in a line (hyphens come on top); only the last
    // line's trailing spaces are dropped.
    if (wrappedChars < joined.find_last_not_of(' ') + 1) {
        std::abort();
    }
    kx::SyllableSettings settings;
    settings.perLine = perLine;
    settings.cumulative = size % 2 == 0;
    (void)kx::syllableSupplement(lines, settings);
    const kx::KeystrokeSupplement keystrokes = kx::keystrokeSupplement(lines);
    for (std::size_t i = 1; i < keystrokes.totals.size(); ++i) {
        if (keystrokes.totals[i] <= keystrokes.totals[i - 1]) {
            std::abort();
        }
    }
    (void)kx::decodeIdentificationCode(text);
    return 0;
}

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Aligns any two texts word by word, and cuts any etalon along any work by the alignment:
// the alignment keeps the order of both texts, pairs only words that pair, and the cutting
// stays inside its tables.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "correction/AlignedCutting.h"
#include "correction/WordAlignment.h"

namespace {

// Splits the input into an etalon and a work, aligns their words and aborts when the alignment
// breaks a rule, then gives the same two texts to the cutting and checks the size of the etalon
// table it leaves. The words are views into the two strings, which must therefore outlive both
// word lists. One limits object serves the alignment and the cutting.
std::vector<std::string_view> wordsOf(std::string_view text)
{
    std::vector<std::string_view> words;
    for (const kx::WordSpan &w : kx::splitWords(text)) {
        words.push_back(text.substr(static_cast<std::size_t>(w.begin),
                                    static_cast<std::size_t>(w.end - w.begin)));
    }
    return words;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2 || size > 40000) {
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    // The first byte places the split in proportion: with 511 bytes and a first byte of 100, 100 *
    // 510 / 255 + 1 = 201, so the etalon is bytes 1 to 200 and the work the remaining 310.
    const std::size_t split = std::min<std::size_t>(data[0], size - 1) * (size - 1) / 255 + 1;
    const std::string etalon = bytes.substr(1, split - 1);
    const std::string work = bytes.substr(split);

    kx::AlignmentLimits limits;
    limits.maxSearchSteps = 1 + data[1] % 64;
    const std::vector<std::string_view> e = wordsOf(etalon);
    const std::vector<std::string_view> w = wordsOf(work);
    const kx::WordAlignment alignment = kx::alignWords(e, w, limits);
    if (alignment.workToEtalon.size() != w.size()) {
        std::abort();
    }
    int previous = -1;
    int paired = 0;
    for (std::size_t j = 0; j < w.size(); ++j) {
        const int k = alignment.workToEtalon[j];
        if (k < 0) {
            continue;
        }
        // Etalon indexes must rise strictly, so no etalon word is paired twice; the range is
        // tested before k indexes e.
        if (k <= previous || k >= static_cast<int>(e.size())
            || (e[static_cast<std::size_t>(k)] != w[j]
                && !kx::wordsPair(e[static_cast<std::size_t>(k)], w[j]))) {
            std::abort();
        }
        previous = k;
        ++paired;
    }
    if (paired != alignment.pairedWords) {
        std::abort();
    }

    static const auto tables = std::make_unique<kx::CorrectionTables>();
    // The tables live on between inputs, so the work lines of the last one are dropped first.
    tables->work.clear();
    std::vector<std::string> lines;
    std::size_t start = 0;
    // With <= a work that is empty or ends in a line break still yields a last, empty line.
    while (start <= work.size() && lines.size() < 600) {
        const std::size_t end = work.find('\n', start);
        lines.push_back(
            work.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    for (const std::string &line : lines) {
        tables->work.append(line);
    }
    kx::CuttingInput input;
    input.continuousEtalon = etalon;
    input.etalonAboveBody = std::string_view(etalon).substr(0, etalon.size() / 8);
    input.reportWidth = 20 + data[1] % 100;
    input.markedLines = lines;
    kx::cutEtalonAligned(*tables, input, limits);
    if (tables->etalon.count() < 0 || tables->etalon.count() > kx::kMaxLines) {
        std::abort();
    }
    return 0;
}

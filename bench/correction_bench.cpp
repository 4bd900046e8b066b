// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/Keystrokes.h"
#include "correction/CorrectionPipeline.h"

namespace {

// Hungarian words in code page 1250, from which the texts are drawn.
const char *const kWords[] = {
    "A",
    "Duna",
    "Eur\xF3pa",
    "m\xE1sodik",
    "leghosszabb",
    "foly\xF3ja.",
    "Fekete-erd\xF5"
    "ben",
    "ered,",
    "\xE9s",
    "t\xEDz",
    "orsz\xE1gon",
    "\xE1t",
    "jut",
    "el",
    "a",
    "tengerig.",
    "Magyarorsz\xE1gon",
    "Szobn\xE1l",
    "fordul",
    "d\xE9l",
    "fel\xE9,",
    "ahol",
    "hegyek",
    "k\xF6z\xF6tt",
    "sz\xFBk",
    "v\xF6lgyben",
    "kanyarog,",
    "majd",
    "Budapesten",
    "kett\xE9szeli",
    "f\xF5v\xE1rost.",
    "hidak",
    "k\xF6z\xFCl",
    "legr\xE9gebbi",
    "Sz\xE9"
    "chenyi",
    "l\xE1nch\xED"
    "d,",
    "amelyet",
    "tizenkilencedik",
    "sz\xE1zad",
    "k\xF6zep\xE9n",
    "\xE9p\xEDtettek.",
    "partj\xE1n",
    "s\xE9t\xE1lva",
    "j\xF3l",
    "l\xE1tszik",
    "Parlament",
    "\xE9p\xFClete",
    "budai",
    "V\xE1r.",
    "mindig",
    "fontos",
    "\xFAtvonal",
    "volt:",
    "haj\xF3k",
    "sz\xE1ll\xEDtott\xE1k",
    "rajta",
    "gabon\xE1t,",
    "f\xE1t",
    "k\xF6vet.",
    "Ma",
    "m\xE1r",
    "ink\xE1"
    "bb",
    "turist\xE1k",
    "haj\xF3znak",
    "ny\xE1ron",
    "sokan",
    "f\xFCrdenek",
    "szabad",
    "strandokon.",
    "T\xE9len",
    "n\xE9ha",
    "j\xE9gt\xE1"
    "bl\xE1k",
};

// A fixed pseudo-random sequence, so that every run measures the same texts.
struct Lcg
{
    // The fixed start value makes each new generator repeat the same sequence. The arithmetic is
    // unsigned and wraps at 32 bits by definition.
    std::uint32_t state = 12345u;

    // Gives a number from 0 to bound - 1; `bound` must not be zero.
    std::uint32_t next(std::uint32_t bound)
    {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after very few steps, the lowest one simply
        // alternating, so they are shifted out before the remainder is taken.
        return (state >> 8) % bound;
    }
};

// Adds words until the text has at least `minLength` characters, so it may end up longer by part
// of a word. Words are parted by single spaces, with none at either end.
std::string randomWords(Lcg &random, std::size_t minLength)
{
    std::string text;
    while (text.size() < minLength) {
        if (!text.empty()) {
            text.push_back(' ');
        }
        text += kWords[random.next(sizeof kWords / sizeof kWords[0])];
    }
    return text;
}

// The same text with a typing error in about `percent` words of a hundred: a wrong, a
// missing or an extra character.
std::string withTypos(const std::string &text, Lcg &random, std::uint32_t percent)
{
    std::string out;
    bool wordStart = true;
    for (const char c : text) {
        // Only the first letter of a word is ever changed. The order of the conditions matters: a
        // number is drawn at word starts only, so reordering them would change all texts that
        // follow.
        if (wordStart && c != ' ' && random.next(100) < percent) {
            switch (random.next(3)) {
            case 0:
                out.push_back('x');
                break;
            // Nothing is written, so "Duna" becomes "una" and the one-letter word "a" disappears,
            // leaving two spaces side by side.
            case 1:
                break;
            default:
                out.push_back(c);
                out.push_back('k');
            }
        } else {
            out.push_back(c);
        }
        // Taken from the source character, not from the output, so a dropped or added letter does
        // not disturb the search for the next word.
        wordStart = c == ' ';
    }
    return out;
}

// Greedy word wrap at `columns` with the spaces at a break left hanging, as the editor
// lays plain words out.
std::vector<kx::DisplayLine> wrap(const std::vector<std::string> &paragraphs, std::size_t columns)
{
    std::vector<kx::DisplayLine> lines;
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        const std::string &text = paragraphs[p];
        std::size_t start = 0;
        while (text.size() - start > columns) {
            // The search includes the position just after the last column, so a word that fills
            // the line exactly stays on it. With 64 columns and a space at index 64 the cut is 65,
            // and the line keeps that space as its 65th character.
            std::size_t cut = text.rfind(' ', start + columns);
            // A word longer than the line has no space to break at and is cut at the column.
            // Either way `cut` lies past `start` and not past the end of the text, so the loop
            // advances and the subtraction in its condition cannot wrap around.
            cut = cut == std::string::npos || cut < start ? start + columns : cut + 1;
            lines.push_back({text.substr(start, cut - start), false});
            start = cut;
        }
        // The rest of the text, possibly empty, so an empty paragraph still gives one line. The
        // last paragraph's line is not marked as ending a paragraph.
        lines.push_back({text.substr(start), p + 1 < paragraphs.size()});
    }
    return lines;
}

kx::CorrectionRequest lineModeRequest()
{
    Lcg random;
    kx::CorrectionRequest request;
    request.mode = kx::CorrectionMode::Line;
    for (int i = 0; i < 540; ++i) {
        const std::string line = randomWords(random, 55);
        // The star stands before the first line only; the other lines are preceded by a line
        // break, so the text does not end in one.
        request.etalonText += (i == 0 ? "*" : "\r\n") + line;
        // The typos are drawn from the generator that made the line, so the order of these calls
        // fixes the texts.
        request.work.push_back({withTypos(line, random, 3), i + 1 < 540});
    }
    request.workName = "bench_1.rtf";
    request.etalonPath = "ETALON/bench.txt";
    request.typingSeconds = 1800;
    return request;
}

kx::CorrectionRequest freeFlowRequest()
{
    Lcg random;
    kx::CorrectionRequest request;
    request.mode = kx::CorrectionMode::Free;
    std::vector<std::string> workParagraphs;
    std::size_t total = 0;
    // A paragraph has 600 to 615 characters and counts one more, so the loop ends after 48 or 49
    // paragraphs.
    while (total < 29000) {
        const std::string paragraph = randomWords(random, 600);
        total += paragraph.size() + 1;
        // The etalon file holds each paragraph in lines of about 70 characters.
        request.etalonText += request.etalonText.empty() ? "*" : "\r\n\r\n";
        for (const kx::DisplayLine &line : wrap({paragraph}, 70)) {
            request.etalonText += line.text;
            request.etalonText += line.endsParagraph ? "" : "\r\n";
        }
        // The typos are made before wrapping, so the work breaks where its own changed words
        // require, at 64 columns against the etalon's 70.
        workParagraphs.push_back(withTypos(paragraph, random, 3));
        workParagraphs.emplace_back();
    }
    // Removes the empty paragraph after the last one, so the work ends in text.
    workParagraphs.pop_back();
    request.work = wrap(workParagraphs, 64);
    // The student stopped after 530 lines.
    if (request.work.size() > 530) {
        request.work.resize(530);
        // The line that is now last may have ended a paragraph; cleared to match what wrap gives
        // for a last line.
        request.work.back().endsParagraph = false;
    }
    request.workName = "bench_1.rtf";
    request.etalonPath = "ETALON/bench.txt";
    request.typingSeconds = 1800;
    return request;
}

void correct(benchmark::State &state, const kx::CorrectionRequest &request)
{
    // One set of tables serves every pass and the run after the loop.
    const auto tables = std::make_unique<kx::CorrectionTables>();
    for (auto _ : state) {
        kx::CorrectionOutcome outcome = kx::correctTexts(*tables, request);
        benchmark::DoNotOptimize(outcome);
    }
    // The outcome in the loop is gone after each pass, so one more correction, outside the timing,
    // supplies the counters.
    const kx::CorrectionOutcome outcome = kx::correctTexts(*tables, request);
    state.counters["work_lines"] = static_cast<double>(request.work.size());
    state.counters["rows"] = static_cast<double>(outcome.rows.size());
    state.counters["errors"] = outcome.errors;
    state.counters["keystrokes"] = outcome.keystrokes;
}

void BM_LineModeCorrection(benchmark::State &state)
{
    // The request is built before `correct` is entered, so its cost stays out of the timing.
    correct(state, lineModeRequest());
}

BENCHMARK(BM_LineModeCorrection)->Unit(benchmark::kMicrosecond);

void BM_FreeFlowCorrection(benchmark::State &state)
{
    correct(state, freeFlowRequest());
}

BENCHMARK(BM_FreeFlowCorrection)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeCount(benchmark::State &state)
{
    Lcg random;
    std::string text = randomWords(random, 32000);
    // The drawn text can overshoot by part of a word; this brings it to exactly 32000 characters.
    text.resize(32000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(kx::keystrokeCount(text));
    }
}

BENCHMARK(BM_KeystrokeCount)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

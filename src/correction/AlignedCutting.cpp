// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/AlignedCutting.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/Cp1250.h"

namespace kx {
namespace {

// Etalon text left out between two copied words from this many characters on is a line
// left out (the cutting's head test looks no further than 19 characters for a line's end).
constexpr int kSkippedLineChars = 20;
// How far the cutting's tests may place a line's end from where the alignment puts it.
constexpr int kPlacementSlack = 1000;

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == cp1250::kPilcrow)) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == cp1250::kPilcrow)) {
        s.remove_suffix(1);
    }
    return s;
}

// Whether the etalon text between two work lines (a "¶", words left out) belongs to the end
// of the first line or the start of the next, decided as the cutting's tests decide it: the
// next line's head standing exactly in the etalon puts it before, the line's own tail
// standing exactly there puts it after; the head is tried first, with 21 characters, then
// 16.
bool gapGoesBefore(
    std::string_view e, std::string_view line, int lineEnd, std::string_view next, int nextBegin)
{
    const std::string_view tail = trimmed(line);
    const std::string_view head = trimmed(next);
    for (const std::size_t window : {std::size_t {21}, std::size_t {16}}) {
        const std::size_t h = std::min(window, head.size());
        if (h >= 3 && e.substr(static_cast<std::size_t>(nextBegin), h) == head.substr(0, h)) {
            return true;
        }
        const std::size_t t = std::min(window, tail.size());
        if (t >= 3 && static_cast<std::size_t>(lineEnd) >= t
            && e.substr(static_cast<std::size_t>(lineEnd) - t, t) == tail.substr(tail.size() - t)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string_view etalonBodyOnce(std::string_view e)
{
    if (e.size() >= 3 && e.back() == ' ' && e.size() % 2 == 0) {
        const std::size_t half = (e.size() - 2) / 2;
        if (e[half] == ' ' && e.substr(0, half) == e.substr(half + 1, half)) {
            return e.substr(0, half);
        }
    }
    return e;
}

AlignedCuttingResult
cutEtalonAligned(CorrectionTables &tables, const CuttingInput &input, const AlignmentLimits &limits)
{
    LineTable &work = tables.work;
    LineTable &etalon = tables.etalon;
    AlignedCuttingResult result;
    result.firstBodyLine = prepareForCutting(tables, input);
    const int count = work.count();
    const int firstBody = result.firstBodyLine;

    // The text above the body leads, so that a student who copied it is compared with it.
    std::string whole(input.etalonAboveBody);
    if (!whole.empty()) {
        whole += cp1250::kPilcrow;
    }
    const int bodyStart = static_cast<int>(whole.size());
    whole += etalonBodyOnce(input.continuousEtalon);
    const std::string_view e = whole;
    const int len = static_cast<int>(e.size());
    const std::vector<WordSpan> etalonSpans = splitWords(e);
    std::vector<std::string_view> etalonWords;
    etalonWords.reserve(etalonSpans.size());
    for (const WordSpan &w : etalonSpans) {
        etalonWords.push_back(
            e.substr(static_cast<std::size_t>(w.begin), static_cast<std::size_t>(w.end - w.begin)));
    }
    std::vector<std::string_view> workWords;
    std::vector<int> workWordLine;
    for (int i = firstBody; i <= count; ++i) {
        const std::string_view line = work.line(i);
        for (const WordSpan &w : splitWords(line)) {
            workWords.push_back(line.substr(static_cast<std::size_t>(w.begin),
                                            static_cast<std::size_t>(w.end - w.begin)));
            workWordLine.push_back(i);
        }
    }
    // The text above the body counts only when the student copied it, at least half of
    // its words: a title's words met by chance must not pull the body out of place.
    WordAlignment alignment = alignWords(etalonWords, workWords, limits);
    const int aboveWords = static_cast<int>(
        std::count_if(etalonSpans.begin(), etalonSpans.end(), [&](const WordSpan &w) {
            return w.begin < bodyStart;
        }));
    const auto copiedAbove = std::count_if(alignment.workToEtalon.begin(),
                                           alignment.workToEtalon.end(),
                                           [&](int k) { return k >= 0 && k < aboveWords; });
    if (aboveWords > 0 && 2 * copiedAbove < aboveWords) {
        const std::vector<std::string_view> bodyWords(etalonWords.begin() + aboveWords,
                                                      etalonWords.end());
        alignment = alignWords(bodyWords, workWords, limits);
        for (int &k : alignment.workToEtalon) {
            k = k < 0 ? k : k + aboveWords;
        }
    }
    result.workWords = static_cast<int>(workWords.size());
    result.pairedWords = alignment.pairedWords;
    result.copiesEtalon = isCopyOfEtalon(alignment.pairedWords, result.workWords);
    if (!result.copiesEtalon) {
        return result;
    }

    // The etalon words each body line copies, in order.
    std::vector<std::vector<int>> copied(static_cast<std::size_t>(count + 2));
    for (std::size_t w = 0; w < workWords.size(); ++w) {
        if (alignment.workToEtalon[w] >= 0) {
            copied[static_cast<std::size_t>(workWordLine[w])].push_back(alignment.workToEtalon[w]);
        }
    }
    const auto wordBegin = [&](int k) {
        return etalonSpans[static_cast<std::size_t>(k)].begin;
    };
    const auto wordEnd = [&](int k) {
        return etalonSpans[static_cast<std::size_t>(k)].end;
    };
    const auto slice = [&](int from, int to) {
        from = std::clamp(from, 0, len);
        to = std::clamp(to, from, len);
        return e.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    };

    const std::size_t skippedWidth = static_cast<std::size_t>(std::max(input.reportWidth - 3, 0));
    int slot = 0;
    const auto store = [&](std::string_view line) {
        ++slot;
        if (slot <= kMaxLines) {
            etalon.store(slot, line);
        }
    };
    for (int i = 1; i < firstBody && i <= count; ++i) {
        store(i == firstBody - 1 ? std::string_view() : headerPlaceholder());
    }

    int cursor = 0; // the first etalon character no line has taken
    bool started = false;
    for (int i = firstBody; i <= count; ++i) {
        if (work.line(i).empty()) {
            if (cursor < len && e[static_cast<std::size_t>(cursor)] == cp1250::kPilcrow) {
                ++cursor;
            }
            store({});
            continue;
        }
        const std::vector<int> &words = copied[static_cast<std::size_t>(i)];
        if (words.empty()) {
            continue; // typed in addition or a second time
        }
        if (!started) {
            // What was not copied of the text above the body is not charged.
            started = true;
            cursor = std::min(wordBegin(words.front()), bodyStart);
        }
        std::string skipped;
        std::string piece;
        const auto skip = [&](int from, int to) {
            const std::string_view gap = trimmed(slice(from, to));
            if (!skipped.empty() && !gap.empty()) {
                skipped += ' ';
            }
            skipped += gap;
        };
        int from = cursor;
        if (wordBegin(words.front()) - cursor >= kSkippedLineChars) {
            skip(cursor, wordBegin(words.front()));
            from = wordBegin(words.front());
        }
        bool split = false;
        for (std::size_t k = 0; k + 1 < words.size(); ++k) {
            const int gapFrom = wordEnd(words[k]);
            const int gapTo = wordBegin(words[k + 1]);
            if (gapTo - gapFrom > kSkippedLineChars) {
                split = true;
                piece += slice(from, gapFrom);
                piece += ' ';
                skip(gapFrom, gapTo);
                from = gapTo;
            }
        }
        // The line runs up to the next line's first copied word, as the cutting's head test
        // finds it (a "¶" between them included, a space not), unless a line was left out
        // between them.
        int end = wordEnd(words.back());
        for (int j = i + 1; j <= count && !work.line(j).empty(); ++j) {
            const std::vector<int> &next = copied[static_cast<std::size_t>(j)];
            if (next.empty()) {
                continue;
            }
            if (next.front() > words.back() && wordBegin(next.front()) - end <= kSkippedLineChars
                && gapGoesBefore(e, work.line(i), end, work.line(j), wordBegin(next.front()))) {
                end = wordBegin(next.front());
                if (end > 0 && e[static_cast<std::size_t>(end - 1)] == ' ') {
                    --end;
                }
            }
            break;
        }
        // Where the cutting's own tests place the line's end near the alignment's, the
        // piece ends there, so that both ways cut alike where both can.
        const LinePlacement pl = placeWorkLine(e, from, work.line(i), work.line(i + 1), i == count);
        const std::optional<int> placed =
            split || !pl.placed || pl.start != from ? std::nullopt : std::optional<int>(pl.end);
        const bool confirmed = placed && std::abs(*placed + 1 - end) <= kPlacementSlack;
        if (confirmed) {
            end = std::min(*placed + 1, len);
        }
        piece += slice(from, end);
        if (piece.size() > 1 && piece.back() == ' ') {
            piece.pop_back();
        }
        if (!skipped.empty()) {
            store(std::string_view(skipped).substr(0, std::min(skipped.size(), skippedWidth)));
        }
        store(piece);
        cursor = !confirmed && end < len && e[static_cast<std::size_t>(end)] == ' ' ? end + 1 : end;
    }

    int last = std::clamp(slot, 0, kMaxLines);
    for (int k = 0; k < 2 && last > 0 && etalon.line(last).empty(); ++k) {
        --last;
    }
    etalon.setCount(last);
    return result;
}

} // namespace kx

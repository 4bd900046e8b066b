// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/AlignedCutting.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/Cp1250.h"

namespace kx {
namespace {

// Etalon text left out between two copied words from this many characters on is a line
// left out (the cutting's head test looks no further than 19 characters for a line's end).
constexpr int kSkippedLineChars = 20;
// The cutting goes on after two lines it cannot place; at the third it gives up.
constexpr std::size_t kPendingLines = 2;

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
    // The cutting's tests read the continuous etalon as the cutting does; the words are
    // aligned with the body once.
    std::string whole(input.etalonAboveBody);
    if (!whole.empty()) {
        whole += cp1250::kPilcrow;
    }
    const int bodyStart = static_cast<int>(whole.size());
    const int bodyEnd = bodyStart + static_cast<int>(etalonBodyOnce(input.continuousEtalon).size());
    whole += input.continuousEtalon;
    const std::string_view e = whole;
    const int len = static_cast<int>(e.size());
    const std::vector<WordSpan> etalonSpans =
        splitWords(e.substr(0, static_cast<std::size_t>(bodyEnd)));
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
    // The cutting's start search may go on in the body's second copy, after a line typed
    // twice; the words are then taken from that copy.
    const int secondCopy = bodyEnd + 1 - bodyStart;
    int copy = 0;
    const auto wordBegin = [&](int k) {
        return etalonSpans[static_cast<std::size_t>(k)].begin + copy;
    };
    const auto wordEnd = [&](int k) {
        return etalonSpans[static_cast<std::size_t>(k)].end + copy;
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
    const auto storeSkipped = [&](std::string_view skipped) {
        store(skipped.substr(0, std::min(skipped.size(), skippedWidth)));
    };
    for (int i = 1; i < firstBody && i <= count; ++i) {
        store(i == firstBody - 1 ? std::string_view() : headerPlaceholder());
    }

    // The cutting starts at the body. A student who copied the text above it gets it
    // compared where the cutting would give up on those lines; what was not copied of it
    // is not charged.
    int cursor = bodyStart; // the first etalon character no line has taken
    bool bodyTaken = false; // a line was cut at or after the body's start

    // A line cut where the alignment has its words.
    const auto cutAligned = [&](int i) {
        copy = cursor > bodyEnd ? secondCopy : 0;
        const std::string_view line = work.line(i);
        const std::vector<int> &all = copied[static_cast<std::size_t>(i)];
        if (!bodyTaken && !all.empty() && wordBegin(all.front()) < cursor) {
            cursor = wordBegin(all.front());
        }
        // Words a line cut before took are typed a second time.
        const auto firstNew =
            std::find_if(all.begin(), all.end(), [&](int k) { return wordBegin(k) >= cursor; });
        const std::vector<int> words(firstNew, all.end());
        if (words.empty()) {
            return; // typed in addition or a second time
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
        for (std::size_t k = 0; k + 1 < words.size(); ++k) {
            const int gapFrom = wordEnd(words[k]);
            const int gapTo = wordBegin(words[k + 1]);
            if (gapTo - gapFrom > kSkippedLineChars) {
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
            const std::vector<int> &following = copied[static_cast<std::size_t>(j)];
            if (following.empty()) {
                continue;
            }
            if (following.front() > words.back()
                && wordBegin(following.front()) - end <= kSkippedLineChars
                && gapGoesBefore(e, line, end, work.line(j), wordBegin(following.front()))) {
                end = wordBegin(following.front());
                if (end > 0 && e[static_cast<std::size_t>(end - 1)] == ' ') {
                    --end;
                }
            }
            break;
        }
        piece += slice(from, end);
        if (piece.size() > 1 && piece.back() == ' ') {
            piece.pop_back();
        }
        if (!skipped.empty()) {
            storeSkipped(skipped);
        }
        store(piece);
        cursor = end < len && e[static_cast<std::size_t>(end)] == ' ' ? end + 1 : end;
        bodyTaken = bodyTaken || end > bodyStart;
    };

    // Lines the cutting's tests could not place, waiting for a line they place again.
    std::vector<int> pending;
    const auto cutPendingAligned = [&] {
        for (const int p : pending) {
            cutAligned(p);
        }
        pending.clear();
    };
    for (int i = firstBody; i <= count; ++i) {
        const std::string_view line = work.line(i);
        if (line.empty()) {
            cutPendingAligned();
            if (cursor < len && e[static_cast<std::size_t>(cursor)] == cp1250::kPilcrow) {
                ++cursor;
            }
            store({});
            continue;
        }
        const std::vector<int> &words = copied[static_cast<std::size_t>(i)];

        // Where the cutting's own tests place the line, it is cut as the cutting cuts it,
        // unless the alignment shows the place wrong: further than a report line from the
        // words the line copies, or, for the last line, which the cutting takes wherever
        // it stands, less than half of it over those words or with a line left out inside
        // it. After a line typed twice the start search may go on in the body's second
        // copy; the words are then looked for there, and a line that only repeats text
        // does not take the cutting there. The lines before it that the tests could not
        // place get no etalon line then, and the etalon text they leave becomes a line of
        // its own, as in the cutting.
        const bool last = i == count;
        const LinePlacement placement = placeWorkLine(e, cursor, line, work.line(i + 1), last);
        copy = placement.start > bodyEnd ? secondCopy : 0;
        bool agrees = placement.placed && (copy == 0 || !words.empty());
        if (agrees && !words.empty()) {
            const int alignedBegin = wordBegin(words.front());
            const int alignedEnd = wordEnd(words.back());
            const int placedEnd = placement.end + 1;
            if (last) {
                const bool skipsInside =
                    std::adjacent_find(
                        words.begin(),
                        words.end(),
                        [&](int a, int b) { return wordBegin(b) - wordEnd(a) > kSkippedLineChars; })
                    != words.end();
                const int overlap =
                    std::min(placedEnd, alignedEnd) - std::max(placement.start, alignedBegin);
                agrees = !skipsInside
                    && 2 * overlap
                        >= std::min(alignedEnd - alignedBegin, placedEnd - placement.start);
            } else {
                const int far = std::max(input.reportWidth, kSkippedLineChars);
                agrees = std::abs(placement.start - alignedBegin) <= far
                    && std::abs(placedEnd - alignedEnd) <= far;
            }
        }
        if (agrees) {
            pending.clear();
            if (placement.start != cursor) {
                storeSkipped(slice(cursor, placement.start));
            }
            const int end = std::min(placement.end, len - 1);
            std::string_view piece = slice(placement.start, end + 1);
            if (piece.size() > 1 && e[static_cast<std::size_t>(end)] == ' ') {
                piece.remove_suffix(1);
            }
            store(piece);
            cursor = end + 1;
            bodyTaken = true;
            continue;
        }
        if (!placement.placed && pending.size() < kPendingLines) {
            pending.push_back(i);
            continue;
        }
        cutPendingAligned();
        cutAligned(i);
    }
    cutPendingAligned();

    int last = std::clamp(slot, 0, kMaxLines);
    for (int k = 0; k < 2 && last > 0 && etalon.line(last).empty(); ++k) {
        --last;
    }
    etalon.setCount(last);
    return result;
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/Cutting.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "core/Cp1250.h"
#include "core/Text.h"
#include "correction/Similarity.h"

namespace kx {
namespace {

constexpr std::string_view kHeaderPlaceholder = "fffffffffffff";
// Stands for the next work line after the last one.
constexpr std::string_view kEndMarker = "\xA4";

// The two-character windows of `a` at x and of `b` at y (1-based, shorter near the end,
// empty past it) are equal.
inline bool windowsEqual(const char *a, int lenA, int x, const char *b, int lenB, int y)
{
    const int na = x > lenA ? 0 : std::min(2, lenA - x + 1);
    const int nb = y > lenB ? 0 : std::min(2, lenB - y + 1);
    if (na != nb) {
        return false;
    }
    return na == 0 || (a[x - 1] == b[y - 1] && (na == 1 || a[x] == b[y]));
}

// Like resyncMatches, but gives up as soon as `need` can no longer be reached (the
// result is then only known to be below `need`). The start search runs this at every
// position of the etalon, so the resync steps are written out over plain characters.
int resyncMatchesAtLeast(std::string_view sa, std::string_view sb, int steps, int need)
{
    const char *a = sa.data();
    const char *b = sb.data();
    const int lenA = text::length(sa);
    const int lenB = text::length(sb);
    int i = 1;
    int j = 1;
    int count = 0;
    for (int step = 0; step < steps; ++step) {
        if (i > lenA || j > lenB || count + (steps - step) < need) {
            break;
        }
        if (a[i - 1] == b[j - 1]) {
            ++count;
        } else if (windowsEqual(a, lenA, i + 1, b, lenB, j + 1)) {
        } else if (windowsEqual(a, lenA, i + 1, b, lenB, j)) {
            i += 1;
        } else if (windowsEqual(a, lenA, i, b, lenB, j + 1)) {
            j += 1;
        } else if (windowsEqual(a, lenA, i + 2, b, lenB, j + 2)) {
        } else if (windowsEqual(a, lenA, i + 2, b, lenB, j)) {
            i += 2;
        } else if (windowsEqual(a, lenA, i, b, lenB, j + 2)) {
            j += 2;
        }
        ++i;
        ++j;
    }
    return count;
}

// The cutting of one continuous etalon E; positions in E are 0-based.
class Cutter
{
public:
    explicit Cutter(std::string_view e)
        : m_e(e)
        , m_len(text::length(e))
    {
    }

    int length() const { return m_len; }

    // Where the piece of work line `t` that starts at `s` ends: its length from `s`,
    // confirmed by the head and tail tests. False when no test confirms it.
    bool placeLine(int s, std::string_view t, std::string_view next, bool last, int &end) const
    {
        end = s + text::length(t) - 1;
        if (end >= m_len) {
            end = m_len;
            return true;
        }
        if (end <= s) {
            return true;
        }
        return headTest(21, t, next, last, s, end) || tailTest(21, t, end)
            || headTest(16, t, next, last, s, end) || tailTest(16, t, end)
            || spacedHeadTest(21, next, end) || spacedHeadTest(16, next, end);
    }

    char at(int p) const { return p >= 0 && p < m_len ? m_e[static_cast<std::size_t>(p)] : '\0'; }

    bool isSpace(int p) const { return at(p) == ' '; }

    // E[from … to], clipped to E; empty when nothing of it lies in E.
    std::string_view slice(int from, int to) const
    {
        from = std::max(from, 0);
        to = std::min(to, m_len - 1);
        if (from > to) {
            return {};
        }
        return m_e.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from + 1));
    }

    // The whole of `s` stands in E from `p`.
    bool matchAt(int p, std::string_view s) const
    {
        return p >= 0 && p + text::length(s) <= m_len
            && m_e.compare(static_cast<std::size_t>(p), s.size(), s) == 0;
    }

    bool tailTest(int a, std::string_view t, int &end) const
    {
        const int n = std::min(a, text::length(t));
        if (n < 3) {
            return false;
        }
        const std::string_view tail = t.substr(t.size() - static_cast<std::size_t>(n));
        for (int d : {0, 1, -1, 2, -2}) {
            if (matchAt(end + d - n + 1, tail)) {
                end += d;
                return true;
            }
        }
        return false;
    }

    bool
    headTest(int a, std::string_view t, std::string_view next, bool last, int s, int &end) const
    {
        if (last) {
            endOfWork(t, s, end);
            return true;
        }
        const int n = std::min(a, text::length(next));
        if (n < 3) {
            return false;
        }
        const std::string_view head = next.substr(0, static_cast<std::size_t>(n));
        if (matchAt(end + 1, head)) {
            return true;
        }
        if (matchAt(end + 2, head)) {
            end += 1;
            return true;
        }
        // The next line starts with a space the etalon does not have there.
        if (next.front() == ' ' && !isSpace(end + 2) && text::length(next) > n
            && matchAt(end + 2, next.substr(1, static_cast<std::size_t>(n)))) {
            return true;
        }
        for (int l = 1; l <= 3; ++l) {
            if (matchAt(end + 1 + l, head)) {
                end += l;
                return true;
            }
        }
        for (int l = 1; l <= 3; ++l) {
            if (matchAt(end + 1 - l, head)) {
                end -= l;
                return true;
            }
        }
        for (int l = 1; l <= n - 2; ++l) {
            if (matchAt(end + 1 + l, head)) {
                end += l;
                return true;
            }
        }
        for (int l = 1; l <= n - 2; ++l) {
            if (matchAt(end + 1 - l, head)) {
                end -= l;
                return true;
            }
        }
        return false;
    }

    bool spacedHeadTest(int a, std::string_view next, int &end) const
    {
        const int n = std::min(a, text::length(next));
        if (n <= 2) {
            return false;
        }
        if (!isSpace(end)) {
            for (int d : {1, -1, 2, -2, 3, -3, 4, -4}) {
                if (isSpace(end + d)) {
                    end += d;
                    break;
                }
            }
        }
        const std::string_view head = next.substr(0, static_cast<std::size_t>(n));
        if (matchAt(end + 1, head)) {
            return true;
        }
        const std::string_view here = slice(end + 1, end + n);
        return resyncMatchesAtLeast(here, head, n, std::max(n - 3, 3)) >= std::max(n - 3, 3);
    }

    // One work line `t` from `s`: placed where its length ends when a test confirms
    // it, or else, where the start search finds the line (at `s`, or after etalon text it
    // skips), by the shorter tests.
    LinePlacement step(int s, std::string_view t, std::string_view next, bool last) const
    {
        LinePlacement placement;
        placement.start = s;
        if (placeLine(s, t, next, last, placement.end)) {
            placement.placed = true;
            return placement;
        }
        const std::optional<int> found = startSearch(21, t, s);
        if (!found) {
            return placement;
        }
        int end = *found + text::length(t) - 1;
        if (headTest(12, t, next, last, *found, end) || tailTest(12, t, end)
            || headTest(8, t, next, last, *found, end) || spacedHeadTest(8, next, end)) {
            placement.placed = true;
            placement.start = *found;
            placement.end = end;
        }
        return placement;
    }

    // Where the work line `t` starts in E at or after `s`, if anywhere.
    std::optional<int> startSearch(int a, std::string_view t, int s) const
    {
        const int lenT = text::length(t);
        const int n = std::min(a, lenT);
        if (n <= 2) {
            return std::nullopt;
        }
        std::optional<int> k = findExact(t.substr(0, static_cast<std::size_t>(n)), s);
        if (!k) {
            const int shorter = std::min(a - 4, lenT);
            k = findExact(t.substr(0, static_cast<std::size_t>(std::max(shorter, 0))), s);
        }
        if (!k) {
            const int need = std::max(n - 2, 3);
            // The n characters of E at p against the first n of T: the resync near the
            // last step must not look past either piece.
            const std::string_view head = t.substr(0, static_cast<std::size_t>(n));
            for (int p = std::max(s, 0); p <= m_len - n; ++p) {
                if (resyncMatchesAtLeast(slice(p, p + n - 1), head, n, need) >= need) {
                    k = p;
                    break;
                }
            }
        }
        if (!k) {
            return std::nullopt;
        }
        int found = *k;
        if (isSpace(*k) && t[0] != ' ') {
            found += 1;
        }
        if (isSpace(*k + 1) && t[1] != ' ') {
            found += 2;
        }
        return found;
    }

private:
    std::optional<int> findExact(std::string_view pattern, int s) const
    {
        if (pattern.empty() || s < 0 || s > m_len) {
            return std::nullopt;
        }
        const std::size_t p = m_e.find(pattern, static_cast<std::size_t>(s));
        if (p == std::string_view::npos) {
            return std::nullopt;
        }
        return static_cast<int>(p);
    }

    // The head test for the last work line: the piece ends at the end of the word it
    // stopped in, or right after the line's last two words where E has them.
    void endOfWork(std::string_view t, int s, int &end) const
    {
        end = std::min(end + 1, m_len);
        for (int p = end; p < end + 5 && p < m_len; ++p) {
            if (isSpace(p)) {
                end = p - 1;
                break;
            }
        }
        if (text::length(t) < 6 || std::count(t.begin(), t.end(), ' ') < 2) {
            return;
        }
        // The words are what stands between spaces, so spaces after the last word are
        // no part of the search.
        std::string_view trimmed = t;
        while (!trimmed.empty() && trimmed.back() == ' ') {
            trimmed.remove_suffix(1);
        }
        const std::size_t lastSpace = trimmed.rfind(' ');
        if (lastSpace == 0 || lastSpace == std::string_view::npos) {
            return;
        }
        const std::size_t secondLast = trimmed.rfind(' ', lastSpace - 1);
        if (secondLast == std::string_view::npos) {
            return;
        }
        const std::string_view words = trimmed.substr(secondLast);
        const std::string_view stretch = slice(s, std::min(end + 10, m_len));
        if (s < 0 || text::length(stretch) < 6) {
            return;
        }
        const std::size_t found = stretch.rfind(words);
        if (found != std::string_view::npos) {
            end = s + static_cast<int>(found + words.size());
        }
    }

    std::string_view m_e;
    int m_len;
};

bool endsWithSpacePilcrow(std::string_view line)
{
    return line.size() >= 2 && line.back() == cp1250::kPilcrow && line[line.size() - 2] == ' ';
}

} // namespace

int resyncMatches(std::string_view a, std::string_view b, int steps)
{
    return resyncMatchesAtLeast(a, b, steps, 0);
}

std::optional<int>
findLineStart(std::string_view continuousEtalon, std::string_view line, int from, int window)
{
    return Cutter(continuousEtalon).startSearch(window, line, from);
}

LinePlacement placeWorkLine(std::string_view continuousEtalon,
                            int start,
                            std::string_view line,
                            std::string_view next,
                            bool last)
{
    return Cutter(continuousEtalon).step(start, line, last ? kEndMarker : next, last);
}

std::string cuttingQuestion(std::string_view workLine)
{
    std::string message =
        cp1250::fromUtf8("Az alábbi dolgozatsor nem található az etalonban:\r\n>");
    message += workLine;
    message += cp1250::fromUtf8("<\r\n\r\nMegszakítja a sortartó javítást?");
    return message;
}

int prepareForCutting(CorrectionTables &tables, const CuttingInput &input)
{
    LineTable &work = tables.work;
    const int len = text::length(input.continuousEtalon);
    int firstBodyLine = 1;

    // A line typed with a space before its paragraph end loses both, as the etalon has
    // "¶" right after the paragraph's last character.
    const int markedCount = static_cast<int>(input.markedLines.size());
    for (int d = 1; d <= markedCount; ++d) {
        const std::string &marked = input.markedLines[static_cast<std::size_t>(d - 1)];
        const int w = d - input.markedLineShift;
        if (endsWithSpacePilcrow(marked) && w >= 1 && w <= work.count()) {
            work.store(w, cp1250::normalise(std::string_view(marked).substr(0, marked.size() - 2)));
        }
    }

    int count = std::min(work.count(), kMaxLines);
    const int headerScan = std::min(20, count);
    for (int j = 1; j <= headerScan; ++j) {
        if (work.line(j).empty() && j + 1 <= count && !work.line(j + 1).empty()) {
            firstBodyLine = j + 1;
            break;
        }
    }
    if (input.storedWork && len > 20) {
        const int n = std::clamp(input.firstLineLength, 0, 20);
        const std::string_view head = input.continuousEtalon.substr(0, static_cast<std::size_t>(n));
        for (int m = 1; m <= headerScan; ++m) {
            const std::string_view line = work.line(m);
            if (text::length(line) < n) {
                continue;
            }
            const std::string_view start = line.substr(0, static_cast<std::size_t>(n));
            if (start == head || resyncMatchesAtLeast(head, start, n, n - 1) > n - 2) {
                firstBodyLine = m;
                break;
            }
        }
    }

    count = std::min(count, kCuttingWorkLines);
    work.setCount(count);
    tables.etalon.clear();
    work.erase(count + 1);
    return firstBodyLine;
}

std::string_view headerPlaceholder()
{
    return kHeaderPlaceholder;
}

CuttingResult cutEtalon(CorrectionTables &tables, const CuttingInput &input)
{
    LineTable &work = tables.work;
    LineTable &etalon = tables.etalon;
    const Cutter cutter(input.continuousEtalon);
    const int len = cutter.length();
    CuttingResult result;
    result.firstBodyLine = prepareForCutting(tables, input);
    const int count = work.count();

    const int skippedWidth = std::max(input.reportWidth - 3, 0);
    const int firstBody = result.firstBodyLine;
    int failures = 0;
    int shift = 0; // D
    int start = 0; // S
    int end = -1;
    int previousEnd = -1;
    int lastSlot = 0;
    auto storeSlot = [&](int slot, std::string_view line) {
        if (slot >= 1 && slot <= kMaxLines) {
            etalon.store(slot, line);
        }
        lastSlot = std::clamp(slot, 0, kMaxLines);
    };

    for (int i = 1; i <= count; ++i) {
        if (i < firstBody) {
            storeSlot(i, i == firstBody - 1 ? std::string_view() : kHeaderPlaceholder);
            continue;
        }
        start = end + 1;
        const std::string_view t = work.line(i);
        const bool last = i == count;
        const std::string_view next = last ? kEndMarker : work.line(i + 1);
        if (t.empty() && start < len && cutter.at(start) == cp1250::kPilcrow) {
            end = start;
            storeSlot(i + shift, {});
            previousEnd = end;
            continue;
        }

        const LinePlacement placement = cutter.step(start, t, next, last);
        const bool take = placement.placed;
        if (take) {
            if (placement.start != start) {
                // The start search skipped etalon text: it gets an etalon line of its own.
                ++shift;
                const std::string_view gap = cutter.slice(start, placement.start - 1);
                storeSlot(i + shift - 1,
                          gap.substr(0,
                                     std::min<std::size_t>(
                                         gap.size(), static_cast<std::size_t>(skippedWidth))));
            }
            start = placement.start;
            end = placement.end;
        }

        if (!take) {
            ++failures;
            if (failures > 2 && input.askWhenLost) {
                const CuttingAnswer answer = input.askWhenLost(t);
                if (answer != CuttingAnswer::LineByLine) {
                    result.stopped = answer == CuttingAnswer::Stop;
                    result.lineFollowingLost = answer == CuttingAnswer::WithoutLineFollowing;
                    etalon.setCount(0);
                    return result;
                }
            }
            --shift;
            end = previousEnd;
            continue;
        }

        end = std::min(end, len);
        std::string_view piece = cutter.slice(start, end);
        if (piece.size() > 1 && cutter.isSpace(end)) {
            piece.remove_suffix(1);
        }
        storeSlot(i + shift, piece);
        previousEnd = end;
    }

    for (int k = 0; k < 2 && lastSlot > 0 && etalon.line(lastSlot).empty(); ++k) {
        --lastSlot;
    }
    etalon.setCount(lastSlot);
    return result;
}

} // namespace kx

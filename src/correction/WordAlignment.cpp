// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/WordAlignment.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_map>

#include "core/Cp1250.h"

namespace kx {
namespace {

// Aligns a typed text with its etalon, word by word. alignWords gives equal words equal numbers,
// Difference marks the words on either side that its search leaves unmatched, and a merge walk
// over those marks fills workToEtalon. Where both sides have marked words in the same place,
// pairRun matches them by letters through wordsPair and letterDistance. The marks are shared
// state: added runs have to be slid before the merge walk reads them, and lone words are moved
// only once the map is filled.
bool separates(char c)
{
    return c == ' ' || c == cp1250::kPilcrow;
}

// Myers' difference of two sequences of word numbers in linear space: the middle snake
// splits the problem in two until one side is empty. A search that has taken `maxSteps`
// steps from both ends splits where it reached furthest instead, as GNU diff does, which
// bounds the cost of two texts that have little in common.
class Difference
{
public:
    // A diagonal d is x - y and can be negative, so m_offset shifts it to an index, with one spare
    // slot at each end for a sentinel. With 3 and 2 words, d runs from -3 to 4 and maps to indices
    // 0 to 7 of 8 slots. Both word lists are held by reference and must outlive the object.
    Difference(const std::vector<int> &a, const std::vector<int> &b, int maxSteps)
        : m_a(a)
        , m_b(b)
        , m_maxSteps(std::max(1, maxSteps))
        , m_offset(static_cast<int>(b.size()) + 1)
        , m_forward(a.size() + b.size() + 3)
        , m_backward(a.size() + b.size() + 3)
        , changedA(a.size(), false)
        , changedB(b.size(), false)
    {
    }

    void run()
    {
        struct Range
        {
            int xoff, xlim, yoff, ylim;
        };

        std::vector<Range> pending {{0, size(m_a), 0, size(m_b)}};
        while (!pending.empty()) {
            Range r = pending.back();
            pending.pop_back();
            while (r.xoff < r.xlim && r.yoff < r.ylim && a(r.xoff) == b(r.yoff)) {
                ++r.xoff;
                ++r.yoff;
            }
            while (r.xlim > r.xoff && r.ylim > r.yoff && a(r.xlim - 1) == b(r.ylim - 1)) {
                --r.xlim;
                --r.ylim;
            }
            if (r.xoff == r.xlim || r.yoff == r.ylim) {
                markChanged(r.xoff, r.xlim, r.yoff, r.ylim);
                continue;
            }
            const auto [x, y] = split(r.xoff, r.xlim, r.yoff, r.ylim);
            // A split at a corner would push the same range again and the loop would not end, so
            // the whole range is marked as changed instead.
            const bool degenerate = (x <= r.xoff && y <= r.yoff) || (x >= r.xlim && y >= r.ylim);
            if (degenerate) {
                markChanged(r.xoff, r.xlim, r.yoff, r.ylim);
                continue;
            }
            pending.push_back({r.xoff, x, r.yoff, y});
            pending.push_back({x, r.xlim, y, r.ylim});
        }
    }

    bool bounded = false;

private:
    static int size(const std::vector<int> &v) { return static_cast<int>(v.size()); }

    int a(int i) const { return m_a[static_cast<std::size_t>(i)]; }

    int b(int i) const { return m_b[static_cast<std::size_t>(i)]; }

    int &fd(int d) { return m_forward[static_cast<std::size_t>(d + m_offset)]; }

    int &bd(int d) { return m_backward[static_cast<std::size_t>(d + m_offset)]; }

    void markChanged(int xoff, int xlim, int yoff, int ylim)
    {
        for (int i = xoff; i < xlim; ++i) {
            changedA[static_cast<std::size_t>(i)] = true;
        }
        for (int j = yoff; j < ylim; ++j) {
            changedB[static_cast<std::size_t>(j)] = true;
        }
    }

    struct Point
    {
        int x, y;
    };

    Point split(int xoff, int xlim, int yoff, int ylim)
    {
        const int dmin = xoff - ylim;
        const int dmax = xlim - yoff;
        const int fmid = xoff - yoff;
        const int bmid = xlim - ylim;
        int fmin = fmid;
        int fmax = fmid;
        int bmin = bmid;
        int bmax = bmid;
        // After each move a front covers diagonals of one parity. If the starting diagonals differ
        // by an odd number, the parities agree right after the forward move, so the meeting is
        // tested there; otherwise it is tested after the backward move.
        const bool odd = ((fmid - bmid) & 1) != 0;
        fd(fmid) = xoff;
        bd(bmid) = xlim;
        for (int c = 1;; ++c) {
            if (fmin > dmin) {
                // The sentinel -1 loses against a reached x, so the outermost diagonal takes its
                // value from its inner neighbour. At the border of the range the front shrinks by
                // one instead, which keeps the parity alternating.
                fd(--fmin - 1) = -1;
            } else {
                ++fmin;
            }
            if (fmax < dmax) {
                fd(++fmax + 1) = -1;
            } else {
                --fmax;
            }
            for (int d = fmax; d >= fmin; d -= 2) {
                const int tlo = fd(d - 1);
                const int thi = fd(d + 1);
                // The larger x wins: thi keeps x and passes over a word of b, tlo + 1 passes over
                // a word of a. With both at 4 the step gives 5, the further of the two.
                int x = tlo < thi ? thi : tlo + 1;
                int y = x - d;
                while (x < xlim && y < ylim && a(x) == b(y)) {
                    ++x;
                    ++y;
                }
                fd(d) = x;
                if (odd && bmin <= d && d <= bmax && bd(d) <= x) {
                    return {x, y};
                }
            }
            if (bmin > dmin) {
                bd(--bmin - 1) = INT_MAX;
            } else {
                ++bmin;
            }
            if (bmax < dmax) {
                bd(++bmax + 1) = INT_MAX;
            } else {
                --bmax;
            }
            for (int d = bmax; d >= bmin; d -= 2) {
                const int tlo = bd(d - 1);
                const int thi = bd(d + 1);
                // The forward step mirrored: a smaller x is further here, so INT_MAX is the
                // sentinel that loses.
                int x = tlo < thi ? tlo : thi - 1;
                int y = x - d;
                while (x > xoff && y > yoff && a(x - 1) == b(y - 1)) {
                    --x;
                    --y;
                }
                bd(d) = x;
                if (!odd && fmin <= d && d <= fmax && x <= fd(d)) {
                    return {x, y};
                }
            }
            if (c >= m_maxSteps) {
                bounded = true;
                return furthest(xoff, xlim, yoff, ylim, fmin, fmax, bmin, bmax);
            }
        }
    }

    // The point on the forward or backward front that got furthest from its end.
    Point furthest(int xoff, int xlim, int yoff, int ylim, int fmin, int fmax, int bmin, int bmax)
    {
        int fxybest = -1;
        int fxbest = xoff;
        for (int d = fmax; d >= fmin; d -= 2) {
            // A step can carry x or y past the limit. The point is pulled back along its own
            // diagonal, since the split has to lie inside the range.
            int x = std::min(fd(d), xlim);
            int y = x - d;
            if (ylim < y) {
                x = ylim + d;
                y = ylim;
            }
            if (fxybest < x + y) {
                fxybest = x + y;
                fxbest = x;
            }
        }
        int bxybest = INT_MAX;
        int bxbest = xlim;
        for (int d = bmax; d >= bmin; d -= 2) {
            int x = std::max(xoff, bd(d));
            int y = x - d;
            if (y < yoff) {
                x = yoff + d;
                y = yoff;
            }
            if (x + y < bxybest) {
                bxybest = x + y;
                bxbest = x;
            }
        }
        // Progress is the distance in x + y from each start. In a range of 10 by 10 words, a
        // forward sum of 8 beats a backward sum of 14, which is 6 from the end. On a tie the
        // backward point is taken.
        if ((xlim + ylim) - bxybest < fxybest - (xoff + yoff)) {
            return {fxbest, fxybest - fxbest};
        }
        return {bxbest, bxybest - bxbest};
    }

    const std::vector<int> &m_a;
    const std::vector<int> &m_b;
    int m_maxSteps;
    int m_offset;
    std::vector<int> m_forward;
    std::vector<int> m_backward;

public:
    std::vector<bool> changedA;
    std::vector<bool> changedB;
};

// Pairs the words of one differing run by their letters: the cheapest order-keeping
// pairing, where a word left over costs as much as a pair of words far apart.
void pairRun(const std::vector<std::string_view> &etalonWords,
             const std::vector<std::string_view> &workWords,
             int e0,
             int e1,
             int w0,
             int w1,
             WordAlignment &out)
{
    const int n = e1 - e0;
    const int m = w1 - w0;
    constexpr int kGap = 100;
    const auto pairCost = [&](int i, int j) {
        const std::string_view e = etalonWords[static_cast<std::size_t>(e0 + i)];
        const std::string_view w = workWords[static_cast<std::size_t>(w0 + j)];
        if (!wordsPair(e, w)) {
            return INT_MAX;
        }
        const int longer = static_cast<int>(std::max(e.size(), w.size()));
        // The limit is the longer length, which the distance cannot exceed, so the distance is
        // exact here. "hreceg" for "herceg" has 1 edit in 6 letters and costs 50 + 16 = 66. The
        // highest cost is 150, below the 200 for leaving both words unpaired.
        return 50 + 100 * letterDistance(e, w, longer) / std::max(1, longer);
    };
    // 0: pair, 1: etalon word left out, 2: work word added.
    std::vector<std::uint8_t> step(static_cast<std::size_t>((n + 1) * (m + 1)), 0);
    const auto at = [&](int i, int j) -> std::uint8_t & {
        return step[static_cast<std::size_t>(i * (m + 1) + j)];
    };
    std::vector<int> previous(static_cast<std::size_t>(m + 1));
    std::vector<int> current(static_cast<std::size_t>(m + 1));
    for (int j = 0; j <= m; ++j) {
        previous[static_cast<std::size_t>(j)] = j * kGap;
        at(0, j) = 2;
    }
    for (int i = 1; i <= n; ++i) {
        current[0] = i * kGap;
        at(i, 0) = 1;
        for (int j = 1; j <= m; ++j) {
            const auto uj = static_cast<std::size_t>(j);
            int best = previous[uj] + kGap;
            std::uint8_t how = 1;
            if (current[uj - 1] + kGap < best) {
                best = current[uj - 1] + kGap;
                how = 2;
            }
            const int cost = pairCost(i - 1, j - 1);
            if (cost != INT_MAX && previous[uj - 1] + cost < best) {
                best = previous[uj - 1] + cost;
                how = 0;
            }
            current[uj] = best;
            at(i, j) = how;
        }
        std::swap(previous, current);
    }
    int i = n;
    int j = m;
    // The walk ends when one side is used up. Work words still left keep the -1 that alignWords
    // gave them, and left-out etalon words need no entry.
    while (i > 0 && j > 0) {
        const std::uint8_t how = at(i, j);
        if (how == 0) {
            out.workToEtalon[static_cast<std::size_t>(w0 + j - 1)] = e0 + i - 1;
            ++out.pairedWords;
            --i;
            --j;
        } else if (how == 1) {
            --i;
        } else {
            --j;
        }
    }
}

} // namespace

// Yields byte ranges without empty words: "ab  c¶" gives {0, 2} and {4, 5}. Separators at the end
// leave p equal to begin, and an empty text gives an empty list.
std::vector<WordSpan> splitWords(std::string_view text)
{
    std::vector<WordSpan> words;
    const int len = static_cast<int>(text.size());
    int p = 0;
    while (p < len) {
        while (p < len && separates(text[static_cast<std::size_t>(p)])) {
            ++p;
        }
        const int begin = p;
        while (p < len && !separates(text[static_cast<std::size_t>(p)])) {
            ++p;
        }
        if (p > begin) {
            words.push_back({begin, p});
        }
    }
    return words;
}

int letterDistance(std::string_view a, std::string_view b, int limit)
{
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    if (std::abs(n - m) > limit) {
        return limit + 1;
    }
    // Three rows of the optimal-string-alignment table.
    std::vector<int> twoBack(static_cast<std::size_t>(m + 1));
    std::vector<int> back(static_cast<std::size_t>(m + 1));
    std::vector<int> row(static_cast<std::size_t>(m + 1));
    for (int j = 0; j <= m; ++j) {
        back[static_cast<std::size_t>(j)] = j;
    }
    for (int i = 1; i <= n; ++i) {
        row[0] = i;
        int rowMin = row[0];
        for (int j = 1; j <= m; ++j) {
            const auto uj = static_cast<std::size_t>(j);
            const char ca = a[static_cast<std::size_t>(i - 1)];
            const char cb = b[uj - 1];
            int best = std::min({back[uj] + 1, row[uj - 1] + 1, back[uj - 1] + (ca == cb ? 0 : 1)});
            // For "hreceg" against "herceg", at i = 3 and j = 3 the letters r and e stand
            // crosswise. The cost is that of "h" against "h", two rows back, plus 1: in all 1
            // instead of 2.
            if (i > 1 && j > 1 && ca == b[uj - 2] && a[static_cast<std::size_t>(i - 2)] == cb) {
                best = std::min(best, twoBack[uj - 2] + 1);
            }
            row[uj] = best;
            rowMin = std::min(rowMin, best);
        }
        // Later rows cannot come back under the limit. A swap reads the row before this one, but
        // the minimum there is at most one lower and the swap adds 1.
        if (rowMin > limit) {
            return limit + 1;
        }
        // The finished row becomes back and the oldest one scratch space. The result is therefore
        // read from back, which also holds the right answer when a is empty.
        std::swap(twoBack, back);
        std::swap(back, row);
    }
    return std::min(back[static_cast<std::size_t>(m)], limit + 1);
}

bool wordsPair(std::string_view etalonWord, std::string_view workWord)
{
    const std::size_t longer = std::max(etalonWord.size(), workWord.size());
    if (longer == 0) {
        return true;
    }
    // One edit is allowed up to 4 bytes, two up to 8, three beyond. The same number limits the
    // distance, so a hopeless comparison stops early.
    const int allowed = longer <= 4 ? 1 : longer <= 8 ? 2 : 3;
    return letterDistance(etalonWord, workWord, allowed) <= allowed;
}

WordAlignment alignWords(const std::vector<std::string_view> &etalonWords,
                         const std::vector<std::string_view> &workWords,
                         const AlignmentLimits &limits)
{
    std::unordered_map<std::string_view, int> numbers;
    numbers.reserve(etalonWords.size() + workWords.size());
    const auto numbered = [&](const std::vector<std::string_view> &words) {
        std::vector<int> out;
        out.reserve(words.size());
        for (const std::string_view word : words) {
            // A new word gets the map's size before the insertion, a known one keeps its number: a
            // b a becomes 0 1 0. One map serves both lists, so equal numbers mean equal words.
            out.push_back(
                numbers.try_emplace(word, static_cast<int>(numbers.size())).first->second);
        }
        return out;
    };
    const std::vector<int> a = numbered(etalonWords);
    const std::vector<int> b = numbered(workWords);
    Difference difference(a, b, limits.maxSearchSteps);
    difference.run();
    // Text typed twice: of two equal stretches the later is the one typed in addition. A run
    // of added words slides forward over the equal words after it.
    std::vector<bool> &added = difference.changedB;
    const std::size_t typed = b.size();
    for (std::size_t start = 0; start < typed;) {
        if (!added[start]) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < typed && added[end]) {
            ++end;
        }
        // Each move unmarks the first added word and marks the equal word behind the run, so the
        // number of matches stays the same. Words 0 1 0 1 2 with the first two added end up with
        // the third and fourth added. A further added run that is reached joins in.
        while (end < typed && !added[end] && b[start] == b[end]) {
            added[start] = false;
            added[end] = true;
            ++start;
            ++end;
            while (end < typed && added[end]) {
                ++end;
            }
        }
        start = end;
    }

    WordAlignment out;
    out.bounded = difference.bounded;
    out.workToEtalon.assign(workWords.size(), -1);
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    int i = 0;
    int j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && !difference.changedA[static_cast<std::size_t>(i)]
            && !difference.changedB[static_cast<std::size_t>(j)]) {
            out.workToEtalon[static_cast<std::size_t>(j)] = i;
            ++out.pairedWords;
            ++out.equalWords;
            ++i;
            ++j;
            continue;
        }
        const int e0 = i;
        const int w0 = j;
        while (i < n && difference.changedA[static_cast<std::size_t>(i)]) {
            ++i;
        }
        while (j < m && difference.changedB[static_cast<std::size_t>(j)]) {
            ++j;
        }
        if (i == e0 && j == w0) {
            // Only one side has words left and they are all unchanged: cannot happen with a
            // consistent difference, but never loop on it.
            break;
        }
        // A run with one side empty is purely skipped or added text. A run above the limit is left
        // unpaired too, and its work words keep -1.
        if (i > e0 && j > w0
            && static_cast<long long>(i - e0) * (j - w0) <= limits.maxPairingCells) {
            pairRun(etalonWords, workWords, e0, i, w0, j, out);
        }
    }
    // A short common word can stand alone between two gaps where an equal word next to its
    // neighbour would do as well; it moves there, so that a skipped stretch stays one run.
    std::vector<int> &map = out.workToEtalon;
    for (std::size_t w = 1; w + 1 < map.size(); ++w) {
        const int before = map[w - 1];
        const int k = map[w];
        const int after = map[w + 1];
        // Only a word with a gap on both sides can move. If its neighbours map to 3 and 20 and it
        // maps to 10, an equal etalon word at 19 takes it, and 4 to 18 become one skipped run. The
        // new place lies between the neighbours, so the order holds and the counts do not change.
        if (before < 0 || k < 0 || after < 0 || k <= before + 1 || after <= k + 1) {
            continue;
        }
        const std::string_view word = etalonWords[static_cast<std::size_t>(k)];
        if (etalonWords[static_cast<std::size_t>(after - 1)] == word) {
            map[w] = after - 1;
        } else if (etalonWords[static_cast<std::size_t>(before + 1)] == word) {
            map[w] = before + 1;
        }
    }
    return out;
}

bool isCopyOfEtalon(int pairedWords, int workWords)
{
    // The product is formed in long long so that it cannot overflow an int. Of 10 work words 4
    // have to pair, as 9 is too few and 12 is enough.
    return workWords > 0 && 3LL * pairedWords >= workWords;
}

} // namespace kx

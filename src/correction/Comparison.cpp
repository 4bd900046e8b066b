// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/Comparison.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Keystrokes.h"
#include "core/Text.h"
#include "core/TextLines.h"
#include "correction/Similarity.h"

namespace kx {

namespace {

constexpr int kNoChar = -1; // what a position below 1 reads as: equal to nothing
constexpr int kWalkChars = 256; // a walk line holds its text, then spaces as far as needed
constexpr int kMissingLineSpaces = 70;
constexpr int kPrefixColumns = 2;
constexpr int kRowMarks = kMarkColumns + 1; // column flags 0 … 200 of the row being walked

// A line of the character walk. It reads as its text followed by spaces without end (the
// padding goes on), and a position below 1 reads as no character at all.
class WalkLine
{
public:
    void assign(std::string_view text)
    {
        m_length = std::min(text::length(text), kWalkChars);
        if (m_length > 0) {
            std::memcpy(m_chars.data(), text.data(), static_cast<std::size_t>(m_length));
        }
        std::fill(m_chars.begin() + m_length, m_chars.end(), ' ');
        m_extent = m_length;
    }

    int length() const { return m_length; }

    int at(int pos) const
    {
        if (pos < 1) {
            return kNoChar;
        }
        if (pos > kWalkChars) {
            return ' ';
        }
        return static_cast<unsigned char>(m_chars[static_cast<std::size_t>(pos - 1)]);
    }

    void set(int pos, char c)
    {
        if (pos >= 1 && pos <= kWalkChars) {
            m_chars[static_cast<std::size_t>(pos - 1)] = c;
            if (c != ' ') {
                m_extent = std::max(m_extent, pos);
            }
        }
    }

    // Characters from..to−1 (1-based), clipped to the buffer; past it everything is space.
    std::string_view span(int from, int to) const
    {
        from = std::max(from, 1);
        to = std::min(to, kWalkChars + 1);
        if (to <= from) {
            return {};
        }
        return {m_chars.data() + (from - 1), static_cast<std::size_t>(to - from)};
    }

    // The first space at or after `pos`: the closing space of the word running through it.
    int closingSpace(int pos) const
    {
        int q = std::max(pos, 1);
        while (q <= m_extent && at(q) != ' ') {
            ++q;
        }
        return q;
    }

    // The first non-space after the closing space of the word at `pos`: the next word.
    // Words are runs of characters between spaces, so runs of spaces are passed over.
    int nextWordStart(int pos) const
    {
        int q = closingSpace(pos);
        while (q <= m_extent && at(q) == ' ') {
            ++q;
        }
        return q > m_extent ? kWalkChars + 1 : q;
    }

    // The word from `pos` up to its closing space.
    std::string_view wordFrom(int pos) const { return span(pos, closingSpace(pos)); }

    // Where the run of non-spaces holding `pos` begins (`pos` itself on a space).
    int wordStart(int pos) const
    {
        if (at(pos) == ' ' || at(pos) == kNoChar) {
            return pos;
        }
        int q = pos;
        while (q > 1 && at(q - 1) != ' ') {
            --q;
        }
        return q;
    }

    // Position of the last space among 1 … `upTo`, 0 when none.
    int lastSpace(int upTo) const
    {
        for (int q = std::min(upTo, kWalkChars); q >= 1; --q) {
            if (at(q) == ' ') {
                return q;
            }
        }
        return 0;
    }

private:
    std::array<char, kWalkChars> m_chars {};
    int m_length = 0;
    int m_extent = 0; // past this position there are only spaces
};

bool sameChar(int a, int b)
{
    return a != kNoChar && a == b;
}

// n characters of `a` from x equal n characters of `b` from y.
bool sameWindow(const WalkLine &a, int x, const WalkLine &b, int y, int n)
{
    for (int t = 0; t < n; ++t) {
        if (!sameChar(a.at(x + t), b.at(y + t))) {
            return false;
        }
    }
    return true;
}

std::string_view prefix5(std::string_view s)
{
    return s.substr(0, std::min<std::size_t>(s.size(), 5));
}

// a1 followed directly by a2 equals b1 followed directly by b2.
bool sameJoined(std::string_view a1, std::string_view a2, std::string_view b1, std::string_view b2)
{
    if (a1.size() + a2.size() != b1.size() + b2.size()) {
        return false;
    }
    auto charOf = [](std::string_view x, std::string_view y, std::size_t i) {
        return i < x.size() ? x[i] : y[i - x.size()];
    };
    for (std::size_t i = 0; i < a1.size() + a2.size(); ++i) {
        if (charOf(a1, a2, i) != charOf(b1, b2, i)) {
            return false;
        }
    }
    return true;
}

bool corresponds(std::string_view etalonLine, std::string_view workLine)
{
    return similarity(etalonLine, workLine).corresponds();
}

// Errors of a compared row: its text followed by " A" falls into words, each ending
// before a space that is followed by a non-space (that space belongs to no word); every
// word holding a marked column counts, at most 3.
int rowWordErrors(std::string_view row,
                  const std::array<std::uint8_t, kRowMarks> &marks,
                  int lastMarked)
{
    const int length = text::length(row) + 2;
    auto charAt = [&](int p) {
        return p <= text::length(row) ? row[static_cast<std::size_t>(p - 1)]
                                      : (p == length ? 'A' : ' ');
    };
    // Past the last marked column no word gains a mark: the word running there is the
    // last one that can count.
    const int end = std::min({length, lastMarked, kRowMarks - 1});
    int words = 0;
    bool marked = false;
    for (int p = 1; p <= end; ++p) {
        if (charAt(p) == ' ' && p < length && charAt(p + 1) != ' ') {
            words += marked ? 1 : 0;
            marked = false;
            continue;
        }
        if (marks[static_cast<std::size_t>(p)] != 0) {
            marked = true;
        }
    }
    words += marked ? 1 : 0;
    return std::min(words, 3);
}

// R as given, at most 115; when the caller left it 0, longest work line + 9.
int reportWidthFor(const LineTable &work, int given)
{
    if (given > 0) {
        return std::min(given, kSlotChars);
    }
    int longest = 0;
    for (int i = 1; i <= std::clamp(work.count(), 0, kMaxLines); ++i) {
        longest = std::max(longest, work.length(i));
    }
    return std::min(longest + 9, kSlotChars);
}

class Comparer
{
public:
    Comparer(CorrectionTables &tables, const ComparisonSettings &settings)
        : m_t(tables)
        , m_s(settings)
        , m_width(reportWidthFor(tables.work, settings.reportWidth))
        , m_workCount(std::clamp(tables.work.count(), 0, kMaxLines))
    {
        m_out.reserve(4 * kWalkChars);
        m_rowText.reserve(4 * kWalkChars);
    }

    ComparisonResult run();

private:
    int etalonCount() const { return m_t.etalon.count(); }

    void pairRows();
    // Steps 5 … 11 of the pairing for row k; may add a second row (k grows).
    void pairRow(int &k, int wi, int ei, std::string_view w, std::string_view e);
    void handleRest();
    void countErrorsAndPrefix();

    void appendRepeat();
    bool repeatDue(int wi) const;

    void storeRow(int row, std::string_view text);
    void completeRow(int row, int wi, std::string_view out);
    void missingLineRow(int row, RowKind kind);
    void pairLines(int row, int wi, int ei);
    void setMark(int row, int column, std::uint8_t value = 1);
    void markColumns(int row, int first, int last);

    // The character walk of one row and its pieces.
    void compareRow(int row, int wi, int ei, std::string_view w, std::string_view e);
    void append(int c, bool marked);
    void wrong();
    void omitted();
    void mismatch();
    void extraFirstWord();
    bool leftOutWord();
    bool leftOutWordNoticedLate();
    bool wrongWord();
    void lineJoined();

    CorrectionTables &m_t;
    const ComparisonSettings &m_s;
    int m_width;
    int m_workCount;
    int m_workStart = 1;
    EtalonBodyStart m_body;
    std::string_view m_bodyStartLine;
    int m_running = 0;
    int m_rows = 0;
    int m_wOffset = 0;
    int m_eOffset = 0;
    bool m_repeat = false;

    // Walk state of the row being compared.
    WalkLine m_w;
    WalkLine m_e;
    int m_iw = 0;
    int m_ie = 0;
    int m_lenW = 0;
    int m_lenE = 0;
    int m_walkRow = 0;
    bool m_joinTested = false;
    bool m_joinApplies = false;
    bool m_joinNext = false; // the next etalon line was typed into this row
    bool m_joinSecond = false; // the one after it was
    int m_wi = 0;
    int m_ei = 0;
    std::string m_out;
    std::array<std::uint8_t, kRowMarks> m_rowMarks {}; // marks of m_out, by column
    int m_lastMarked = 0; // no column past this one is marked
    std::string m_rowText;
};

ComparisonResult Comparer::run()
{
    LineTable &etalon = m_t.etalon;
    etalon.setCount(std::clamp(etalon.count(), 0, kMaxLines));
    m_t.report.clear();
    m_t.marks.clearRows(0, kTableSlots - 1);
    m_t.rowKind.fill(RowKind::Plain);
    m_t.rowErrors.fill(0);
    m_t.emptyLineBeforeRepeat.fill(false);
    m_t.rowPairing.fill(RowPairing {});

    m_body = findEtalonBodyStart(etalon, m_s.etalonWasCut ? m_s.firstBodyLine : 0);
    m_bodyStartLine = etalon.line(m_body.line);
    m_workStart = findWorkBodyStart(m_t.work, m_s, m_body, m_bodyStartLine);
    m_eOffset = m_body.line - m_workStart;
    m_wOffset = 0;
    for (int i = 1; i < m_workStart; ++i) {
        storeRow(i, m_t.work.line(i));
    }

    pairRows();
    handleRest();
    m_t.report.setCount(m_rows);
    countErrorsAndPrefix();

    ComparisonResult result;
    result.workStart = m_workStart;
    result.etalonStart = m_body.line;
    result.etalonBodyLength = m_body.bodyLength;
    result.starFlag = m_body.star;
    result.rows = m_rows;
    for (int r = m_workStart; r <= m_rows; ++r) {
        result.totalErrors += m_t.rowErrors[static_cast<std::size_t>(r)];
    }
    result.runningCount = m_running;
    return result;
}

void Comparer::storeRow(int row, std::string_view text)
{
    if (row >= 1 && row <= kMaxLines) {
        m_t.report.store(row, text);
    }
}

// Marks are written two columns to the right at once, where the row prefix will put them.
void Comparer::setMark(int row, int column, std::uint8_t value)
{
    if (row >= 1 && row <= kMaxLines && column >= 1) {
        m_t.marks.setMark(row, column + kPrefixColumns, value);
    }
}

void Comparer::markColumns(int row, int first, int last)
{
    for (int c = std::max(first, 1); c <= std::min(last, kMarkColumns); ++c) {
        setMark(row, c);
    }
}

void Comparer::pairLines(int row, int wi, int ei)
{
    if (row >= 1 && row <= kMaxLines) {
        RowPairing &pairing = m_t.rowPairing[static_cast<std::size_t>(row)];
        pairing.workLine = static_cast<std::int16_t>(std::clamp(wi, 0, kTableSlots - 1));
        pairing.etalonLine = static_cast<std::int16_t>(std::clamp(ei, 0, kTableSlots - 1));
    }
}

void Comparer::missingLineRow(int row, RowKind kind)
{
    if (row < 1 || row > kMaxLines) {
        return;
    }
    std::string text = "* * *";
    text.append(kMissingLineSpaces, ' ');
    storeRow(row, text);
    setMark(row, 1);
    setMark(row, 3);
    setMark(row, 5);
    m_t.rowKind[static_cast<std::size_t>(row)] = kind;
}

// Row completion: the running keystroke count goes on, and the row is the output text
// padded to R − 9 with the count after it, the count giving way to a longer text.
void Comparer::completeRow(int row, int wi, std::string_view out)
{
    if (row < 1 || row > kMaxLines) {
        return; // past the report's last row: nothing is made or counted
    }
    const std::string_view workLine = m_t.work.line(wi);
    if (wi < m_workCount) {
        if (m_s.lineMode) {
            m_running += 1;
        } else if (workLine.empty()) {
            m_running += 2;
        }
    }
    m_running += keystrokeCount(workLine);

    const int textWidth = m_width - 9;
    m_rowText.assign(out);
    if (text::length(m_rowText) < textWidth) {
        m_rowText.append(static_cast<std::size_t>(textWidth - text::length(m_rowText)), ' ');
    }
    std::string count = text::rightAligned(m_running, 5);
    if (text::length(m_rowText) > textWidth) {
        const int room = std::max(0, (m_width - 4) - text::length(m_rowText));
        if (room < text::length(count)) {
            count.erase(0, count.size() - static_cast<std::size_t>(room));
        }
    }
    m_rowText += count;
    storeRow(row, m_rowText);
}

bool Comparer::repeatDue(int wi) const
{
    const LineTable &work = m_t.work;
    if (wi + 1 == m_workCount && work.length(wi + 1) < 4) {
        return true;
    }
    if (wi + 2 == m_workCount && work.length(wi + 2) < 4) {
        return true;
    }
    return corresponds(m_bodyStartLine, work.line(wi + 2))
        || corresponds(m_bodyStartLine, work.line(wi + 1));
}

// The student reached the end of the etalon and started again: the etalon body is
// appended once more, as far as the table holds it.
void Comparer::appendRepeat()
{
    LineTable &etalon = m_t.etalon;
    for (int j = 0; j < m_body.bodyLength && etalon.count() < kMaxLines; ++j) {
        const int to = etalon.count() + 1;
        etalon.store(to, etalon.line(m_body.line + j));
        etalon.setCount(to);
    }
}

void Comparer::pairRows()
{
    int k = m_workStart - 1;
    do {
        ++k;
        const int wi = k + m_wOffset;
        const int ei = k + m_eOffset;
        if (wi < m_workCount && ei == etalonCount() && repeatDue(wi)) {
            m_repeat = true;
        }
        const std::string_view w = m_t.work.line(wi);
        const std::string_view e = pairedEtalonText(m_t.etalon.line(ei), w);
        pairRow(k, wi, ei, w, e);

        // After an extra work line the etalon line is taken again, so no repeat yet.
        if (k + m_eOffset == etalonCount() && m_repeat) {
            m_repeat = false;
            appendRepeat();
        }
    } while (k + m_wOffset < m_workCount && k + m_eOffset < etalonCount() && k < kMaxLines);
    m_rows = std::min(k, kMaxLines);
}

void Comparer::pairRow(int &k, int wi, int ei, std::string_view w, std::string_view e)
{
    const LineTable &work = m_t.work;
    const LineTable &etalon = m_t.etalon;
    const int eCount = etalonCount();

    if (w == e) {
        completeRow(k, wi, w);
        pairLines(k, wi, ei);
        return;
    }
    if (corresponds(e, w)) {
        compareRow(k, wi, ei, w, e);
        return;
    }
    if (text::length(w) > 8 && text::length(e) > 8) {
        int h = 9;
        for (int i = 1; i <= 8; ++i) {
            if (text::at(w, i) == ' ') {
                h = i;
                break;
            }
        }
        if (corresponds(e.substr(static_cast<std::size_t>(h)), w)) {
            compareRow(k, wi, ei, w, e);
            return;
        }
    }
    if (ei + 1 <= eCount && wi + 1 <= m_workCount
        && corresponds(etalon.line(ei + 1), work.line(wi + 1))) {
        compareRow(k, wi, ei, w, e);
        return;
    }
    // One etalon line left out: the work line is taken again in the next row.
    if (ei + 1 <= eCount && corresponds(etalon.line(ei + 1), w)) {
        missingLineRow(k, RowKind::MissingEtalonLine);
        pairLines(k, 0, ei);
        m_wOffset -= 1;
        return;
    }
    // One work line typed in addition (or an empty line where the etalon starts again).
    if (wi + 1 <= m_workCount) {
        const bool emptyBeforeRepeat = w.empty() && e == m_bodyStartLine;
        if (emptyBeforeRepeat || corresponds(e, work.line(wi + 1))) {
            if (emptyBeforeRepeat && ei >= 0 && ei < kTableSlots) {
                m_t.emptyLineBeforeRepeat[static_cast<std::size_t>(ei)] = true;
            }
            completeRow(k, wi, w);
            pairLines(k, wi, 0);
            if (!emptyBeforeRepeat && k <= kMaxLines) {
                markColumns(k, 1, m_width - 3);
                m_t.rowKind[static_cast<std::size_t>(k)] = RowKind::ExtraWorkLine;
            }
            m_eOffset -= 1;
            return;
        }
    }
    if (ei + 2 <= eCount && corresponds(etalon.line(ei + 2), w)) {
        missingLineRow(k, RowKind::MissingEtalonLine);
        pairLines(k, 0, ei);
        ++k;
        missingLineRow(k, RowKind::SecondMissingEtalonLine);
        pairLines(k, 0, ei + 1);
        m_wOffset -= 2;
        return;
    }
    if (wi + 2 <= m_workCount && corresponds(e, work.line(wi + 2))) {
        completeRow(k, wi, w);
        pairLines(k, wi, 0);
        if (k <= kMaxLines) {
            markColumns(k, 1, m_width - 3);
            m_t.rowKind[static_cast<std::size_t>(k)] = RowKind::ExtraWorkLine;
        }
        ++k;
        completeRow(k, wi + 1, work.line(wi + 1));
        pairLines(k, wi + 1, 0);
        if (k <= kMaxLines) {
            markColumns(k, 1, m_width - 3);
            m_t.rowKind[static_cast<std::size_t>(k)] = RowKind::SecondExtraWorkLine;
        }
        m_eOffset -= 2;
        return;
    }
    compareRow(k, wi, ei, w, e);
}

void Comparer::handleRest()
{
    if (m_rows >= kMaxLines) {
        return;
    }
    int k = m_rows;
    const int lastWi = k + m_wOffset;
    const int lastEi = k + m_eOffset;
    if (lastWi >= m_workCount && lastEi >= etalonCount()) {
        ++k;
        storeRow(k, " ");
    } else {
        for (int wi = lastWi + 1; wi <= m_workCount && k < kMaxLines; ++wi) {
            ++k;
            const std::string_view line = m_t.work.line(wi);
            storeRow(k, line);
            pairLines(k, wi, 0);
            markColumns(k, 1, text::length(line));
        }
        if (lastEi < etalonCount() && k < kMaxLines) {
            ++k;
            storeRow(k, "**");
            markColumns(k, 1, 2);
        }
    }
    m_rows = k;
}

void Comparer::countErrorsAndPrefix()
{
    for (int r = 1; r <= m_rows; ++r) {
        const auto slot = static_cast<std::size_t>(r);
        const RowKind kind = m_t.rowKind[slot];
        int errors = 0;
        if (r >= m_workStart) {
            switch (kind) {
            case RowKind::MissingEtalonLine:
            case RowKind::ExtraWorkLine:
                errors = 2;
                break;
            case RowKind::Compared:
                errors = m_t.rowErrors[slot]; // counted when the row was finished
                break;
            default:
                break;
            }
        }
        m_t.rowErrors[slot] = errors;

        // The marks already stand past the prefix; the prefix itself is marked unless
        // it would read "0>", which becomes two spaces.
        char prefix[2] = {' ', ' '};
        if (kind == RowKind::Plain || errors % 10 != 0) {
            m_t.marks.setMark(r, 1);
            m_t.marks.setMark(r, 2);
        }
        if (kind != RowKind::Plain && errors % 10 != 0) {
            prefix[0] = static_cast<char>('0' + errors % 10);
            prefix[1] = '>';
        }
        m_rowText.assign(prefix, 2);
        m_rowText += m_t.report.line(r);
        m_t.report.store(r, m_rowText);
    }
}

// --- The character walk -------------------------------------------------------------

void Comparer::append(int c, bool marked)
{
    m_out.push_back(static_cast<char>(c == kNoChar ? ' ' : c));
    if (marked) {
        const int column = text::length(m_out);
        if (column < kRowMarks) {
            m_rowMarks[static_cast<std::size_t>(column)] = 1;
            m_lastMarked = std::max(m_lastMarked, column);
        }
        setMark(m_walkRow, column);
    }
}

void Comparer::omitted()
{
    append('*', true);
    m_iw -= 1;
}

void Comparer::wrong()
{
    int x = m_w.at(m_iw);
    const bool doubledSpace = x == ' ' && m_w.at(m_iw - 1) == ' ' && m_e.at(m_ie - 1) == ' '
        && sameChar(m_w.at(m_iw + 1), m_e.at(m_ie));
    const bool closingHyphen = x == '-' && m_iw == m_lenW;
    if (doubledSpace || closingHyphen) {
        append(x, false);
        return;
    }
    if (x == ' ') {
        x = '_';
        m_w.set(m_iw, '_');
    }
    append(x, true);
}

void Comparer::mismatch()
{
    const WalkLine &e = m_e;
    const WalkLine &w = m_w;
    const int iw = m_iw;
    const int ie = m_ie;
    if (sameWindow(e, ie + 1, w, iw + 1, 2)) { // wrong character
        wrong();
    } else if (sameWindow(e, ie + 1, w, iw, 2)) { // one left out
        omitted();
    } else if (sameWindow(e, ie, w, iw + 1, 2)) { // one added
        wrong();
        m_ie -= 1;
    } else if (sameWindow(e, ie + 2, w, iw + 2, 2)) { // two wrong
        wrong();
    } else if (sameWindow(e, ie + 2, w, iw, 2)) { // two left out
        omitted();
        m_iw += 1;
        omitted();
        m_ie += 1;
    } else if (sameWindow(e, ie, w, iw + 2, 2)) { // two added
        wrong();
        m_ie -= 1;
    } else if (sameWindow(e, ie + 3, w, iw, 3)) { // three left out
        omitted();
        m_iw += 1;
        omitted();
        m_iw += 1;
        omitted();
        m_ie += 2;
    } else if (sameWindow(e, ie, w, iw + 3, 3)) { // three added
        wrong();
        m_iw += 1;
        wrong();
        m_iw += 1;
        wrong();
        m_ie -= 1;
    } else if (iw == 1 && sameWindow(e, ie + 4, w, iw, 5)) { // four left out at line start
        for (int n = 0; n < 4; ++n) {
            if (n > 0) {
                m_iw += 1;
            }
            omitted();
        }
        m_ie += 3;
    } else if (iw == 1 && sameWindow(e, ie + 5, w, iw, 5)) { // five left out at line start
        for (int n = 0; n < 5; ++n) {
            if (n > 0) {
                m_iw += 1;
            }
            omitted();
        }
        m_ie += 4;
    } else if (!leftOutWord() && !leftOutWordNoticedLate() && !wrongWord()) {
        lineJoined();
    }
}

// A word typed at the start of the line that the etalon does not have.
void Comparer::extraFirstWord()
{
    const WalkLine &w = m_w;
    const WalkLine &e = m_e;
    const int cw1 = w.closingSpace(m_iw);
    const int s2 = w.nextWordStart(m_iw);
    const int cw2 = w.closingSpace(s2);
    const int s3 = w.nextWordStart(s2);
    const int cw3 = w.closingSpace(s3);
    const int ce1 = e.closingSpace(m_ie);
    const int se2 = e.nextWordStart(m_ie);
    const int ce2 = e.closingSpace(se2);

    // The etalon word before ie: empty at the line start.
    std::string_view e0;
    int ce0 = 0;
    if (m_ie > 1) {
        int p = m_ie - 1;
        while (p >= 1 && e.at(p) == ' ') {
            --p;
        }
        const int end = p;
        while (p >= 1 && e.at(p) != ' ') {
            --p;
        }
        if (end >= 1) {
            e0 = e.span(p + 1, end + 1);
            ce0 = end + 1;
        }
    }
    const int lastButOneW = m_lenW - 1;
    const int lastButOneE = m_lenE - 1;
    if (cw1 == lastButOneW || cw2 == lastButOneW || cw3 == lastButOneW || ce1 == lastButOneE
        || ce2 == lastButOneE || (ce0 > 0 && ce0 == lastButOneE)) {
        return;
    }
    const std::string_view w1 = w.span(m_iw, cw1);
    const std::string_view w2 = w.span(s2, cw2);
    const std::string_view w3 = w.span(s3, cw3);
    const std::string_view e1 = e.span(m_ie, ce1);
    const std::string_view e2 = e.span(se2, ce2);
    if (w1 == e1 || !sameJoined(w2, w3, e1, e2) || (e1 == e2 && e2 == e0)) {
        return;
    }
    for (const char c : w1) {
        append(static_cast<unsigned char>(c), true);
    }
    // The spaces after the extra word are copied as they stand, so the output keeps in
    // step with the work line however many there are.
    const int spacesEnd = std::min(s2, std::max(cw1 + 1, m_lenW + 1));
    for (int p = cw1; p < spacesEnd; ++p) {
        append(' ', false);
    }
    m_iw = spacesEnd;
}

// The student left out the etalon word at ie: the work word matches the one after it.
bool Comparer::leftOutWord()
{
    if (m_w.at(m_iw - 1) != ' ' || m_e.at(m_ie - 1) != ' ') {
        return false;
    }
    const int cw = m_w.closingSpace(m_iw);
    const int ce = m_e.closingSpace(m_ie);
    if (cw == m_lenW || ce == m_lenE - 1) {
        return false;
    }
    const std::string_view wp = prefix5(m_w.wordFrom(m_iw));
    const std::string_view ep = prefix5(m_e.wordFrom(m_e.nextWordStart(m_ie)));
    if (wp != ep) {
        return false;
    }
    for (int p = m_ie; p < ce; ++p) {
        append('*', true);
    }
    append(' ', false);
    m_ie = ce;
    m_iw -= 1;
    return true;
}

// The student left out an etalon word and typed a few characters of the next one before
// the walk noticed: those characters are taken back and the left-out word is charged.
bool Comparer::leftOutWordNoticedLate()
{
    int s = 0;
    for (int p = m_iw - 1; p >= 1; --p) {
        if (m_w.at(p) == ' ') {
            s = p;
            break;
        }
    }
    if (s <= 1) {
        return false;
    }
    const std::string_view wc = m_w.span(s + 1, m_w.closingSpace(s + 1));
    const int nextStart = m_e.nextWordStart(m_ie);
    const std::string_view en = m_e.wordFrom(nextStart);
    if (wc != en) {
        return false;
    }
    // On the closing space of the current etalon word, that word is the one before it.
    int current = m_ie;
    while (current > 1 && m_e.at(current) == ' ') {
        --current;
    }
    const int wordStart = m_e.wordStart(current);
    if (wordStart <= 2) {
        return false;
    }
    const int taken = std::min(m_iw - s - 1, text::length(m_out));
    for (int n = 0; n < taken; ++n) {
        const int column = text::length(m_out);
        if (column < kRowMarks) {
            m_rowMarks[static_cast<std::size_t>(column)] = 0;
        }
        setMark(m_walkRow, column, 0);
        m_out.pop_back();
    }
    for (int p = wordStart; p < m_e.closingSpace(current); ++p) {
        append('*', true);
    }
    append(' ', false);
    m_iw = s; // the walk goes on at s + 1 and at the next etalon word
    m_ie = nextStart - 1;
    return true;
}

// A wrong word: the next words of both lines agree again.
bool Comparer::wrongWord()
{
    const int cw = m_w.closingSpace(m_iw);
    const int ce = m_e.closingSpace(m_ie);
    if (cw == m_lenW || ce == m_lenE) {
        return false;
    }
    const std::string_view wn = prefix5(m_w.wordFrom(m_w.nextWordStart(m_iw)));
    const std::string_view en = prefix5(m_e.wordFrom(m_e.nextWordStart(m_ie)));
    if (wn != en) {
        return false;
    }
    for (int p = m_iw; p < cw; ++p) {
        append(m_w.at(p), true);
    }
    // On the work word's closing space the work word was cut short: the etalon letters it
    // left out are charged as left-out letters, so that the word counts as an error.
    if (cw == m_iw) {
        for (int p = m_ie; p < ce; ++p) {
            append('*', true);
        }
    }
    append(' ', false);
    m_iw = cw;
    m_ie = ce;
    return true;
}

// Last resort: the student may have joined the next etalon line onto this one; if so the
// rest of the row is compared with that line. Otherwise the character is wrong.
void Comparer::lineJoined()
{
    const LineTable &etalon = m_t.etalon;
    const int eCount = etalonCount();
    // The line tests depend only on the row's lines: worked out once per row.
    if (!m_joinTested) {
        m_joinTested = true;
        const std::string_view nextWork = m_t.work.line(m_wi + 1);
        m_joinApplies = m_ei + 2 <= eCount && m_wi + 1 <= m_workCount
            && !corresponds(etalon.line(m_ei + 1), nextWork);
        m_joinNext =
            m_joinApplies && similarity(etalon.line(m_ei + 2), nextWork).reachesThreshold();
        m_joinSecond = m_joinApplies && !m_joinNext && m_ei + 3 <= eCount
            && similarity(etalon.line(m_ei + 3), nextWork).reachesThreshold();
    }
    if (m_joinApplies) {
        bool joined = false;
        std::string_view newE;
        if (m_joinNext) {
            append('#', false);
            newE = etalon.line(m_ei + 1);
            joined = true;
        } else if (m_joinSecond) {
            newE = etalon.line(m_ei + 2);
            joined = true;
        }
        if (joined) {
            m_e.assign(newE);
            m_lenE = text::length(newE);
            int wSpace = 0;
            for (int q = m_lenW; q >= std::max(m_iw - 4, 1); --q) {
                if (m_w.at(q) == ' ') {
                    wSpace = q;
                    break;
                }
            }
            m_ie = wSpace > 0 ? m_e.lastSpace(m_lenE) + (m_iw - wSpace) : 5;
            if (m_ie > 0 && m_ie < m_lenE && sameChar(m_w.at(m_iw), m_e.at(m_ie))) {
                append(m_w.at(m_iw), false);
                return;
            }
        }
    }
    int x = m_w.at(m_iw);
    if (x == ' ') {
        x = '_';
        m_w.set(m_iw, '_');
    }
    append(x, true);
}

void Comparer::compareRow(int row, int wi, int ei, std::string_view w, std::string_view e)
{
    if (row >= 1 && row <= kMaxLines) {
        m_t.rowKind[static_cast<std::size_t>(row)] = RowKind::Compared;
    }
    pairLines(row, wi, ei);
    m_walkRow = row;
    m_joinTested = false;
    m_wi = wi;
    m_ei = ei;
    m_w.assign(w);
    m_e.assign(e);
    m_lenW = text::length(w);
    m_lenE = text::length(e);
    m_iw = 0;
    m_ie = 0;
    m_out.clear();
    m_rowMarks.fill(0);
    m_lastMarked = 0;

    // Every step moves the walk on, except where a handler steps back to a word start;
    // the cap only guards against a cycle of such steps on garbage input.
    const int maxSteps = 8 * (kWalkChars + m_lenE);
    int steps = 0;
    do {
        ++m_iw;
        ++m_ie;
        if (m_ie < 1) {
            mismatch();
            break;
        }
        if (m_iw == 1 && m_ie + 5 < m_lenE && !sameChar(m_w.at(1), m_e.at(m_ie))) {
            extraFirstWord();
        }
        if (sameChar(m_w.at(m_iw), m_e.at(m_ie))) {
            // Equal characters are appended unmarked one by one until position lenW ends
            // the walk: a run of them is copied at once.
            const int last = std::max(m_lenW, m_iw);
            int run = 1;
            while (m_iw + run <= last && sameChar(m_w.at(m_iw + run), m_e.at(m_ie + run))) {
                ++run;
            }
            m_out.append(m_w.span(m_iw, m_iw + run));
            m_iw += run - 1;
            m_ie += run - 1;
            steps += run - 1;
        } else {
            mismatch();
        }
    } while (m_iw < m_lenW && ++steps < maxSteps);

    if (m_ie < m_lenE && wi < m_workCount) {
        if (!m_t.work.line(wi + 1).empty()) {
            // The rest of the etalon line was not typed.
            while (m_ie < m_lenE) {
                ++m_ie;
                append(m_e.at(m_ie) == ' ' ? ' ' : '*', true);
            }
            completeRow(row, wi, m_out);
        } else {
            // Paragraph ended early: nothing is charged, "#" shows where.
            completeRow(row, wi, m_out);
            if (row >= 1 && row <= kMaxLines) {
                m_t.rowPairing[static_cast<std::size_t>(row)].restNotCharged = true;
            }
            const int pos = m_width - 9;
            if (row >= 1 && row <= kMaxLines && pos >= 1 && pos <= m_t.report.length(row)) {
                m_rowText[static_cast<std::size_t>(pos - 1)] = '#';
                m_t.report.store(row, m_rowText);
            }
        }
    } else {
        completeRow(row, wi, m_out);
    }
    if (row >= 1 && row <= kMaxLines) {
        m_t.rowErrors[static_cast<std::size_t>(row)] =
            rowWordErrors(m_t.report.line(row), m_rowMarks, m_lastMarked);
    }
}

} // namespace

std::string_view pairedEtalonText(std::string_view etalonLine, std::string_view workLine)
{
    std::string_view e = etalonLine;
    if (!e.empty() && e.front() == '*') {
        e.remove_prefix(1);
    }
    if (!e.empty() && !workLine.empty() && workLine.front() != ' ' && e.front() == ' ') {
        e.remove_prefix(1);
    }
    return e;
}

EtalonBodyStart findEtalonBodyStart(const LineTable &etalon, int cutBodyStart)
{
    const int n = std::clamp(etalon.count(), 0, kMaxLines);
    EtalonBodyStart body;
    if (cutBodyStart > 0) {
        body.line = cutBodyStart;
    } else {
        body.line = n + 1;
        for (int i = 1; i <= n - 1; ++i) {
            if (isBlankLine(etalon.line(i)) && !etalon.line(i + 1).empty()) {
                body.line = i + 1;
                break;
            }
        }
    }
    if (body.line > 15 || body.line > n) {
        body.line = 1;
    }
    for (int i = 1; i <= std::min(21, n) - 1; ++i) {
        const std::string_view line = etalon.line(i);
        if (line.size() > 1 && line.front() == '*') {
            body.line = i;
            body.star = true;
            break;
        }
    }
    body.bodyLength = n - body.line + 1;
    return body;
}

int findWorkBodyStart(const LineTable &work,
                      const ComparisonSettings &settings,
                      const EtalonBodyStart &etalonBody,
                      std::string_view etalonBodyStartLine)
{
    const int count = std::clamp(work.count(), 0, kMaxLines);
    const int kept = std::max(settings.keptLines, 0);
    const int h = kept > 1 ? kept - 1 : kept;
    int start = count + 1;
    for (int i = h + 1; i <= count - 1; ++i) {
        if (isBlankLine(work.line(i)) && !work.line(i + 1).empty()) {
            start = i + 1;
            break;
        }
    }
    if (settings.storedWork && kept == 0 && settings.firstBodyLine > 0) {
        start = settings.firstBodyLine;
    }
    if (start > kept + 15 || start > count) {
        start = 1;
    }
    if (etalonBody.star) {
        const int etalonLength = text::length(etalonBodyStartLine);
        for (int i = h + 1; i <= count - 2; ++i) {
            const std::string_view line = work.line(i);
            if (line.size() < 2) {
                continue;
            }
            const Similarity sim = similarity(etalonBodyStartLine, line);
            if (sim.corresponds() && std::abs(text::length(line) - etalonLength) < 10
                && sim.score > 0 && sim.threshold > 0) {
                start = i;
                break;
            }
        }
    }
    return start;
}

ComparisonResult compare(CorrectionTables &tables, const ComparisonSettings &settings)
{
    Comparer comparer(tables, settings);
    return comparer.run();
}

} // namespace kx

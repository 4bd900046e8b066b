// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TextLayout.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include "core/Cp1250.h"

namespace kx {

QFont editorFont(int pointSize)
{
    QFont font(QStringLiteral("Courier New"), pointSize);
    font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    font.setFixedPitch(true);
    font.setKerning(false);
    return font;
}

QTextOption editorTextOption()
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

qreal layoutWidthFor(int columns, const QFont &font)
{
    const QFontMetricsF metrics(font);
    return (columns + 0.5) * metrics.horizontalAdvance(QLatin1Char('x'));
}

int editorWrapWidthFor(int columns, const QFont &font, qreal documentMargin)
{
    return qRound(layoutWidthFor(columns, font) + 2 * documentMargin);
}

namespace {

using Ranges = std::vector<std::pair<qsizetype, qsizetype>>;

// A piece of a paragraph longer than this is laid out by Qt a chunk at a time.
constexpr qsizetype kChunkChars = 16384;

// Qt's lines of paragraph[from, to), which starts a display line and ends one, appended to
// `ranges` (positions in the paragraph) until `ranges` holds `maxLines`.
void qtLines(const QString &paragraph,
             qsizetype from,
             qsizetype to,
             qreal width,
             const QFont &font,
             Ranges &ranges,
             std::size_t maxLines)
{
    QTextLayout layout(paragraph.mid(from, to - from), font);
    layout.setTextOption(editorTextOption());
    layout.setCacheEnabled(false);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && ranges.size() < maxLines;
         line = layout.createLine()) {
        line.setLineWidth(width);
        ranges.emplace_back(from + line.textStart(), line.textLength());
    }
    layout.endLayout();
}

// Characters that Qt places one advance apart and may break between anywhere: a run of them
// longer than a line is broken after exactly `columns` of them.
class PlainCharacters
{
public:
    explicit PlainCharacters(const QFont &font)
        : m_metrics(font)
        , m_advance(m_metrics.horizontalAdvance(QLatin1Char('x')))
    {
    }

    bool operator()(QChar c)
    {
        const char16_t code = c.unicode();
        auto found = m_known.find(code);
        if (found == m_known.end()) {
            const bool plain = !c.isSpace() && !c.isMark() && !c.isSurrogate()
                && !c.isNonCharacter() && c.category() != QChar::Other_Control
                && c.category() != QChar::Other_Format && m_metrics.inFont(c)
                && m_metrics.horizontalAdvance(c) == m_advance;
            found = m_known.emplace(code, plain).first;
        }
        return found->second;
    }

private:
    QFontMetricsF m_metrics;
    qreal m_advance;
    std::unordered_map<char16_t, bool> m_known;
};

// Start and length of each display line of `paragraph`, at most `maxLines` of them.
//
// Qt fills a line with whole segments between break opportunities and breaks a segment
// anywhere only when it is alone on its line; to find that out it measures the whole segment
// once per line, which costs the square of a long unbroken run. The lines are the same when
// such a run is broken here: it starts a line of its own, each line takes `columns` of its
// characters while more than a line is left, and Qt lays out the text between the runs.
Ranges lineRanges(const QString &paragraph, int columns, const QFont &font, std::size_t maxLines)
{
    if (columns <= 0 || paragraph.isEmpty()) {
        return {{0, paragraph.size()}};
    }
    const qreal width = layoutWidthFor(columns, font);
    Ranges ranges;
    qsizetype pieceStart = 0;
    // Qt's text between the long runs, a chunk ending at a break opportunity at a time: every
    // line of a chunk but its last is a line of the whole.
    std::vector<qsizetype> breaks;
    auto layOut = [&](qsizetype to) {
        while (pieceStart < to && ranges.size() < maxLines) {
            qsizetype end = to;
            if (to - pieceStart > kChunkChars) {
                const auto last =
                    std::upper_bound(breaks.begin(), breaks.end(), pieceStart + kChunkChars);
                if (last != breaks.begin() && *(last - 1) > pieceStart) {
                    end = *(last - 1);
                }
            }
            const std::size_t before = ranges.size();
            qtLines(
                paragraph, pieceStart, end, width, font, ranges, end == to ? maxLines : SIZE_MAX);
            if (end != to && ranges.size() - before >= 2) {
                // The chunk's last line may go on past the chunk.
                ranges.pop_back();
                pieceStart = ranges.back().first + ranges.back().second;
                ranges.resize(std::min(ranges.size(), maxLines));
                continue;
            }
            if (end != to) {
                // One line held the whole chunk: the rest of the piece goes at once.
                ranges.resize(before);
                qtLines(paragraph, pieceStart, to, width, font, ranges, maxLines);
            }
            pieceStart = to;
        }
    };

    std::optional<PlainCharacters> plain;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, paragraph);
    qsizetype segmentStart = 0;
    for (qsizetype next = finder.toNextBoundary(); next > 0 && ranges.size() < maxLines;
         next = finder.toNextBoundary()) {
        breaks.push_back(next);
        qsizetype wordEnd = next;
        while (wordEnd > segmentStart && paragraph.at(wordEnd - 1) == QLatin1Char(' ')) {
            --wordEnd;
        }
        const qsizetype start = segmentStart;
        segmentStart = next;
        if (wordEnd - start <= columns) {
            continue;
        }
        if (!plain) {
            plain.emplace(font);
        }
        bool broken = true;
        for (qsizetype i = start; i < wordEnd && broken; ++i) {
            broken = (*plain)(paragraph.at(i));
        }
        if (!broken) {
            continue;
        }
        layOut(start);
        qsizetype at = start;
        const auto spaces = [&paragraph](qsizetype from, qsizetype to) {
            return std::all_of(paragraph.begin() + from, paragraph.begin() + to, [](QChar c) {
                return c.isSpace();
            });
        };
        if (!ranges.empty() && spaces(ranges.back().first, start)) {
            // A line of nothing but spaces (opening the paragraph, or after a tab) does not
            // send the run to a line of its own: Qt fills it with what of the run fits. Its
            // line from enough of the run that the run still does not fit is its line of the
            // whole.
            const qsizetype lineStart = ranges.back().first;
            ranges.pop_back();
            qtLines(paragraph,
                    lineStart,
                    std::min(wordEnd, start + 2 * static_cast<qsizetype>(columns) + 2),
                    width,
                    font,
                    ranges,
                    ranges.size() + 1);
            at = ranges.back().first + ranges.back().second;
            if (at < start) {
                // Not all the spaces went on that line: Qt lays the run out after all.
                ranges.pop_back();
                pieceStart = lineStart;
                continue;
            }
        }
        for (; wordEnd - at > columns && ranges.size() < maxLines; at += columns) {
            ranges.emplace_back(at, columns);
        }
        pieceStart = at;
    }
    layOut(paragraph.size());
    if (ranges.empty()) {
        ranges.emplace_back(0, paragraph.size());
    }
    return ranges;
}

} // namespace

QStringList layoutParagraph(const QString &paragraph, int columns, const QFont &font)
{
    QStringList lines;
    for (const auto &[start, length] : lineRanges(paragraph, columns, font, SIZE_MAX)) {
        lines.append(paragraph.mid(start, length));
    }
    return lines;
}

std::vector<std::string>
layoutParagraphCp1250(std::string_view paragraph, int columns, std::size_t maxLines)
{
    // One byte is one UTF-16 unit here, so the ranges index the bytes as well.
    QString text;
    text.reserve(static_cast<qsizetype>(paragraph.size()));
    for (const char c : paragraph) {
        text.append(QChar(static_cast<char16_t>(cp1250::toUnicode(c))));
    }
    std::vector<std::string> out;
    static const QFont font = editorFont();
    for (const auto &[start, length] : lineRanges(text, columns, font, maxLines)) {
        out.emplace_back(
            paragraph.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
    }
    return out;
}

} // namespace kx

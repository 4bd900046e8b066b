// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/TextTools.h"

#include <algorithm>
#include <cmath>

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include "core/Cp1250.h"
#include "core/EditorText.h"
#include "core/LineTable.h"
#include "platform/Cp1250Codec.h"
#include "platform/TextLayout.h"

namespace kx {
namespace {

// Points per centimetre as the page set-up of the supplements converts them.
constexpr double kPointsPerCm = 28.35;
// RTF measures page margins in twips, twentieths of a point.
constexpr int kTwipsPerPoint = 20;

int twips(double centimetres)
{
    // Rounds to the nearest twip, where a plain cast would cut the fraction off: 2 cm is 2 × 28.35
    // × 20 = 1134.
    return static_cast<int>(std::lround(centimetres * kPointsPerCm * kTwipsPerPoint));
}

} // namespace

StatisticsInput statisticsInputForText(std::string_view text, int wrapColumns)
{
    StatisticsInput input;
    const std::vector<std::string> paragraphs = splitParagraphs(text);
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        // The last paragraph gets no end mark: paragraphs "ab" and "cd" give the text "ab¶\r\ncd"
        // and the display lines "ab¶" and "cd".
        const bool marked = p + 1 < paragraphs.size();
        std::vector<std::string> lines = wrapColumns > 0
            ? layoutParagraphCp1250(paragraphs[p], wrapColumns)
            : std::vector<std::string> {paragraphs[p]};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string line = lines[i];
            // The table stops at kMaxLines and cuts its lines to kWorkLineChars, while the display
            // lines and the text go on in full. The copy is taken before the mark is added, so no
            // "¶" of a paragraph end gets into the table.
            if (input.tableLines.size() < static_cast<std::size_t>(kMaxLines)) {
                input.tableLines.push_back(line.substr(0, kWorkLineChars));
            }
            // A wrapped paragraph carries its mark on its last display line only.
            if (marked && i + 1 == lines.size()) {
                line.push_back(cp1250::kPilcrow);
            }
            input.displayLines.push_back(std::move(line));
        }
        // Built from the whole paragraph, not from its wrapped lines, so wrapColumns has no effect
        // on the text.
        input.text += paragraphs[p];
        if (marked) {
            input.text += cp1250::kPilcrow;
            input.text += "\r\n";
        }
    }
    return input;
}

std::vector<std::string> sortedWordEntries(const TextStatistics &statistics)
{
    std::vector<std::string> entries = distinctWordEntries(statistics);
    QCollator collator {QLocale(QLocale::Hungarian, QLocale::Hungary)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(entries.size());
    for (const std::string &entry : entries) {
        // The collator compares Unicode text, so each code page 1250 entry is converted first. Its
        // key is made once here instead of at every comparison.
        keys.push_back(collator.sortKey(fromCp1250(entry)));
    }
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Indices are sorted rather than entries, which keeps keys[i] belonging to entries[i]. For
    // "c", "a", "b" the order becomes 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
        return keys[a].compare(keys[b]) < 0;
    });
    std::vector<std::string> sorted;
    sorted.reserve(entries.size());
    for (const std::size_t i : order) {
        // Each index occurs once in the order, so no entry is moved from twice.
        sorted.push_back(std::move(entries[i]));
    }
    return sorted;
}

std::string statisticsReportFor(const TextStatistics &statistics, std::string_view fileName)
{
    return statisticsReport(statistics, fileName, sortedWordEntries(statistics));
}

rtf::Document
supplementRtf(const SupplementDocument &document, double topMarginCm, double bottomMarginCm)
{
    rtf::Document out;
    out.page.marginLeft = twips(document.leftMarginCm);
    out.page.marginRight = twips(document.rightMarginCm);
    out.page.marginTop = twips(topMarginCm);
    out.page.marginBottom = twips(bottomMarginCm);
    rtf::CharFormat format;
    format.font = "Courier New";
    // RTF counts font sizes in half-points: 12 points become 24.
    format.halfPoints = document.pointSize * 2;
    for (const std::string &text : document.paragraphs) {
        rtf::Paragraph paragraph;
        // An empty text gets no run, but its paragraph is still added below, which keeps blank
        // lines in the output.
        if (!text.empty()) {
            paragraph.runs.push_back({format, text});
        }
        out.paragraphs.push_back(std::move(paragraph));
    }
    return out;
}

} // namespace kx

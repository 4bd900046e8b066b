// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/RecordBuilder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/Cp1250.h"
#include "core/TypingRules.h"
#include "correction/Comparison.h"
#include "correction/CorrectionPipeline.h"
#include "correction/CorrectionTables.h"
#include "correction/Scoring.h"

namespace kx {

namespace {

constexpr char kLeftOut = 0;

// What became of one etalon character.
struct CharacterFate
{
    bool counted = true; // false: past a paragraph the student ended early
    bool right = false;
    char typed = kLeftOut; // when not right: what was typed instead, 0 when left out
};

// Aligns `work` with `etalon` by the fewest edits (a character typed wrong, left out or
// added costs 1 each) and gives the fate of every etalon character. On equal cost a
// character typed instead is preferred to one left out plus one added.
class LineAligner
{
public:
    void align(std::string_view etalon, std::string_view work, std::vector<CharacterFate> &fates)
    {
        const std::size_t n = etalon.size();
        const std::size_t m = work.size();
        const std::size_t width = m + 1;
        m_cost.assign((n + 1) * width, 0);
        for (std::size_t j = 0; j <= m; ++j) {
            m_cost[j] = static_cast<std::uint16_t>(j);
        }
        for (std::size_t i = 1; i <= n; ++i) {
            m_cost[i * width] = static_cast<std::uint16_t>(i);
            for (std::size_t j = 1; j <= m; ++j) {
                const int diagonal =
                    m_cost[(i - 1) * width + j - 1] + (etalon[i - 1] == work[j - 1] ? 0 : 1);
                const int up = m_cost[(i - 1) * width + j] + 1; // etalon character left out
                const int left = m_cost[i * width + j - 1] + 1; // work character added
                m_cost[i * width + j] = static_cast<std::uint16_t>(std::min({diagonal, up, left}));
            }
        }
        fates.assign(n, CharacterFate {});
        std::size_t i = n;
        std::size_t j = m;
        while (i > 0) {
            const int here = m_cost[i * width + j];
            if (j > 0) {
                const bool same = etalon[i - 1] == work[j - 1];
                if (here == m_cost[(i - 1) * width + j - 1] + (same ? 0 : 1)) {
                    fates[i - 1].right = same;
                    fates[i - 1].typed = same ? kLeftOut : work[j - 1];
                    --i;
                    --j;
                    continue;
                }
                if (here == m_cost[i * width + j - 1] + 1) {
                    --j;
                    continue;
                }
            }
            fates[i - 1].right = false;
            fates[i - 1].typed = kLeftOut;
            --i;
        }
    }

private:
    std::vector<std::uint16_t> m_cost;
};

bool isLetter(char c)
{
    const unsigned char u = cp1250::code(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u != 0xD7 && u != 0xF7)
        || u == 0x8A || u == 0x8C || u == 0x8D || u == 0x8E || u == 0x8F || u == 0x9A || u == 0x9C
        || u == 0x9D || u == 0x9E || u == 0x9F || u == 0xA3 || u == 0xA5 || u == 0xAA || u == 0xAF
        || u == 0xB3 || u == 0xB9 || u == 0xBA || u == 0xBC || u == 0xBE || u == 0xBF;
}

// A word worth practising: two letters at least, nothing but letters and inner hyphens.
bool isTextWord(std::string_view word)
{
    if (word.size() < 2 || !isLetter(word.front()) || !isLetter(word.back())) {
        return false;
    }
    return std::all_of(word.begin(), word.end(), [](char c) { return isLetter(c) || c == '-'; });
}

struct Collector
{
    std::array<CharacterTally, 256> characters {};
    std::map<std::pair<unsigned char, unsigned char>, int> confusions;
    std::map<std::string, int> mistyped;
    std::set<std::string> textWords;

    void addLine(std::string_view etalon, const std::vector<CharacterFate> &fates)
    {
        std::size_t start = 0;
        while (start < etalon.size()) {
            std::size_t end = start;
            bool wrongWord = false;
            while (end < etalon.size() && etalon[end] != ' ') {
                wrongWord = addCharacter(etalon[end], fates[end]) || wrongWord;
                ++end;
            }
            if (end > start) {
                const std::string word = lookupForm(etalon.substr(start, end - start));
                if (!word.empty() && wrongWord) {
                    ++mistyped[word];
                }
                if (isTextWord(word) && textWords.size() < kRecordTextWords) {
                    textWords.insert(word);
                }
            }
            if (end < etalon.size()) {
                addCharacter(etalon[end], fates[end]); // the space after the word
            }
            start = end + 1;
        }
    }

    // True when the character counts as typed wrong.
    bool addCharacter(char c, const CharacterFate &fate)
    {
        if (!fate.counted || cp1250::code(c) < 32) {
            return false;
        }
        CharacterTally &tally = characters[cp1250::code(c)];
        tally.character = c;
        ++tally.due;
        if (fate.right) {
            return false;
        }
        ++tally.wrong;
        ++confusions[{cp1250::code(c), cp1250::code(fate.typed)}];
        return true;
    }

    void fill(CorrectionRecord &record) const
    {
        for (const CharacterTally &tally : characters) {
            if (tally.due > 0) {
                record.characters.push_back(tally);
            }
        }
        for (const auto &[key, count] : confusions) {
            record.confusions.push_back(
                {static_cast<char>(key.first), static_cast<char>(key.second), count});
        }
        for (const auto &[word, count] : mistyped) {
            if (record.mistypedWords.size() >= kRecordMistypedWords) {
                break;
            }
            record.mistypedWords.push_back({word, count});
        }
        for (const std::string &word : textWords) {
            record.textWords.push_back({word, 1});
        }
    }
};

} // namespace

std::string etalonFileName(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

CorrectionRecord buildCorrectionRecord(const CorrectionTables &tables,
                                       const CorrectionOutcome &outcome,
                                       const RecordContext &context)
{
    CorrectionRecord record;
    record.dateTime = context.dateTime;
    record.etalonName = etalonFileName(context.etalonPath);
    record.source = context.source;
    record.typingSeconds = std::max(0.0, context.typingSeconds);
    record.work = context.work;
    record.lineMode = outcome.lineMode;
    record.withoutLineFollowing = outcome.withoutLineFollowing;
    if (outcome.stopped || outcome.notACopy) {
        return record;
    }
    const Score &score = outcome.score;
    record.keystrokes = score.keystrokes;
    record.errors = score.errors;
    record.perMille = score.perMille;
    record.hasPerMille = score.hasPerMille;
    record.net = score.net;
    record.perMinute = score.perMinute;
    // A grade is given when the report shows one (not withheld, not without keystrokes).
    const bool withKeys = outcome.gradeText.find('[') != std::string::npos
        || outcome.gradeText.find('(') == std::string::npos;
    record.correctionKeys = withKeys;
    if (score.hasPerMille && !score.uncorrectable
        && !gradeWithheld(score.keystrokes, score.gradeValue, withKeys)) {
        record.grade = gradeNumber(score.gradeValue, withKeys);
    }

    Collector collector;
    LineAligner aligner;
    std::vector<CharacterFate> fates;
    const int lastRow = std::min(static_cast<int>(outcome.rows.size()), kMaxLines);
    for (int row = std::max(outcome.workStart, 1); row <= lastRow; ++row) {
        const RowPairing &pairing = tables.rowPairing[static_cast<std::size_t>(row)];
        // Rows of lines typed in addition hold no etalon character; a whole etalon line left
        // out says nothing of the keys and is not counted either.
        if (pairing.workLine <= 0 || pairing.etalonLine <= 0) {
            continue;
        }
        const std::string_view work = tables.work.line(pairing.workLine);
        const std::string_view etalon =
            pairedEtalonText(tables.etalon.line(pairing.etalonLine), work);
        aligner.align(etalon, work, fates);
        if (pairing.restNotCharged) {
            // The paragraph ended early: what follows the last character typed is not due.
            std::size_t last = fates.size();
            while (last > 0 && !fates[last - 1].right && fates[last - 1].typed == kLeftOut) {
                --last;
            }
            for (std::size_t i = last; i < fates.size(); ++i) {
                fates[i].counted = false;
            }
        }
        collector.addLine(etalon, fates);
    }
    collector.fill(record);
    return record;
}

} // namespace kx

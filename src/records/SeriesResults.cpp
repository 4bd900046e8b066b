// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/SeriesResults.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "core/Cp1250.h"
#include "core/LineScrambler.h"
#include "core/Text.h"
#include "correction/Scoring.h"

namespace kx {
namespace {

// Writes, reads and tabulates the result lines of exercise series. exerciseResultLine builds a
// plain line, and ParseExerciseResult turns such a line back into a record, with a net value that
// KeepBestAttempts later compares. FSR_No works on the stored, scrambled lines instead and
// unscrambles them itself. The grade functions share totalsGrade, so they agree on when no grade
// is given. The fixed texts are built once, in code page 1250.
constexpr auto npos = std::string_view::npos;

struct SeriesTexts
{
    // The header is 51 characters in code page 1250, as is a row from FormatSeriesRow, so a
    // changed column width has to be changed in both places.
    std::string header = cp1250::fromUtf8("   Gyak.   Leütés    Hiba  Seb.° JSz. Dátum   Megf.");
    std::string rule = "  " + std::string(50, '-');
    std::string withoutKeys = cp1250::fromUtf8("     javítószerkezet nélkül: ");
    // Padded to the same 29 characters as withoutKeys, so that the keystrokes of the two totals
    // lines stand under each other.
    std::string withKeys = cp1250::fromUtf8("     javítószerkezettel:     ");
    std::string gradeLabel = cp1250::fromUtf8("    Osztályzat: ");
};

const SeriesTexts &texts()
{
    // Built on the first call and kept until the program ends, which is why seriesTableHeader and
    // seriesTableRule can return references into it.
    static const SeriesTexts t;
    return t;
}

std::string cut(std::string_view s, int n)
{
    return std::string(text::window(s, 1, n));
}

// A whole number of digits only, that fits an int.
std::optional<int> wholeNumber(std::string_view s)
{
    // The digit check comes first because from_chars alone would accept a leading minus sign. A
    // number too large for an int, such as 2147483648, passes it but is refused by from_chars.
    if (s.empty()
        || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return value;
}

// Empty, non-digit and overflowing text all give 0, so callers can't tell a missing number from a
// real zero.
int number(std::string_view s)
{
    return wholeNumber(s).value_or(0);
}

// The number strictly between positions `from` and `to`; 0 when they are not in order.
int numberBetween(std::string_view s, std::size_t from, std::size_t to)
{
    if (from == npos || to == npos || to <= from) {
        return 0;
    }
    // With `from` at 3 and `to` at 7 this reads the three characters 4 to 6. Neighbouring
    // positions leave an empty text, which gives 0.
    return number(s.substr(from + 1, to - from - 1));
}

bool hasFullStopAt2To4(std::string_view line)
{
    // Indexes 1 to 3 are positions 2 to 4; a full stop in the very first position does not count.
    for (std::size_t i = 1; i <= 3 && i < line.size(); ++i) {
        if (line[i] == '.') {
            return true;
        }
    }
    return false;
}

bool totalsGradeWithheld(int keystrokes, unsigned value, bool withCorrectionKeys)
{
    // Both limits are strict: 199 keystrokes with a value of exactly 20000 still get a grade with
    // correction keys, and from 200 keystrokes on nothing is withheld here.
    return keystrokes < 200 && value > (withCorrectionKeys ? 20000u : 40000u);
}

// The grade name for a day's totals, or nothing when no grade is given.
const std::string *totalsGrade(int keystrokes, int errors, bool withCorrectionKeys)
{
    const Score s = evaluate(keystrokes, errors);
    if (!s.hasPerMille || totalsGradeWithheld(s.keystrokes, s.gradeValue, withCorrectionKeys)) {
        return nullptr;
    }
    // The pointer refers to the name that gradeName returns by reference; nothing is copied, and
    // callers must check for null before using it.
    return &gradeName(gradeNumber(s.gradeValue, withCorrectionKeys), withCorrectionKeys);
}

} // namespace

std::string exerciseResultLine(std::string_view exerciseId,
                               bool passed,
                               std::string_view seriesSummary,
                               std::string_view dailyFileName,
                               int startOffset,
                               int endOffset,
                               bool withCorrectionKeys)
{
    std::string line = passed ? "" : "-";
    line += exerciseId;
    // The cut comes after the minus sign is added, so a failed exercise has one character less for
    // its identifier: "-" and five more.
    line = cut(line, 6);
    line += seriesSummary;
    line += dailyFileName;
    line += '=';
    line += std::to_string(startOffset);
    line += '*';
    line += std::to_string(endOffset);
    line += '*';
    line += withCorrectionKeys ? 'J' : 'N';
    return line;
}

int FSR_No(const std::vector<std::string> &scrambledLines)
{
    std::string chosen;
    for (std::string_view raw : scrambledLines) {
        if (!raw.empty() && raw.back() == '\r') {
            // The carriage return is not part of the scrambled text, so it goes before
            // unscrambling.
            raw.remove_suffix(1);
        }
        chosen = scrambler::unscramble(raw);
        if (hasFullStopAt2To4(chosen)) {
            break;
        }
    }
    const std::size_t stop = chosen.find('.');
    // When no line matched, `chosen` holds the last line, or nothing for an empty list, and this
    // test gives 99. For "-12.3" the stop is at index 3, the minus sign is dropped and the result
    // is 12.
    if (stop == npos || stop > 3) {
        return 99;
    }
    std::string_view part = std::string_view(chosen).substr(0, stop);
    if (!part.empty() && part.front() == '-') {
        part.remove_prefix(1);
    }
    return wholeNumber(part).value_or(99);
}

ExerciseResult ParseExerciseResult(std::string_view line, std::string_view seriesName)
{
    ExerciseResult r;
    r.seriesName = cut(seriesName, 50);
    // A line that fails here keeps the defaults, with only the series name set. The later searches
    // for "_", "=" and the first "*" rely on these marks being present.
    if (line.size() < 24 || line.find('_') == npos || line.find('=') == npos
        || line.find('*') == npos || line.find('.') == npos || line.find(".RTF=") == npos) {
        return r;
    }
    r.passed = line.front() != '-';
    if (!r.passed) {
        // The leading minus sign must go before the search for "-" below, which would otherwise
        // find it instead of the one between keystrokes and errors.
        line.remove_prefix(1);
    }
    const std::size_t underscore = line.find('_');
    r.label = cut(line.substr(0, underscore), 5);

    const std::size_t slash = line.find('/');
    // A distance of 3 or 4 means a character total of two or three digits. In "_120/118-2=" the
    // total is 120, the keystrokes 118 and the errors 2; without a total the keystrokes start
    // right after the underscore.
    if (slash != npos && slash > underscore
        && (slash - underscore == 3 || slash - underscore == 4)) {
        r.characterTotal = numberBetween(line, underscore, slash);
    }
    const std::size_t dash = line.find('-');
    r.keystrokes = numberBetween(line, r.characterTotal > 0 ? slash : underscore, dash);
    const std::size_t equals = line.find('=');
    r.errors = numberBetween(line, dash, equals);

    const std::size_t open = line.find('(');
    const std::size_t close = line.find(')');
    if (open != npos && close != npos && open < close) {
        r.speed = numberBetween(line, open, close);
    }

    // The daily file name follows the closing bracket when a speed was read, otherwise the first
    // "=". Its first four characters give the date: "1214" becomes "12.14.".
    const std::size_t anchor = r.speed > 0 ? close : equals;
    std::string date = cut(line.substr(anchor + 1), 4);
    // The position is limited to the length because insert throws when it lies past the end.
    date.insert(std::min<std::size_t>(2, date.size()), 1, '.');
    r.date = date + ".";
    const std::size_t rtf = line.find(".RTF", anchor + 1);
    if (rtf != npos) {
        r.dailyFileName = cut(line.substr(anchor + 1, rtf + 4 - (anchor + 1)), 15);
        const std::size_t afterName = rtf + 4;
        const std::size_t star = line.find('*');
        if (afterName < line.size() && line[afterName] == '=' && star != npos && afterName < star) {
            r.startOffset = numberBetween(line, afterName, star);
        }
    }
    const std::size_t star = line.find('*');
    const std::size_t nextStar = line.find('*', star + 1);
    r.endOffset = numberBetween(line, star, nextStar == npos ? line.size() : nextStar);

    // The last character decides, so the line has to arrive without its line end.
    r.correctionKeys = line.back() == 'J';
    // Computed in long long because 100 times a large error count can exceed an int; the result is
    // then clamped to the int range.
    const long long net = static_cast<long long>(r.keystrokes) - 100LL * r.errors;
    r.net = static_cast<int>(std::clamp<long long>(
        net, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return r;
}

std::string FormatSeriesRow(const ExerciseResult &r)
{
    // The widths add up to 51: 2 + 6 + 4 + 1 + 4 + 6 + 6 + 8 + 8 + 6.
    return "  " + text::padRight(r.label, 6) + text::rightAligned(r.characterTotal, 4) + "/"
        + text::rightAligned(r.keystrokes, 4) + text::rightAligned(r.errors, 6)
        + text::rightAligned(r.speed, 6) + text::padRight(r.correctionKeys ? "    J" : "    -", 8)
        + text::padRight(r.date, 8) + text::padRight(r.passed ? "Igen" : " -", 6);
}

const std::string &seriesTableHeader()
{
    return texts().header;
}

const std::string &seriesTableRule()
{
    return texts().rule;
}

std::string seriesTableTitle(int seriesNumber, std::string_view seriesName)
{
    return "   " + std::to_string(seriesNumber) + ". FELADATSOR: \"" + std::string(seriesName)
        + "\"";
}

void KeepBestAttempts(std::vector<ExerciseResult> &records)
{
    for (std::size_t p = 0; p < records.size(); ++p) {
        ExerciseResult &mine = records[p];
        mine.keep = true;
        for (std::size_t q = 0; q < records.size() && mine.keep; ++q) {
            const ExerciseResult &other = records[q];
            // Only passed attempts can beat another one, so when no attempt at a label passed, all
            // its failed ones stay marked. Series names are not compared: equal labels compete
            // even across series.
            if (q == p || other.label != mine.label || !other.passed) {
                continue;
            }
            // The position in the list settles a full tie, so exactly one passed attempt per label
            // is kept. With equal net keystrokes, a speed of 210 beats 200 wherever it stands.
            const bool beaten = other.net > mine.net || !mine.passed
                || (other.net == mine.net && other.speed > mine.speed)
                || (other.net == mine.net && other.speed == mine.speed && q > p);
            mine.keep = !beaten;
        }
    }
}

std::string totalsGradeText(int keystrokes, int errors, bool withCorrectionKeys)
{
    const std::string *grade = totalsGrade(keystrokes, errors, withCorrectionKeys);
    return grade != nullptr ? "    " + *grade : std::string();
}

std::string taskTotalsLine(int keystrokes, int errors, bool withCorrectionKeys)
{
    const SeriesTexts &t = texts();
    return (withCorrectionKeys ? t.withKeys : t.withoutKeys) + text::rightAligned(keystrokes, 5)
        + " /" + text::rightAligned(errors, 2)
        + totalsGradeText(keystrokes, errors, withCorrectionKeys);
}

std::string seriesGradeLine(int keystrokes, int errors, bool withCorrectionKeys)
{
    const std::string *grade = totalsGrade(keystrokes, errors, withCorrectionKeys);
    if (grade == nullptr) {
        return {};
    }
    // gradeCellText in SummaryTables.cpp cuts a grade line after its first ": ", so the label has
    // to keep that mark.
    return texts().gradeLabel + *grade + (withCorrectionKeys ? " (JSZ)" : "");
}

} // namespace kx

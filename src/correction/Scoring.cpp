// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/Scoring.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/Cp1250.h"
#include "core/Keystrokes.h"
#include "core/Text.h"

namespace kx {
namespace {

// Counts the keystrokes of a corrected work, derives its error rate, net count, speed and grade
// value, and words the results for the report. score runs the numeric chain: the recount fills the
// per-line table, evaluate derives the figures from the total, and the speed is added last. The
// text functions then read the finished Score and choose grade limits and wording by whether
// correction keys were allowed. Their fixed wording is held in one shared GradeTexts object in
// code page 1250.
struct GradeTexts
{
    // Index 0 is unused so that the grade number indexes directly.
    std::array<std::string, 6> withKeys;
    std::array<std::string, 6> withoutKeys;
    std::string rowLabel;
    std::string noGradeRow;
    std::string withoutKeysNote;
    std::string pressesSuffix;

    GradeTexts()
    {
        const char *names[] = {"", "Elégtelen", "Elégséges", "Közepes", "Jó", "Jeles"};
        for (int g = 1; g <= 5; ++g) {
            const std::string name = cp1250::fromUtf8(names[g]);
            const std::string digit(1, static_cast<char>('0' + g));
            withKeys[static_cast<std::size_t>(g)] = name + " [" + digit + "]";
            withoutKeys[static_cast<std::size_t>(g)] = name + " (" + digit + ")";
        }
        rowLabel = cp1250::fromUtf8("  Osztályzat:");
        noGradeRow = rowLabel + "  -";
        withoutKeysNote = cp1250::fromUtf8("  (Javítószerkezet nélkül)");
        pressesSuffix = cp1250::fromUtf8(" javítás)");
    }
};

const GradeTexts &texts()
{
    // Built on first use and kept until the program ends, so the references gradeName hands out
    // stay valid.
    static const GradeTexts t;
    return t;
}

double roundHalfEven(double x)
{
    const double low = std::floor(x);
    const double diff = x - low;
    if (diff > 0.5) {
        return low + 1.0;
    }
    if (diff < 0.5) {
        return low;
    }
    // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return std::fmod(low, 2.0) == 0.0 ? low : low + 1.0;
}

int clampToInt(double x)
{
    // Written as a negated "less than" so that NaN also takes this branch; converting a double
    // outside the int range would be undefined.
    if (!(x < static_cast<double>(std::numeric_limits<int>::max()))) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(x);
}

} // namespace

int workLineKeystrokes(std::string_view line, bool lastLine, bool lineMode)
{
    int count = keystrokeCount(line);
    if (!lastLine) {
        // In line mode "ab" counts its own keystrokes plus 1. In free-flow mode a filled line adds
        // nothing for its end, and an empty one adds 2.
        if (lineMode) {
            count += 1;
        } else if (line.empty()) {
            count += 2;
        }
    }
    return count;
}

int recountKeystrokes(CorrectionTables &tables, int firstLine, int lastLine, bool lineMode)
{
    // Clearing the whole table first leaves 0 for lines outside the range, so no counts from an
    // earlier run remain.
    tables.lineKeystrokes.fill(0);
    firstLine = std::max(firstLine, 1);
    lastLine = std::min(lastLine, kMaxLines);
    int total = 0;
    for (int i = firstLine; i <= lastLine; ++i) {
        const int count = workLineKeystrokes(tables.work.line(i), i == lastLine, lineMode);
        tables.lineKeystrokes[static_cast<std::size_t>(i)] = count;
        total += count;
    }
    return total;
}

int perMilleBase(int keystrokes)
{
    const int lastDigit = keystrokes % 10;
    if (lastDigit < 5) {
        return keystrokes;
    }
    // Rounding up stops at the largest int: only a damaged file's figures come near it.
    return keystrokes > std::numeric_limits<int>::max() - (10 - lastDigit)
        ? std::numeric_limits<int>::max()
        : keystrokes + (10 - lastDigit);
}

Score evaluate(int keystrokes, int errors)
{
    Score s;
    s.keystrokes = std::max(keystrokes, 0);
    s.errors = std::max(errors, 0);
    s.base = perMilleBase(s.keystrokes);
    // Each error costs 100 keystrokes. The 64-bit product cannot overflow, and a negative result
    // becomes 0.
    const long long net = static_cast<long long>(s.keystrokes) - 100LL * s.errors;
    s.net = static_cast<int>(std::max(net, 0LL));
    // Returning here avoids a division by zero and leaves hasPerMille false, which the text
    // functions test.
    if (s.base <= 0) {
        // Nothing was typed: there is nothing to grade against.
        s.uncorrectable = true;
        return s;
    }
    s.hasPerMille = true;
    // For 1235 keystrokes and 3 errors the base is 1240, the per mille about 2.419 and the grade
    // value 24194.
    s.perMille = static_cast<double>(s.errors) * 1000.0 / static_cast<double>(s.base);
    const double value = roundHalfEven(s.perMille * 10000.0);
    // The value is capped before the cast, since many errors on few keystrokes can exceed the
    // unsigned range.
    s.gradeValue = value >= static_cast<double>(std::numeric_limits<unsigned>::max())
        ? std::numeric_limits<unsigned>::max()
        : static_cast<unsigned>(value);
    // Exactly 200 per mille is still correctable.
    s.uncorrectable = s.perMille > 200.0;
    return s;
}

int keystrokesPerMinute(int keystrokes, double typingSeconds, bool typedWork)
{
    if (!typedWork || !(typingSeconds > 0.0) || keystrokes <= 0) {
        return 0;
    }
    // days × 144 is the duration in tens of minutes: seconds ÷ 600. Dividing once keeps
    // exact halves exact, so they round to even as intended.
    const double tenths = roundHalfEven(static_cast<double>(keystrokes) * 600.0 / typingSeconds);
    return clampToInt(tenths) / 10;
}

Score score(CorrectionTables &tables, const ScoreInput &input)
{
    // The recount must run first, because evaluate needs its total; evaluate leaves the speed at 0
    // for the next step to set.
    const int keystrokes =
        recountKeystrokes(tables, input.firstLine, input.lastLine, input.lineMode);
    Score s = evaluate(keystrokes, input.errors);
    s.perMinute = keystrokesPerMinute(s.keystrokes, input.typingSeconds, input.typedWork);
    return s;
}

std::string perMilleText(const Score &score)
{
    if (!score.hasPerMille) {
        return "-";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%5.2f", score.perMille);
    std::string out(buffer);
    std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

int gradeNumber(unsigned gradeValue, bool withCorrectionKeys)
{
    static constexpr std::array<unsigned, 4> withKeys = {10000, 20000, 30000, 40000};
    static constexpr std::array<unsigned, 4> withoutKeys = {20000, 40000, 50000, 60000};
    const auto &limits = withCorrectionKeys ? withKeys : withoutKeys;
    int grade = 5;
    // Each limit still belongs to the better grade: with keys 10000 is a 5 and 10001 a 4. A value
    // above the last limit falls through to 1.
    for (unsigned limit : limits) {
        if (gradeValue <= limit) {
            return grade;
        }
        --grade;
    }
    return 1;
}

const std::string &gradeName(int grade, bool withCorrectionKeys)
{
    // Clamping sends a grade outside 1 to 5 to the nearest valid one and keeps the unused index 0
    // from being read.
    const auto index = static_cast<std::size_t>(std::clamp(grade, 1, 5));
    return withCorrectionKeys ? texts().withKeys[index] : texts().withoutKeys[index];
}

std::string gradeText(unsigned gradeValue, bool withCorrectionKeys)
{
    return "  " + gradeName(gradeNumber(gradeValue, withCorrectionKeys), withCorrectionKeys);
}

bool gradeWithheld(int keystrokes, unsigned gradeValue, bool withCorrectionKeys)
{
    // These bounds match the grade limits, so a short work can still get 3 to 5 with keys, but
    // only 4 or 5 without them.
    return keystrokes < 200 && gradeValue > (withCorrectionKeys ? 30000u : 40000u);
}

namespace {

bool graded(const Score &score, bool withCorrectionKeys)
{
    return score.hasPerMille
        && !gradeWithheld(score.keystrokes, score.gradeValue, withCorrectionKeys);
}

} // namespace

std::string reportedGrade(const Score &score, bool withCorrectionKeys)
{
    // The row without a grade already includes the "Osztályzat" label, while gradeText returns the
    // grade alone.
    return graded(score, withCorrectionKeys) ? gradeText(score.gradeValue, withCorrectionKeys)
                                             : texts().noGradeRow;
}

std::string
gradeLine(const Score &score, bool withCorrectionKeys, bool typedWork, int correctionPresses)
{
    const GradeTexts &t = texts();
    const bool withGrade = graded(score, withCorrectionKeys);
    std::string line =
        withGrade ? t.rowLabel + gradeText(score.gradeValue, withCorrectionKeys) : t.noGradeRow;
    // The press count is added even when no grade is given, whereas the note about missing keys
    // needs a grade. A stored work graded with keys gets neither.
    if (typedWork && withCorrectionKeys) {
        line += "    (" + std::to_string(correctionPresses) + t.pressesSuffix;
    } else if (withGrade && !withCorrectionKeys) {
        line += t.withoutKeysNote;
    }
    return line;
}

std::string seriesSummary(int characterTotal, const Score &score, bool typedWork)
{
    // Appended piece by piece: g++ 12 at -O3 misreads chained temporaries as overlapping.
    std::string out = "_";
    out += std::to_string(characterTotal);
    out += '/';
    out += std::to_string(score.keystrokes);
    out += '-';
    out += std::to_string(score.errors);
    out += '=';
    if (typedWork && score.perMinute != 0) {
        out += '(';
        out += std::to_string(score.perMinute);
        out += ')';
    }
    // The text is cut to the length of a table slot; a usual one is far shorter, such as
    // "_1200/1180-2=(210)".
    if (out.size() > static_cast<std::size_t>(kSlotChars)) {
        out.resize(static_cast<std::size_t>(kSlotChars));
    }
    return out;
}

bool exercisePassed(int errors, int keystrokes, int characterTotal, int lineCount)
{
    // With 10 lines and 500 characters, up to 10 errors and at least 470 keystrokes pass. The
    // 64-bit arithmetic keeps the product from overflowing.
    return errors <= lineCount
        && static_cast<long long>(keystrokes)
        >= static_cast<long long>(characterTotal) - 3LL * lineCount;
}

} // namespace kx

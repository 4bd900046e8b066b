// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ExerciseSeries.h"

#include "core/Cp1250.h"
#include "core/Text.h"

namespace kx {
namespace {

// Reads an exercise series text and the results file that goes with it, both as lists of lines.
// scanExercises yields the exercise ids, each the start of its number line; exerciseLines finds an
// exercise again by that id, and exerciseStatuses uses the same ids as prefixes of the result
// lines. The ids must therefore be cut by idOf alone, or the lookups stop matching. firstToDo then
// works on the finished statuses. Nothing is kept between calls.
constexpr int kResultTextChars = 40;

struct Figures
{
    int keystrokes = 0;
    int errors = 0;
};

// Takes digits alone, so a sign, a space or an empty text gives nothing. Nine digits are the limit
// because 999999999 still fits an int, and value * 10 can then never overflow.
std::optional<int> wholeNumber(std::string_view digits)
{
    if (digits.empty() || digits.size() > 9) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// "length/keystrokes-errors" of a results line.
std::optional<Figures> readFigures(std::string_view figures)
{
    // The dash is searched from the slash on, so a dash in the length part is not mistaken for the
    // separator. "120/118-3" gives 118 keystrokes and 3 errors; the length before the slash is not
    // checked.
    const std::size_t slash = figures.find('/');
    const std::size_t dash = figures.find('-', slash == std::string_view::npos ? 0 : slash);
    if (slash == std::string_view::npos || dash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> keystrokes = wholeNumber(figures.substr(slash + 1, dash - slash - 1));
    const std::optional<int> errors = wholeNumber(figures.substr(dash + 1));
    if (!keystrokes || !errors) {
        return std::nullopt;
    }
    return Figures {*keystrokes, *errors};
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isNumberLine(std::string_view line)
{
    // Two stops cover one and two digits before the full stop: "1.2" matches with the stop at 2,
    // "12.3" with the stop at 3.
    for (int stop : {2, 3}) {
        if (text::at(line, stop) == '.' && isDigit(text::at(line, stop - 1))
            && isDigit(text::at(line, stop + 1))) {
            return true;
        }
    }
    return false;
}

std::string idOf(std::string_view line)
{
    return std::string(text::window(line, 1, kExerciseIdChars));
}

} // namespace

// Three spaces or a tab are content, not a blank line: such a line does not end an exercise, and
// the line after it does not start one.
bool isBlankSeriesLine(std::string_view line)
{
    return line.empty() || line == " " || line == "  ";
}

std::vector<std::string> scanExercises(const std::vector<std::string> &lines)
{
    std::vector<std::string> ids;
    // Starts at the second line because a number line is known by the blank line before it; an id
    // on the very first line is not listed.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!isBlankSeriesLine(lines[i - 1]) || !isNumberLine(lines[i])) {
            continue;
        }
        if (ids.size() == kMaxExercises) {
            break;
        }
        ids.push_back(idOf(lines[i]));
    }
    return ids;
}

std::optional<std::vector<std::string>> exerciseLines(const std::vector<std::string> &lines,
                                                      std::string_view id)
{
    // Unlike scanExercises, this takes the first line as following a blank one and does not ask
    // for the form of a number line; the id alone decides. When two exercises share an id the
    // first one wins.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool afterBlank = i == 0 || isBlankSeriesLine(lines[i - 1]);
        if (!afterBlank || isBlankSeriesLine(lines[i]) || idOf(lines[i]) != id) {
            continue;
        }
        // Stays empty when a blank line or the end follows the number line at once. That is an
        // exercise without lines, which the caller can tell from an unknown id.
        std::vector<std::string> exercise;
        for (std::size_t j = i + 1; j < lines.size() && !isBlankSeriesLine(lines[j]); ++j) {
            exercise.push_back(lines[j]);
        }
        return exercise;
    }
    return std::nullopt;
}

int exerciseLength(const std::vector<std::string> &lines)
{
    int length = 0;
    for (const std::string &line : lines) {
        length += text::length(line);
    }
    // The lines "abc" and "de" give 5 characters and one Enter, 6. Without lines the sum would end
    // at -1, hence the separate 0.
    return lines.empty() ? 0 : length + static_cast<int>(lines.size()) - 1;
}

std::vector<ExerciseStatus> exerciseStatuses(const std::vector<std::string> &ids,
                                             const std::vector<std::string> &resultLines)
{
    std::vector<ExerciseStatus> statuses;
    statuses.reserve(ids.size());
    for (const std::string &id : ids) {
        ExerciseStatus status;
        status.id = id;
        bool bestPassed = false;
        // A passed result starts with the id and "_", a failed one has "-" before that. The
        // underscore belongs to the prefix so that an id does not match a longer one beginning the
        // same way.
        const std::string passedStart = id + "_";
        const std::string failedStart = "-" + passedStart;
        for (const std::string &line : resultLines) {
            const bool passed = line.starts_with(passedStart);
            const bool failed = !passed && line.starts_with(failedStart);
            if (!passed && !failed) {
                continue;
            }
            std::string_view figures = line;
            figures.remove_prefix((passed ? passedStart : failedStart).size());
            const std::size_t equals = figures.find('=');
            if (equals != std::string_view::npos) {
                figures = figures.substr(0, equals);
            }
            status.resultText = std::string(text::window(
                cp1250::fromUtf8("  Leütés-hiba: ") + std::string(figures), 1, kResultTextChars));
            // One pass settles it: a later failure changes the text shown but neither `done` nor
            // the state.
            status.done = status.done || passed;
            status.state = status.done ? ExerciseState::Passed : ExerciseState::Failed;
            // Figures that cannot be read leave the best try alone, though their line has already
            // set the text and the state.
            if (const std::optional<Figures> tried = readFigures(figures)) {
                // A negative count means no try has been read yet, so the first readable one is
                // taken. A pass with 5 errors replaces a failure with 3, and a later failure never
                // replaces a pass. Between two of a kind, 118 keystrokes with 2 errors beat 110
                // with 2.
                const bool better = status.bestKeystrokes < 0 || (passed && !bestPassed)
                    || (passed == bestPassed
                        && (tried->errors < status.bestErrors
                            || (tried->errors == status.bestErrors
                                && tried->keystrokes > status.bestKeystrokes)));
                if (better) {
                    status.bestKeystrokes = tried->keystrokes;
                    status.bestErrors = tried->errors;
                    bestPassed = passed;
                }
            }
        }
        statuses.push_back(std::move(status));
    }
    return statuses;
}

std::optional<std::size_t> firstToDo(const std::vector<ExerciseStatus> &statuses)
{
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        if (!statuses[i].done) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace kx

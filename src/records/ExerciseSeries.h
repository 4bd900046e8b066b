// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextLines.h"

// An exercise series text: numbered exercises of a few lines each, typed one by one, and the
// state of each exercise as its results file tells it.
namespace kx {

inline constexpr int kMaxExercises = 20;
inline constexpr int kExerciseIdChars = 5;

// A line of nothing, one space or two spaces.
bool isBlankSeriesLine(std::string_view line);

// The exercise numbers of a series text in text order: a line after a blank line with a full
// stop at position 2 or 3 between two digits, cut to 5 characters; at most 20.
std::vector<std::string> scanExercises(const std::vector<std::string> &lines);

// The lines of exercise `id`: those after its number line up to the first blank line or the
// end; nothing when no number line (a line after a blank one, cut to 5 characters) is `id`.
std::optional<std::vector<std::string>> exerciseLines(const std::vector<std::string> &lines,
                                                      std::string_view id);

// The characters of the exercise with one Enter between its lines.
int exerciseLength(const std::vector<std::string> &lines);

// What the series chooser shows of one exercise.
enum class ExerciseState {
    NotTried,
    Failed, // tried, never passed
    Passed
};

struct ExerciseStatus
{
    std::string id;
    bool done = false; // a passed result exists
    std::string resultText = "---"; // "  Leütés-hiba: " + its last figures, at most 40
    ExerciseState state = ExerciseState::NotTried;
    // The best try (a passed one before a failed one, then the fewest errors, then the most
    // keystrokes); -1 when the figures could not be read.
    int bestKeystrokes = -1;
    int bestErrors = -1;
};

// The exercises' state from the unscrambled lines of the results file, in file order (a later
// result of an exercise replaces the text of an earlier one).
std::vector<ExerciseStatus> exerciseStatuses(const std::vector<std::string> &ids,
                                             const std::vector<std::string> &resultLines);

// The first exercise still to do (not done), or nothing when all are done.
std::optional<std::size_t> firstToDo(const std::vector<ExerciseStatus> &statuses);

} // namespace kx

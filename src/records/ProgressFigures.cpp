// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ProgressFigures.h"

namespace kx {

ProgressFigures progressFigures(const ProgressData &, const FigureOptions &)
{
    return {};
}

std::string keyOfCharacter(char, std::string *modifier)
{
    if (modifier != nullptr) {
        modifier->clear();
    }
    return {};
}

const std::vector<std::string> &keyboardKeys()
{
    static const std::vector<std::string> keys;
    return keys;
}

std::string confusionText(const ConfusionFigures &)
{
    return {};
}

std::string timesText(int count)
{
    return std::to_string(count);
}

ClassFigures classFigures(const std::vector<StudentProgress> &, const FigureOptions &)
{
    return {};
}

std::string practiceText(const ProgressData &, const PracticeOptions &)
{
    return {};
}

} // namespace kx

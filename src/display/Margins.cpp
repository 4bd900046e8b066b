// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/Margins.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QLocale>

namespace kx {

namespace {

constexpr double DefaultLeftPlusRight = 4.5;
constexpr double HalfTolerance = 1e-9;

// To the nearest whole number, a half to the even neighbour.
double roundHalfEven(double value)
{
    const double below = std::floor(value);
    if (std::fabs(value - below - 0.5) < HalfTolerance) {
        return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
    }
    return std::round(value);
}

} // namespace

int currentIndentFor(int pageIndent, int centimetreStep, const PageMargins &margins)
{
    const double narrower =
        (DefaultLeftPlusRight - margins.left - margins.right) * static_cast<double>(centimetreStep);
    const double indent = static_cast<double>(pageIndent) - roundHalfEven(narrower);
    // A typed margin such as 1e300 is a number too; keep the result an int.
    return static_cast<int>(std::clamp(indent,
                                       static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

std::optional<double> parseMargin(const QString &text)
{
    bool isNumber = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &isNumber);
    if (!isNumber || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

QString formatMargin(double centimetres)
{
    return QString::number(centimetres, 'f', 1);
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QString>

namespace kx {

// The four page margins in centimetres. They set where printed pages are placed and how
// wide the editor's lines are. Program state for the run, not stored between runs.
struct PageMargins
{
    double left = 2.5; // "Bal"
    double right = 2.0; // "Jobb"
    double top = 2.0; // "Felső"
    double bottom = 2.0; // "Alsó"

    bool operator==(const PageMargins &) const = default;
};

// The editor's right indent outside copying for these margins:
//   pageIndent - round((4.5 - left - right) * centimetreStep),
// a half rounding to the even neighbour. The default left and right (4.5 cm together) give
// the page indent measured at start; every further centimetre narrows the line by one
// centimetre step (four characters of the editor font). Margins are decimal numbers, so a
// product within 1e-9 of a half counts as the half: binary noise in (4.5 - 2.3 - 2.1) * 5
// must not decide the direction.
int currentIndentFor(int pageIndent, int centimetreStep, const PageMargins &margins);

// A margin field's text as a number: a decimal point, surrounding spaces allowed; "2,5",
// an empty field or an infinity is not a number.
std::optional<double> parseMargin(const QString &text);
// A margin as a field shows it: one decimal with a decimal point ("2.5", "12.5").
QString formatMargin(double centimetres);

} // namespace kx

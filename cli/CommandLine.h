// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "correction/CorrectionPipeline.h"

namespace kx::cli {

extern const char *const kUsage;

struct Options
{
    CorrectionMode mode = CorrectionMode::Auto;
    int wrap = 0;
    bool stored = false;
    bool correctionKeys = true;
    double durationSeconds = 0.0;
    bool json = false;
    // A work whose lines the cutting loses is corrected without following them (exit 0)
    // instead of being stopped (exit 3).
    bool fallback = false;
    LinePairing pairing = LinePairing::Cutting; // --align cutting|global
    std::string pdf; // where the printed report goes as a PDF; empty: no PDF
    std::string recordFolder; // the student folder whose progress record gets the result
    std::string work;
    std::string etalon;
};

// Parses the arguments of kopirex-correct: options (also as "--wrap=50") and the two files.
// Returns an error message, or "" with `options` filled; `help` is set for --help.
std::string parseArguments(int argc, char **argv, Options &options, bool &help);

} // namespace kx::cli

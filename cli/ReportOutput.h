// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "correction/CorrectionPipeline.h"

namespace kx::cli {

// The outcome as one JSON object (UTF-8) with its keys in the documented order, and a
// line break.
std::string jsonReport(const CorrectionOutcome &outcome);

// The report rows and the evaluation block as plain UTF-8 text.
std::string plainReport(const CorrectionOutcome &outcome);

} // namespace kx::cli

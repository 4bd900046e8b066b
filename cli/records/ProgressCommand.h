// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kx::cli {

extern const char *const kProgressUsage;

// `kopirex-records progress …` (the arguments after "progress"): the progress figures of a
// student's folder or of a class: per day, per key, the confusions and the mistyped words.
// Returns the exit status: 0, 1 when a progress file was skipped in part or whole, 2 for bad
// arguments.
int runProgress(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

} // namespace kx::cli

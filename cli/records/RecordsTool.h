// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kx::cli {

// kopirex-records: the day and series summaries for scripts. Writes the summary to `out`
// (UTF-8) and problems to `err`; returns the exit status (0, or 2 for bad input).
int runRecords(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

} // namespace kx::cli

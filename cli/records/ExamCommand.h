// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kx::cli {

extern const char *const kExamUsage;

// `kopirex-records exam …` (the arguments after "exam"): corrects a class's works against
// one etalon, files each report beside its work and prints the exam sheet (or writes it as
// XLSX and CSV). Returns the exit status.
int runExam(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

} // namespace kx::cli

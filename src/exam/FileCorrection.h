// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "correction/CorrectionPipeline.h"

// The correction of a text read from file, without an editor: the display lines come from
// the editor's own line layout at a given width. Needs a QGuiApplication.
namespace kx {

// The display lines of the paragraphs at the wrap width; every paragraph but the last is
// followed by a line break.
std::vector<DisplayLine> displayLinesOf(const std::vector<std::string> &paragraphs, int wrap);

// Why the line tables cannot hold the work or the etalon of `request` (English, for the
// command line), or "" when they can. What they cannot hold is refused rather than silently
// cut: a cut work would be graded on part of what the student typed.
std::string tableLimitProblem(const CorrectionRequest &request,
                              const std::vector<std::string> &etalonParagraphs);

// The request for the work text `work` against `etalon` (code page 1250 texts, paragraphs
// separated by CR LF), laid out at `wrap` columns: the work and etalon lines and the layout;
// the caller sets the mode, names and dates.
CorrectionRequest fileRequest(const std::string &work, const std::string &etalon, int wrap);

// The date and time of a file as the report shows it (code page 1250).
std::string fileTimeText(const std::string &path);

} // namespace kx

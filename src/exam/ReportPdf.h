// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "correction/CorrectionPipeline.h"
#include "platform/Printing.h"

namespace kx {

// Writes the report of `outcome` to the PDF file `path` as the program prints it: the report's
// fonts, colours and marks on A4 pages with a report's margins. Returns an error message, or
// "" when the file was written. Needs a QGuiApplication.
// A `heading` (the student's name and class, say) stands above the report in bold.
// `printing` makes the PDF: the window passes the print module it loads at first use, the
// command-line tools the print library they link.
std::string writeReportPdf(Printing &printing,
                           const CorrectionOutcome &outcome,
                           const std::string &path,
                           const std::string &heading = {});

} // namespace kx

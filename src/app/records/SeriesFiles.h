// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include <QString>

namespace kx {

// The lines of a file as stored (any bytes, line ends taken off); none when it cannot be read.
std::vector<std::string> readResultLines(const QString &path);

// Copies a series results file safely and keeps its modification time, so that the copy does
// not look newer than the file it came from (the chooser compares the two copies' times).
bool copyResultsFile(const QString &from, const QString &to);

// The warning after a series results file was copied back from the student folder.
QString seriesRestoredMessage(const QString &restoredPath, const QString &studentFolder);

} // namespace kx

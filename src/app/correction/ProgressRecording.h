// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kx {

// The student's folder a stored work at `workPath` belongs to: the folder it is in, when
// that is a student's folder of the data folder (DOLGOZAT/<class>/<student>/); else empty.
QString studentFolderOfWork(const QString &dataFolder, const QString &workPath);

// Where the record of a correction goes: the logged-in student's folder for a copy (none in
// teacher mode: the teacher's own typing is no student's work), the folder of a stored work
// when that is a student's folder. Empty: the correction is not recorded.
QString progressFolderFor(bool teacherMode,
                          bool storedWork,
                          const QString &studentFolder,
                          const QString &dataFolder,
                          const QString &workPath);

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

// The names under which works are stored. Folder arguments end with a separator.
namespace kx {

// folder + MMDD + monogram + ".RTF": the daily work file and its private copy.
QString dailyWorkPath(const QString &folder, const QDate &date, const QString &monogram);
// temporary folder + "Temp.RTF": the last work handed in for correction.
QString scratchRtfPath(const QString &tempFolder);
// The scratch RTF's path with the extension ".txt".
QString scratchTextPath(const QString &scratchRtf);
// private work folder + monogram + "_" + n + ".rtf".
QString numberedBackupPath(const QString &privateFolder, const QString &monogram, int n);
// The number of the next numbered backup: above `lastRun` and above every number that
// monogram + "_" + n + ".rtf" already has in the folder (in any letter case), so that a copy
// made in a later run of the program never replaces an earlier one.
int nextBackupNumber(const QString &privateFolder, const QString &monogram, int lastRun);
// folder + the etalon's file name with the extension ".FSR".
QString seriesResultsPath(const QString &folder, const QString &etalonPath);
// student folder + category + "-" + student + "-" + stamp + ".rtf".
QString competitionCopyPath(const QString &studentFolder,
                            const QString &category,
                            const QString &student,
                            const QString &stamp);
// monogram + "_" + n + ".rtf": how a typed work is named in its evaluation.
QString typedWorkName(const QString &monogram, int n);
// temporary folder + "tmp.rtf": where converted documents land.
QString convertedRtfPath(const QString &tempFolder);
// The converted RTF's path with its last four characters replaced by "2.rtf".
QString headerOpenedPath(const QString &convertedRtf);
// `path` with the extension of its file name replaced by `extension` (".txt"), or added.
QString withExtension(const QString &path, const QString &extension);

} // namespace kx

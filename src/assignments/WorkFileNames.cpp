// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assignments/WorkFileNames.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kx {

// Composes the paths of stored works, mostly by joining strings, and creates no file itself. Only
// nextBackupNumber looks at the disk: it lists the folder for used numbers and then probes
// candidates built by numberedBackupPath, so its result is free under that same name at the time
// of the check. The name pattern in nextBackupNumber must stay in step with typedWorkName, which
// numberedBackupPath uses.
QString withExtension(const QString &path, const QString &extension)
{
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot counts only behind the last separator: "a.b/work" with ".txt" gives "a.b/work.txt",
    // not "a.txt". With neither dot nor separator both are -1 and the extension is added.
    return (dot > slash ? path.left(dot) : path) + extension;
}

QString dailyWorkPath(const QString &folder, const QDate &date, const QString &monogram)
{
    return folder + date.toString(QStringLiteral("MMdd")) + monogram + QStringLiteral(".RTF");
}

QString scratchRtfPath(const QString &tempFolder)
{
    return tempFolder + QStringLiteral("Temp.RTF");
}

QString scratchTextPath(const QString &scratchRtf)
{
    return withExtension(scratchRtf, QStringLiteral(".txt"));
}

QString numberedBackupPath(const QString &privateFolder, const QString &monogram, int n)
{
    return privateFolder + typedWorkName(monogram, n);
}

int nextBackupNumber(const QString &privateFolder, const QString &monogram, int lastRun)
{
    // A negative `lastRun` counts as 0, so numbering starts at 1 or above.
    int highest = std::max(lastRun, 0);
    // Escaping keeps punctuation in the monogram literal. At most nine digits are accepted, so
    // toInt cannot overflow a 32-bit int.
    const QRegularExpression numbered(
        QStringLiteral("^%1_([0-9]{1,9})\\.rtf$").arg(QRegularExpression::escape(monogram)),
        QRegularExpression::CaseInsensitiveOption);
    const QStringList names =
        QDir(privateFolder).entryList(QDir::Files | QDir::System | QDir::Hidden);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = numbered.match(name);
        if (match.hasMatch()) {
            // With `lastRun` 2 and the files AB_7.rtf and ab_4.RTF, monogram AB ends with 7 here,
            // and 8 is tried first.
            highest = std::max(highest, match.captured(1).toInt());
        }
    }
    int n = highest + 1;
    // A name taken by anything at all (a link, a folder) is passed over as well.
    while (QFileInfo::exists(numberedBackupPath(privateFolder, monogram, n))
           || QFileInfo(numberedBackupPath(privateFolder, monogram, n)).isSymLink()) {
        // exists() follows links and is false for a dangling one, which is why links are tested
        // separately.
        ++n;
    }
    return n;
}

QString seriesResultsPath(const QString &folder, const QString &etalonPath)
{
    // The etalon's own folder is dropped: "texts/A1.rtf" gives `folder` + "A1.FSR".
    return folder + withExtension(QFileInfo(etalonPath).fileName(), QStringLiteral(".FSR"));
}

QString competitionCopyPath(const QString &studentFolder,
                            const QString &category,
                            const QString &student,
                            const QString &stamp)
{
    return studentFolder + category + QLatin1Char('-') + student + QLatin1Char('-') + stamp
        + QStringLiteral(".rtf");
}

QString typedWorkName(const QString &monogram, int n)
{
    return monogram + QLatin1Char('_') + QString::number(n) + QStringLiteral(".rtf");
}

QString convertedRtfPath(const QString &tempFolder)
{
    return tempFolder + QStringLiteral("tmp.rtf");
}

QString headerOpenedPath(const QString &convertedRtf)
{
    // chopped() must not be given more than the length, hence the minimum. "tmp.rtf" becomes
    // "tmp2.rtf", beside the converted file.
    return convertedRtf.chopped(std::min<qsizetype>(4, convertedRtf.size()))
        + QStringLiteral("2.rtf");
}

} // namespace kx

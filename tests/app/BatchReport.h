// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The batch correction (kopirex-correct) beside the window's, and the part of a report that
// both must give alike.
namespace kx::test {

// What kopirex-correct prints for `workFile` against `etalon` with `options`, line by line.
inline QStringList
batchReport(const QString &workFile, const QString &etalon, const QStringList &options)
{
    QProcess process;
    process.start(QStringLiteral(KOPIREX_CORRECT), QStringList(options) << workFile << etalon);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput())
        .remove(QLatin1Char('\r'))
        .split(QLatin1Char('\n'));
}

// Report rows up to the grade line, with the evaluation rows cut after their figure: the
// work and etalon names, dates and the stopwatch note differ between the two runs.
inline QStringList comparableReport(const QStringList &lines)
{
    QStringList out;
    for (const QString &line : lines) {
        if (line.startsWith(QStringLiteral("  Kód:"))) {
            break;
        }
        const bool label = line.startsWith(QStringLiteral(u"  Leütésszám:"))
            || line.startsWith(QStringLiteral(u"  Hibaszám:"))
            || line.startsWith(QStringLiteral(u"  Hibaezrelék:"))
            || line.startsWith(QStringLiteral(u"  Nettó leütés:"));
        if (label) {
            out << line.left(20);
        } else if (line.startsWith(QStringLiteral(u"  Osztályzat:"))) {
            static const QRegularExpression gradeEnd(QStringLiteral("[\\])]"));
            out << line.left(line.indexOf(gradeEnd) + 1);
            break;
        } else {
            // The report shows a left-out character as a radical sign.
            out << QString(line).replace(QChar(0x221A), QLatin1Char('*')).trimmed();
        }
    }
    return out;
}

} // namespace kx::test

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

#include "core/Version.h"

namespace {

// Starts each of the four command line tools with --version and expects status 0 and exactly one
// line, the tool's name, a space and kx::kProgramVersion. The program paths come from macros set
// by the build, so a new tool needs both its macro and a row in the table.
TEST(ToolVersion, EveryToolTellsTheProjectVersion)
{
    const struct
    {
        const char *name;
        const char *program;
    } tools[] = {
        {"kopirex-correct", KOPIREX_CORRECT},
        {"kopirex-pack", KOPIREX_PACK},
        {"kopirex-records", KOPIREX_RECORDS},
        {"kopirex-text", KOPIREX_TEXT},
    };

    for (const auto &tool : tools) {
        SCOPED_TRACE(tool.name);
        QProcess process;
        process.start(QString::fromUtf8(tool.program), {QStringLiteral("--version")});
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0);
        // The whole output is compared, so an extra line or a missing line feed fails too.
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()),
                  QString::fromUtf8(tool.name) + QLatin1Char(' ')
                      + QLatin1String(kx::kProgramVersion) + QLatin1Char('\n'));
    }
}

} // namespace

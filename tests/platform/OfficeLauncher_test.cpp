// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/OfficeLauncher.h"

#include <gtest/gtest.h>

#include <QDir>

namespace kx {
namespace {

// Checks the command-line arguments that SofficeLauncher prepares for Writer, without starting a
// process. The profile always comes first and the --writer switch second; a document path, made
// absolute, is third and is left out when there is none.
TEST(OfficeLauncher, StartsWriterWithAPrivateProfileOnAnAbsolutePath)
{
    // The space must become %20 in the profile's file URL, and the closing slash must not be
    // doubled.
    const SofficeLauncher launcher(QStringLiteral("/tmp/kopirex tmp/"));

    const struct
    {
        const char *name;
        QString path;
        QString expected;
    } cases[] = {
        {"absolute path",
         QStringLiteral("/tmp/Leutesszam.rtf"),
         QStringLiteral("/tmp/Leutesszam.rtf")},
        // A name beginning with "-" must not be read as an option.
        {"relative name with a dash",
         QStringLiteral("-writer.rtf"),
         QDir::current().absoluteFilePath(QStringLiteral("-writer.rtf"))},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList arguments = launcher.arguments(c.path);
        // Asserted, since the lines below index into the list.
        ASSERT_EQ(arguments.size(), 3);
        EXPECT_EQ(
            arguments[0],
            QStringLiteral("-env:UserInstallation=file:///tmp/kopirex%20tmp/lo-writer-profile"));
        EXPECT_EQ(arguments[1], QStringLiteral("--writer"));
        EXPECT_EQ(arguments[2], c.expected);
    }
}

// An empty path must add no argument at all, as an empty third one would be taken for a file name.
TEST(OfficeLauncher, NoPathStartsAnEmptyDocument)
{
    const SofficeLauncher launcher(QStringLiteral("/tmp/"));
    const QStringList arguments = launcher.arguments(QString());
    ASSERT_EQ(arguments.size(), 2);
    EXPECT_EQ(arguments[1], QStringLiteral("--writer"));
}

} // namespace
} // namespace kx

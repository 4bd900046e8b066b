// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/FolderNames.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

// Checks how student and class names are turned into single folder names. Characters such as
// slashes, wildcards and control characters become underscores, and a name that is empty or
// consists of full stops alone becomes one underscore, so that a result can't point to another
// folder. Each row of the student table gives a name, the long or short form, and the exact
// result.
struct Case
{
    const char *name; // UTF-8
    bool longFileNames;
    const char *expected;
};

TEST(FolderNames, StudentFolderNames)
{
    // The short form has at most 8 characters, with up to 4 from the first of several words: Szabó
    // Gergely gives Szab and Gerg, while Al leaves room for all of Bence. The long form keeps 16
    // characters and puts underscores for inner spaces, so Kovács-Nagy Erzsébet Anna ends after
    // Erzs.
    const Case cases[] = {
        {"Tóth Anna", false, "TóthAnna"},
        {"Szabó Gergely", false, "SzabGerg"},
        {"Fehér Anna Mária", false, "FehéAnna"},
        {"Al Bence", false, "AlBence"},
        {"Béla", false, "Béla"},
        {"Béla", true, "Béla"},
        {"Tóth Anna", true, "Tóth_Anna"},
        {" Tóth Anna ", true, "Tóth_Anna"},
        {"Kovács-Nagy Erzsébet Anna", true, "Kovács-Nagy_Erzs"},
        {"Ab*c?d", false, "Ab_c_d"},
        {"Nagy: Éva", true, "Nagy:_Éva"}, // the colon is allowed
        // Names that must not leave the class folder or vanish.
        {"", true, "_"},
        {"", false, "_"},
        {" ", true, "_"},
        {"  ", false, "__"},
        {".", true, "_"},
        {"..", true, "_"},
        {"..", false, "_"},
        {"...", false, "_"},
        {"../x", true, ".._x"},
        {"../../etc", false, ".._.._et"},
        {"a/b", true, "a_b"},
        {"a\\b", true, "a_b"},
        {"x\ty", true, "x_y"},
        {"Kiss\u4e2dPéter", true, "Kiss_Péter"},
        {". .", true, "._."},
        {"................x", true, "_"}, // cut to 16 full stops
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StudentFolderName(QString::fromUtf8(c.name), c.longFileNames).toStdString(),
                  c.expected);
    }
}

TEST(FolderNames, NulIsReplaced)
{
    // Built from parts because a NUL inside a plain C string would end it, so this name can't be a
    // row of the table above.
    const QString name = QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd");
    EXPECT_EQ(StudentFolderName(name, true), QStringLiteral("ab_cd"));
    EXPECT_EQ(ClassFolderName(name), QStringLiteral("ab_cd"));
}

TEST(FolderNames, ClassFolderNames)
{
    // Class names follow the 16 character limit: the 20 digits lose their last four. Full stops
    // survive next to other characters, as in 9.a_.._.. from 9.a/../.. above a harmless single
    // folder level.
    const struct
    {
        const char *name;
        const char *expected;
    } cases[] = {
        {"9. a", "9._a"},
        {"12345678901234567890", "1234567890123456"},
        {"9.a/../..", "9.a_.._.."},
        {"", "_"},
        {".", "_"},
        {"..", "_"},
        {"<>|\"", "____"},
        {"11. ék", "11._ék"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClassFolderName(QString::fromUtf8(c.name)).toStdString(), c.expected);
    }
}

} // namespace
} // namespace kx

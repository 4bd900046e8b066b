// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/CodeDecoding.h"
#include "core/Cp1250.h"
#include "correction/Report.h"

namespace kx {
namespace {

// Checks that an identification code can be read back from a report row: identificationRow makes
// the row, and decodeIdentificationCode gets it with or without text in front. Names are converted
// to Windows-1250 on the way in and back to UTF-8 for the comparison, so accented ones are covered
// too. Selections where the code is absent or starts too late must give no value.
TEST(CodeDecoding, ReadsTheCodeOfAReport)
{
    const struct
    {
        const char *name;
        const char *computer;
        const char *user;
        const char *before; // text selected in front of the code row
        const char *computerPart;
        const char *userPart;
    } cases[] = {
        {"the row alone", "GEP12", "kissa", "", "Számítógép: GEP12", "Felhasználó: kissa"},
        {"accented user name",
         "TEREM3",
         "Óvári Ödön",
         "",
         "Számítógép: TEREM3",
         "Felhasználó: Óvári Ödön"},
        {"selection starting a little before the row",
         "PC",
         "tanulo",
         "Pontszám: 3\r\n",
         "Számítógép: PC",
         "Felhasználó: tanulo"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string row =
            identificationRow(cp1250::fromUtf8(c.computer), cp1250::fromUtf8(c.user));
        const auto decoded = decodeIdentificationCode(cp1250::fromUtf8(c.before) + row);
        // Ends the test here if there is no value, since the lines below dereference decoded.
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(cp1250::toUtf8(decoded->computer), c.computerPart);
        EXPECT_EQ(cp1250::toUtf8(decoded->user), c.userPart);
    }
}

TEST(CodeDecoding, RefusesSelectionsWithoutTheCodeInFront)
{
    const std::string row = identificationRow("PC", "user");
    EXPECT_FALSE(decodeIdentificationCode("").has_value());
    EXPECT_FALSE(decodeIdentificationCode("Pontszám: 3").has_value());
    // "Kód: " must begin within the first 40 characters of the selection.
    EXPECT_FALSE(decodeIdentificationCode(std::string(41, 'x') + row).has_value());
    // 33 characters in front put the row's start at character 34, inside the limit; the 41 above
    // put it at 42.
    EXPECT_TRUE(decodeIdentificationCode(std::string(33, 'x') + row).has_value());
}

} // namespace
} // namespace kx

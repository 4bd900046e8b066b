// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ResultsList.h"

#include <string>

#include <gtest/gtest.h>

#include "../support/Cp1250Literal.h"

namespace kx {
namespace {

using kx::test::cp;

TEST(ResultsList, CandidateNameFromTheWorkFile)
{
    EXPECT_EQ(candidateName("0315KE.RTF"), "0315KE");
    EXPECT_EQ(candidateName("Nagy_Peter.docx"), "Nagy_Peter.docx");
    EXPECT_EQ(candidateName("abc"), "abc");
    EXPECT_EQ(candidateName(std::string(60, 'n') + ".rtf"), std::string(50, 'n'));
}

TEST(ResultsList, ProposedRecord)
{
    const ResultRecord first = proposeResult("0315KE.RTF", 1000, 12, std::nullopt);
    // Net is gross minus 100 for an error: 1000 - 12 * 100 = -200, so it may be negative. With no
    // earlier record, workplace and year of birth are filled with "-".
    EXPECT_EQ(first, (ResultRecord {"0315KE", "-", "-", "1000", "12", "-200"}));
    // A second correction of the same candidate keeps workplace and year of birth.
    ResultRecord last = first;
    last.workplace = "Posta";
    last.birthYear = "1990";
    // The earlier record lends its fields only while its name equals the candidate name taken from
    // the file: 0315KE matches and keeps Posta, 0316KE does not and gets "-" again.
    EXPECT_EQ(proposeResult("0315KE.RTF", 900, 1, last).workplace, "Posta");
    EXPECT_EQ(proposeResult("0316KE.RTF", 900, 1, last).workplace, "-");
}

TEST(ResultsList, LineKeepsEveryNumber)
{
    struct Case
    {
        const char *name;
        ResultRecord record;
        std::string expected;
    };

    // Six fields and five tabs must fit in 115 characters. In the second case 50 + 50 + 20 + 30 +
    // 5 would be 155, so the name loses 40 characters and stops at 10. In the third the workplace
    // of 70 is still too long after that and is cut to 50. The year and the three numbers are left
    // whole. A tab inside a field becomes a space, as it would otherwise read as a further column.
    const Case cases[] = {
        {"short fields",
         {"Kiss", "Posta", "1990", "1000", "2", "800"},
         "Kiss\tPosta\t1990\t1000\t2\t800"},
        {"long name and workplace: the name gives way first",
         {std::string(50, 'n'),
          std::string(50, 'w'),
          std::string(20, 'y'),
          "1234567890",
          "1234567890",
          "-123456789"},
         std::string(10, 'n') + "\t" + std::string(50, 'w') + "\t" + std::string(20, 'y')
             + "\t1234567890\t1234567890\t-123456789"},
        {"then the workplace",
         {std::string(50, 'n'),
          std::string(70, 'w'),
          std::string(20, 'y'),
          "1234567890",
          "1234567890",
          "1234567890"},
         std::string(10, 'n') + "\t" + std::string(50, 'w') + "\t" + std::string(20, 'y')
             + "\t1234567890\t1234567890\t1234567890"},
        {"a tab typed into a field", {"Ki\tss", "-", "-", "1", "0", "1"}, "Ki ss\t-\t-\t1\t0\t1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string line = resultsLine(c.record);
        EXPECT_EQ(line, c.expected);
        EXPECT_LE(line.size(), 115U);
    }
    // Only the workplace is too long for the room left by a shortened name.
    const std::string line = resultsLine({"",
                                          std::string(50, 'w'),
                                          std::string(20, 'y'),
                                          std::string(10, '1'),
                                          std::string(10, '2'),
                                          std::string(10, '3')});
    // An empty name is not padded: 0 + 50 + 20 + 30 + 5 tabs = 105, which is under the limit, so
    // the workplace stays whole.
    EXPECT_EQ(line.size(), 105U);
}

TEST(ResultsList, NetFollowsWholeNumbersOnly)
{
    EXPECT_EQ(netKeystrokes("1000", "12"), "-200");
    EXPECT_EQ(netKeystrokes("1000", "0"), "1000");
    // A letter among the digits, an empty text or a number of 20 digits, which is more than 64
    // bits can hold, gives no value at all and not a partly read one.
    EXPECT_EQ(netKeystrokes("10a0", "1"), std::nullopt);
    EXPECT_EQ(netKeystrokes("", "1"), std::nullopt);
    EXPECT_EQ(netKeystrokes("99999999999999999999", "1"), std::nullopt);
}

TEST(ResultsList, CaptionsAndBackupName)
{
    const ResultRecord r {"0315KE", "-", "-", "1000", "2", "800"};
    EXPECT_EQ(storedCaption(r, false), cp("Tárolva: 0315KE - 1000 - 2 - 800"));
    EXPECT_EQ(storedCaption(r, true), cp("Frissítve: 0315KE - 1000 - 2 - 800"));
    ResultRecord long_ = r;
    long_.name = std::string(50, 'n');
    long_.gross = long_.errors = long_.net = std::string(10, '9');
    // Captions are in code page 1250, one byte a letter, so size counts characters: 9 for the
    // opening word with its colon and space, 50 for the name, 9 for three separators and 30 for
    // the numbers make 98. The opening word for an update is two letters longer, hence 100.
    EXPECT_EQ(storedCaption(long_, false).size(), 98U);
    EXPECT_EQ(storedCaption(long_, true).size(), 100U);
    // Hour and minute go in before the _E ending without leading zeros, so five past nine is 9.5
    // and not 09.05.
    EXPECT_EQ(backupName("2026.12.15_E.TXT", 9, 5), "2026.12.15_9.5_E.TXT");
    EXPECT_EQ(backupName("2026.12.15_E.TXT", 14, 30), "2026.12.15_14.30_E.TXT");
}

TEST(ResultsList, AppendOrReplaceTheLastLine)
{
    struct Case
    {
        const char *name;
        std::string file;
        bool replace;
        std::string expected;
    };

    // Replacing removes the last line whether or not it has its CR LF, and in an empty file it
    // amounts to appending. Appending first closes an open last line, otherwise the new text would
    // run on from "b".
    const Case cases[] = {
        {"append to an empty file", "", false, "new\r\n"},
        {"append", "a\r\nb\r\n", false, "a\r\nb\r\nnew\r\n"},
        {"replace the last", "a\r\nb\r\n", true, "a\r\nnew\r\n"},
        {"replace the only line", "b\r\n", true, "new\r\n"},
        {"a last line without its end is ended first", "a\r\nb", false, "a\r\nb\r\nnew\r\n"},
        {"replace a last line without its end", "a\r\nb", true, "a\r\nnew\r\n"},
        {"replace in an empty file", "", true, "new\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withResultLine(c.file, "new", c.replace), c.expected);
    }
    // A long list loses nothing but its last line.
    std::string big;
    for (int i = 0; i < 800; ++i) {
        big += "line " + std::to_string(i) + "\r\n";
    }
    const std::string replaced = withResultLine(big, "new", true);
    EXPECT_TRUE(replaced == big.substr(0, big.size() - 10) + "new\r\n");
}

TEST(ResultsList, NumberedView)
{
    // Numbers start at 1 and are followed by a tab, so the line's own columns move one place to
    // the right.
    EXPECT_EQ(numberedLines({"a\tb", "c"}), (std::vector<std::string> {"1.\ta\tb", "2.\tc"}));
}

} // namespace
} // namespace kx

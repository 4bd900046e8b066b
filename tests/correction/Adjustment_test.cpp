// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/Adjustment.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Cp1250.h"

namespace kx {
namespace {

// Checks the later change of an error count in a finished correction report. A row carries its
// count in its first two characters, as "2>", and adjustErrors() swaps that digit, appends a note
// and writes a corrected evaluation from the new sum; it also returns the selection for the next
// row with errors. The result can be fed in again for another adjustment, so notes must pile up
// while the evaluation is replaced. Rows are counted from 1, but the vectors from 0, so row 5 is
// index 4. Text is converted to CP1250 here, because positions count bytes.
std::vector<std::string> cp(const std::vector<const char *> &utf8)
{
    std::vector<std::string> out;
    for (const char *line : utf8) {
        out.push_back(cp1250::fromUtf8(line));
    }
    return out;
}

// Each test gets its own copy of the report. Its figures agree with one another: prefixes 1 + 2 =
// 3 errors, 3 in 1000 keystrokes is 3,00 per mille, and 1000 - 3 * 100 leaves 700 net. Changing a
// row means adapting the expected totals below.
class AdjustmentTest : public ::testing::Test
{
protected:
    // A report with 3 errors: 1 in row 3, 2 in row 5.
    const std::vector<std::string> report = cp({
        "  Fejléc",
        "  Első sor             9",
        "1>Második *or         19",
        "  Harmadik            28",
        "2>Ötödik sor hibás    46",
        "   ",
        "",
        "  Leütésszám:   1000      Dolgozat: KE_1.rtf",
        "  Hibaszám:        3",
        "  Hibaezrelék:  3,00      Etalon: /e/level.rtf",
        "  Nettó leütés:  700      Etalon mentve: 2026.12.15.",
        "  Osztályzat:  Közepes [3]    (4 javítás)",
    });
};

TEST_F(AdjustmentTest, ChangesOnePrefixAndAppendsNoteAndCorrectedEvaluation)
{
    // The request gives the row, the new count, the keystrokes and a switch that affects the grade
    // line. Going from 2 to 1 leaves 1 + 1 = 2 errors, hence 2,00 per mille and 1000 - 200 = 800
    // net.
    const auto result = adjustErrors(report, {5, 1, 1000, true});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->oldCount, 2);
    EXPECT_EQ(result->totalErrors, 2);

    std::vector<std::string> expected = report;
    // The original evaluation rows keep their old figures; in the existing text only the digit of
    // the prefix changes.
    expected[4] = cp1250::fromUtf8("1>Ötödik sor hibás    46");
    for (const std::string &line : cp({
             "",
             "  Hibaszám javítva a 5. sorban: 2 helyett 1",
             "  *** JAVÍTOTT ÉRTÉKELÉS ***",
             "  Leütésszám:   1000",
             "  Hibaszám:        2",
             "  Hibaezrelék:  2,00",
             "  Nettó leütés:  800",
             "  Osztályzat:  Jó [4]",
             "            ******",
         })) {
        expected.push_back(line);
    }
    EXPECT_EQ(result->lines, expected);
    EXPECT_EQ(result->firstNoteLine, 14);
    // No error prefix below row 5: the caret goes just before the end.
    const int end = [&] {
        int n = 0;
        for (const std::string &line : expected) {
            // One character is added for the line break; the last line has none, so one is taken
            // off again after the loop.
            n += static_cast<int>(line.size()) + 1;
        }
        return n - 1;
    }();
    EXPECT_EQ(result->next.length, 0);
    EXPECT_EQ(result->next.position, end - 1);
}

TEST_F(AdjustmentTest, SecondAdjustmentKeepsBothNotesAndOneCorrectedEvaluation)
{
    const auto first = adjustErrors(report, {5, 1, 1000, false});
    ASSERT_TRUE(first.has_value());
    // Starts from the lines of the first adjustment, which already end in a note and a corrected
    // evaluation. Row 5 now counts 1 and row 3 drops to 0, so the total is 1.
    const auto second = adjustErrors(first->lines, {3, 0, 1000, false});
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->totalErrors, 1);

    const std::vector<std::string> tail = cp({
        "",
        "  Hibaszám javítva a 5. sorban: 2 helyett 1",
        "  Hibaszám javítva a 3. sorban: 1 helyett 0",
        "  *** JAVÍTOTT ÉRTÉKELÉS ***",
        "  Leütésszám:   1000",
        "  Hibaszám:        1",
        "  Hibaezrelék:  1,00",
        "  Nettó leütés:  900",
        "  Osztályzat:  Jeles (5)  (Javítószerkezet nélkül)",
        "            ******",
    });
    // Twelve report lines plus a tail of ten: a leftover of the first corrected evaluation would
    // make the result longer. The check must stop the test before the iterators below move past a
    // shorter vector.
    ASSERT_EQ(second->lines.size(), report.size() + tail.size());
    EXPECT_EQ(std::vector<std::string>(second->lines.begin() + static_cast<long>(report.size()),
                                       second->lines.end()),
              tail);
    EXPECT_EQ(second->lines[2], cp1250::fromUtf8("0>Második *or         19"));
    EXPECT_EQ(second->firstNoteLine, 14);
    // Row 5 is the next prefix below row 3.
    EXPECT_EQ(second->next.row, 5);
    EXPECT_EQ(second->next.length, 2);
    // Offset of row 5: the four rows above it plus one character for each of their breaks. The
    // sizes of the old report still fit, as "0>" is as long as "1>".
    EXPECT_EQ(
        second->next.position,
        static_cast<int>(report[0].size() + report[1].size() + report[2].size() + report[3].size())
            + 4);
}

TEST_F(AdjustmentTest, CancelOnlyMovesTheSelection)
{
    const ReportSelection next = nextPrefixSelection(report, 1);
    EXPECT_EQ(next.row, 3);
    EXPECT_EQ(next.length, 2);
    // Two rows lie above row 3, so two line breaks are added to their sizes. The selection covers
    // just the two characters of the prefix.
    EXPECT_EQ(next.position, static_cast<int>(report[0].size() + report[1].size()) + 2);
    EXPECT_EQ(prefixCount(report[1]), 0); // a row without errors opens the dialog with 0
    EXPECT_EQ(prefixCount(report[4]), 2);
}

TEST_F(AdjustmentTest, NextPrefixTooCloseToTheNotesGetsOnlyTheCaret)
{
    const std::vector<std::string> lines = cp({
        "1>ab",
        "2>c",
        "",
        "  Hibaszám javítva a 1. sorban: 1 helyett 2",
    });
    // The search starts below the given row, so the "1>" of row 1 is passed over. Row 2 is found,
    // but with only an empty line between it and the notes it gets a caret of length 0.
    const ReportSelection next = nextPrefixSelection(lines, 1);
    EXPECT_EQ(next.length, 0);
    EXPECT_EQ(next.position, 4); // one before row 2 at offset 5
}

TEST_F(AdjustmentTest, CountsAndRowsAreKeptInRange)
{
    // The prefix has room for one digit, so 12 is cut to 9 and the total is 9 + 1 + 2 = 12. Row 2
    // had no errors; its two leading spaces are replaced, which keeps the row's length.
    const auto clamped = adjustErrors(report, {2, 12, 1000, true});
    ASSERT_TRUE(clamped.has_value());
    EXPECT_EQ(clamped->newCount, 9);
    EXPECT_EQ(clamped->totalErrors, 12);
    EXPECT_EQ(clamped->lines[1].substr(0, 2), "9>");

    struct Case
    {
        const char *name;
        int row;
    };

    // Only body rows may be adjusted. A refusal comes back as an empty optional, so the caller has
    // no changed lines to store.
    const Case refused[] = {
        {"row 0", 0}, {"the empty row", 7}, {"an evaluation row", 9}, {"past the end", 40}};
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(adjustErrors(report, {c.row, 1, 1000, true}).has_value());
    }
    const auto adjusted = adjustErrors(report, {5, 1, 1000, true});
    ASSERT_TRUE(adjusted.has_value());
    EXPECT_FALSE(adjustErrors(adjusted->lines, {adjusted->firstNoteLine, 1, 1000, true}));
}

TEST_F(AdjustmentTest, TypedLookalikesInTheBodyAreLeftAlone)
{
    // Both lines look like parts of a corrected evaluation but stand in the body, above the
    // original evaluation. Removing an old block must not start from them; the growth by exactly
    // nine lines shows that nothing was cut.
    std::vector<std::string> lines = report;
    lines[3] = cp1250::fromUtf8("  *** JAVÍTOTT ÉRTÉKELÉS ***");
    lines[1] = cp1250::fromUtf8("              ******");
    const auto result = adjustErrors(lines, {5, 0, 1000, true});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->lines[3], lines[3]);
    EXPECT_EQ(result->lines.size(), lines.size() + 9);
}

TEST_F(AdjustmentTest, NoKeystrokesGivesNoPerMilleAndNoGrade)
{
    const auto result = adjustErrors(report, {3, 0, 0, true});
    ASSERT_TRUE(result.has_value());
    const auto n = result->lines.size();
    // Counted from the end: the closing stars are n - 1, the grade n - 2, the net count n - 3 and
    // the per mille n - 4. With 0 keystrokes there is nothing to divide by, so a dash stands in
    // place of both values.
    EXPECT_EQ(result->lines[n - 4], cp1250::fromUtf8("  Hibaezrelék: -"));
    EXPECT_EQ(result->lines[n - 2], cp1250::fromUtf8("  Osztályzat:  -"));
}

TEST(SumPrefixes, SkipsWhatIsNotADigitPrefix)
{
    // Only 3 and 1 count. A letter is no count, a digit after leading spaces is not at the start
    // of the row, and "2>" with no text after it is left out too.
    EXPECT_EQ(sumPrefixes(cp({"3>abc", "x>abc", "2>", "  4>", "1>a"})), 4);
}

} // namespace
} // namespace kx

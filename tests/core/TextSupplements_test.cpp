// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextSupplements.h"

#include <gtest/gtest.h>

#include "core/Cp1250.h"

namespace kx {
namespace {

// Checks two listings that set counts beside the lines of a text: keystrokes and syllables. Both
// separate a header from the body, leave out closing notes, and lay out a document whose
// paragraphs end in right-aligned numbers. A text that does not fit is answered with a refusal
// value, so the tests look at that before the results. The syllable listing can also rewrap the
// body first and then returns the wrapped text as a second document.
std::vector<std::string> cpLines(std::initializer_list<const char *> utf8)
{
    std::vector<std::string> out;
    for (const char *line : utf8) {
        out.push_back(cp1250::fromUtf8(line));
    }
    return out;
}

TEST(KeystrokeSupplement, CountsEachLineWithItsEnter)
{
    // The Enter adds 1 to each line: "Alma" is 2 for the capital, 3 for the other letters and 1
    // for the Enter. At most two trailing spaces are left out, so of three spaces one still
    // counts.
    const struct
    {
        const char *name;
        const char *line;
        int keystrokes;
    } cases[] = {
        {"capital and three letters plus the Enter", "Alma", 6},
        {"two trailing spaces are left out", "fa  ", 3},
        {"a third trailing space counts", "fa   ", 4},
        {"empty line is its Enter", "", 1},
        {"currency sign counts nothing", "a¤b", 3},
        {"AltGr sign and ellipsis", "@…", 6},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(supplementLineKeystrokes(cp1250::fromUtf8(c.line)), c.keystrokes);
    }
}

TEST(KeystrokeSupplement, RunningTotalsEndInOneColumn)
{
    const KeystrokeSupplement s = keystrokeSupplement(cpLines({"Alma", "fa"}));
    ASSERT_EQ(s.refusal, SupplementRefusal::None);
    // Totals run on: 6 for the first line, then 2 letters and an Enter make 9.
    EXPECT_EQ(s.totals, (std::vector<int> {6, 9}));
    // Longest 4, widest number 1 digit: numbers end in column 6.
    EXPECT_EQ(s.document.paragraphs, cpLines({"Alma 6", "fa   9"}));
    EXPECT_DOUBLE_EQ(s.document.leftMarginCm, 1.6);
    EXPECT_EQ(s.document.pointSize, 12);

    std::vector<std::string> long1000;
    for (int i = 0; i < 30; ++i) {
        // Lengths go from 30 to 36. With the Enters the 30 lines come to 1015 keystrokes, which
        // makes the number column four digits wide.
        long1000.push_back(std::string(static_cast<std::size_t>(30 + i % 7), 'a'));
    }
    const KeystrokeSupplement big = keystrokeSupplement(long1000);
    ASSERT_GE(big.totals.back(), 1000);
    std::size_t column = 0;
    for (const std::string &p : big.document.paragraphs) {
        // Empty paragraphs separate groups of lines and carry no number, so they have no column to
        // check.
        if (p.empty()) {
            continue;
        }
        if (column == 0) {
            column = p.size();
        }
        EXPECT_EQ(p.size(), column) << p;
    }
    // The longest line, the four digits of the largest total, and one space between them.
    EXPECT_EQ(column, 36u + 4 + 1);
}

TEST(KeystrokeSupplement, HeaderEndsAndGrouping)
{
    // A header block, a starred first body line, a foreign-work note at the end.
    const KeystrokeSupplement s = keystrokeSupplement(cpLines({"Név: Kiss Anna",
                                                               "Osztály: 9.A",
                                                               "",
                                                               "*egy",
                                                               "ketto",
                                                               "harom",
                                                               "negy",
                                                               "ot",
                                                               "hat",
                                                               "het",
                                                               "",
                                                               "Nem a Kopirexban készült"}));
    ASSERT_EQ(s.refusal, SupplementRefusal::None);
    // The starred line begins the body, so everything before it is header, including the empty
    // line.
    EXPECT_EQ(s.header, cpLines({"Név: Kiss Anna", "Osztály: 9.A", ""}));
    // The star is a marker and is removed. The note at the end and the empty line before it are
    // not part of the body.
    EXPECT_EQ(s.body, cpLines({"egy", "ketto", "harom", "negy", "ot", "hat", "het"}));
    EXPECT_TRUE(s.grouped);
    // 3 header lines, 7 body lines and the one empty paragraph put in after the fifth body line.
    // It stands at index 3 + 5.
    ASSERT_EQ(s.document.paragraphs.size(), 3u + 7 + 1);
    EXPECT_EQ(s.document.paragraphs[3 + 5], "");

    const struct
    {
        const char *name;
        std::vector<std::string> lines;
        // Whether an empty paragraph is put in after every five lines. An empty line in the text
        // itself turns this off, unless it is one of the last two body lines.
        bool grouped;
    } cases[] = {
        {"an empty line in the middle switches grouping off",
         cpLines({"Cím", "", "a", "b", "", "c", "d", "e"}),
         false},
        {"an empty line among the last two does not",
         cpLines({"Cím", "", "a", "b", "c", "d", "e", "", "f"}),
         true},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keystrokeSupplement(c.lines).grouped, c.grouped);
    }
}

TEST(KeystrokeSupplement, Refusals)
{
    EXPECT_EQ(keystrokeSupplement({std::string(70, 'a')}).refusal, SupplementRefusal::None);
    // 70 characters still fit. A refusal for length also reports the longest line found.
    const KeystrokeSupplement tooLong = keystrokeSupplement({std::string(71, 'a')});
    EXPECT_EQ(tooLong.refusal, SupplementRefusal::LineTooLong);
    EXPECT_EQ(tooLong.longest, 71);
    // 540 lines are accepted and 541 are refused.
    EXPECT_EQ(keystrokeSupplement(std::vector<std::string>(541, "a")).refusal,
              SupplementRefusal::TooManyLines);
    EXPECT_EQ(keystrokeSupplement(std::vector<std::string>(540, "a")).refusal,
              SupplementRefusal::None);
    EXPECT_EQ(keystrokeSupplement({"", " "}).refusal, SupplementRefusal::None);
    EXPECT_EQ(keystrokeSupplement({" "}).refusal, SupplementRefusal::EmptyBody);

    const struct
    {
        int longest;
        // The left margin shrinks as the longest line grows: 1.6 up to 66 characters, 1.3 for 67
        // and 68, and 1.1 for 69.
        double margin;
    } margins[] = {{60, 1.6}, {66, 1.6}, {67, 1.3}, {68, 1.3}, {69, 1.1}};

    for (const auto &m : margins) {
        EXPECT_DOUBLE_EQ(supplementLeftMarginCm(m.longest), m.margin) << m.longest;
    }
}

TEST(SyllableSupplement, CountsRunningOrPerLine)
{
    const std::vector<std::string> text = cpLines({"alma fa", "körte", "", "szilva", "2024."});
    SyllableSettings settings;
    // Without rewrapping the lines are counted as they stand, and the wrapped document stays
    // empty.
    settings.rewrap = false;
    settings.cumulative = true;
    SyllableSupplement running = syllableSupplement(text, settings);
    ASSERT_EQ(running.refusal, SupplementRefusal::None);
    // The closing date has no syllables and is left out; the empty line adds none.
    EXPECT_EQ(running.counts, (std::vector<int> {3, 5, 5, 7}));
    EXPECT_EQ(running.document.paragraphs,
              cpLines({"alma fa    3", "körte      5", "           5", "szilva     7"}));
    EXPECT_EQ(running.document.pointSize, 11);

    settings.cumulative = false;
    const SyllableSupplement perLine = syllableSupplement(text, settings);
    EXPECT_EQ(perLine.counts, (std::vector<int> {3, 2, 0, 2}));
    // A count for a single line needs less room than a running one: after a longest line of 7 the
    // number ends in column 10 here and in column 12 above.
    EXPECT_EQ(perLine.document.paragraphs[0], cp1250::fromUtf8("alma fa  3"));
    EXPECT_TRUE(perLine.wrapped.paragraphs.empty());
}

TEST(SyllableSupplement, RewrapsTheBodyBelowTheHeader)
{
    // Rewrapping and running counts are not set here, so the test relies on both being on by
    // default.
    SyllableSettings settings;
    settings.perLine = 2;
    const SyllableSupplement s =
        syllableSupplement(cpLines({"Cím", "*asztal alatt", "ros-", "szul"}), settings);
    ASSERT_EQ(s.refusal, SupplementRefusal::None);
    EXPECT_EQ(s.header, cpLines({"Cím"}));
    // The body is joined to "asztal alatt rosszul" and cut after every two syllables, which also
    // mends the divided word. The star is gone and the header is not wrapped.
    EXPECT_EQ(s.body, cpLines({"asztal ", "alatt ", "rosszul"}));
    EXPECT_EQ(s.counts, (std::vector<int> {2, 4, 6}));
    EXPECT_EQ(s.wrapped.paragraphs, cpLines({"Cím", "asztal ", "alatt ", "rosszul"}));
    // The trailing space counts: "asztal " is 7 characters, as long as "rosszul".
    EXPECT_EQ(s.longest, 7);
    EXPECT_DOUBLE_EQ(s.wrapped.leftMarginCm, 2.0);

    // Cumulative counts run on across the empty paragraph after every fifth line.
    std::vector<std::string> seven(7, "fa");
    settings.rewrap = false;
    const SyllableSupplement grouped = syllableSupplement(seven, settings);
    // Seven lines and one empty paragraph after the fifth. The sixth line therefore stands at
    // index 6 with a total of 6.
    ASSERT_EQ(grouped.document.paragraphs.size(), 8u);
    EXPECT_EQ(grouped.document.paragraphs[5], "");
    EXPECT_EQ(grouped.document.paragraphs[6], "fa    6");

    // This listing refuses 401 lines, a number the keystroke listing would still accept.
    EXPECT_EQ(syllableSupplement(std::vector<std::string>(401, "a"), settings).refusal,
              SupplementRefusal::TooManyLines);
}

} // namespace
} // namespace kx

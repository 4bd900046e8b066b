// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/Comparison.h"

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Cp1250.h"
#include "core/Keystrokes.h"
#include "core/Text.h"

namespace kx {
namespace {

using Lines = std::vector<std::string>;

// Converts each line from UTF-8 to CP1250 before storing it, where a character is one byte;
// lengths and mark columns in the tests therefore count characters even in Hungarian text.
// Clearing first lets one table serve several runs.
void fill(LineTable &table, const Lines &utf8Lines)
{
    table.clear();
    for (const std::string &line : utf8Lines) {
        table.append(cp1250::fromUtf8(line));
    }
}

// Gives the report width R for a set of work lines: the longest line's length in CP1250 characters
// plus 9, at most 115. A longest line of 23 gives 32. No lines at all gives 9.
int widthFor(const Lines &work)
{
    int longest = 0;
    for (const std::string &line : work) {
        longest = std::max(longest, text::length(cp1250::fromUtf8(line)));
    }
    // body() pads the text to R − 9, so below the cap the longest work line just fills the text
    // part, and anything inserted into that line, such as a star, already runs over it.
    return std::min(longest + 9, 115);
}

// A row body as the report shows it: text padded to R − 9, then the running count, which
// gives way to a longer text so that the row stays R − 4 long.
std::string body(std::string_view text, int width, int count)
{
    // Text longer than R − 9 must come through the padding uncut, since the length test below
    // relies on seeing its real length.
    std::string row = text::padRight(text, width - 9);
    std::string digits = text::rightAligned(count, 5);
    if (text::length(row) > width - 9) {
        // With width 27 and a 19-character text, 27 − 4 − 19 leaves room for 4, so "   19" loses
        // its first blank and becomes "  19". The max keeps the room from going negative when the
        // text alone passes R − 4; the count then vanishes altogether.
        const int room = std::max(0, width - 4 - text::length(row));
        // Cuts from the left, so the last digits survive. When the room is smaller than the number
        // itself, leading digits are lost too: 17 with room for 1 shows as "7".
        digits = digits.substr(digits.size() - static_cast<std::size_t>(std::min(room, 5)));
    }
    return row + digits;
}

// Collects the marked columns of a report row, 1-based and in ascending order. Expected lists are
// compared element by element, so they must be ascending as well and free of duplicates.
std::vector<int> marksOf(const CorrectionTables &tables, int row)
{
    std::vector<int> columns;
    for (int c = 1; c <= kMarkColumns; ++c) {
        if (tables.marks.mark(row, c) == 1) {
            columns.push_back(c);
        }
    }
    return columns;
}

// Both ends are included: range(11, 14) gives 11, 12, 13, 14. A first above last gives an empty
// list.
std::vector<int> range(int first, int last)
{
    std::vector<int> columns;
    for (int c = first; c <= last; ++c) {
        columns.push_back(c);
    }
    return columns;
}

// Merges two column lists and sorts them into the order marksOf() returns. Duplicates are kept, so
// overlapping lists would produce an expectation that marksOf() cannot meet.
std::vector<int> join(std::vector<int> a, const std::vector<int> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    return a;
}

// What one report row must look like. The marks are columns of the full row, so character n of the
// body is column n + 2, and a marked prefix has to be listed as columns 1 and 2.
struct ExpectedRow
{
    std::string text; // with prefix and running count
    RowKind kind;
    int errors;
    std::vector<int> marks; // after the shift past the prefix
};

// Holds the tables that compare() reads its texts from and writes its report, marks, row kinds and
// row errors into. A test calls run() first and then expectRows(), which looks at whatever the
// latest run left there. GoogleTest builds a new fixture for each test, but runs inside one test
// share the tables.
class ComparisonTest : public ::testing::Test
{
protected:
    // Fills both text tables again on every call, which matters because compare() can lengthen the
    // etalon table. The settings come in by value, so the width worked out here does not reach the
    // caller's copy.
    ComparisonResult run(const Lines &etalon, const Lines &work, ComparisonSettings settings = {})
    {
        fill(m_tables->etalon, etalon);
        fill(m_tables->work, work);
        // A width of 0 stands for "not given" here and is replaced by one derived from the work. A
        // test that wants compare() to see a real 0 has to call it directly.
        if (settings.reportWidth == 0) {
            settings.reportWidth = widthFor(work);
        }
        return compare(*m_tables, settings);
    }

    // Checks the report from row 1 on, one expectation per row. The checks are of the EXPECT kind,
    // so one run lists the differences in every row instead of stopping at the first.
    void expectRows(const std::vector<ExpectedRow> &rows)
    {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Report rows, like the per-row arrays, are numbered from 1, while the expectation
            // list starts at 0.
            const int r = static_cast<int>(i) + 1;
            SCOPED_TRACE("row " + std::to_string(r));
            EXPECT_EQ(m_tables->report.line(r), rows[i].text);
            EXPECT_EQ(m_tables->rowKind[i + 1], rows[i].kind);
            EXPECT_EQ(m_tables->rowErrors[i + 1], rows[i].errors);
            EXPECT_EQ(marksOf(*m_tables, r), rows[i].marks);
        }
        // The loop covers just the expected rows; this is what catches surplus rows at the end of
        // the report.
        EXPECT_EQ(m_tables->report.count(), static_cast<int>(rows.size()));
    }

    std::unique_ptr<CorrectionTables> m_tables = std::make_unique<CorrectionTables>();
};

// One work line against one etalon line: the character walk alone.
TEST_F(ComparisonTest, CharacterWalkMarksEachKindOfMistake)
{
    struct Case
    {
        const char *name;
        const char *etalon;
        const char *work;
        const char *out; // the corrected row text before padding
        std::vector<int> marks; // columns of `out`, 1-based, before the prefix shift
        int errors;
    };

    // Marks count columns of the corrected text, where a star stands for each left-out character:
    // "The quck brown fox" has 18 characters but its row has 19, with the star at 7. The six-star
    // and four-star endings in "words cut short" cost one error per word, and five wrong words
    // stop at the limit of 3 per row. "wrong last word" ends in a space: 16 characters at width 24
    // pass the padded length of 15, so the count keeps 4 places.
    const Case cases[] = {
        {"wrong letter",
         "The quick brown fox",
         "The quack brown fox",
         "The quack brown fox",
         {7},
         1},
        {"two wrong in one word",
         "The quick brown fox",
         "The qaack brown fox",
         "The qaack brown fox",
         {6, 7},
         1},
        {"swapped letters",
         "The quick brown fox",
         "The quikc brown fox",
         "The quikc brown fox",
         {8, 9},
         1},
        {"left-out letter",
         "The quick brown fox",
         "The quck brown fox",
         "The qu*ck brown fox",
         {7},
         1},
        {"extra letter",
         "The quick brown fox",
         "The quiick brown fox",
         "The quiick brown fox",
         {8},
         1},
        {"five wrong words count three",
         "aaaa bbbb cccc dddd eeee ffff",
         "aaxa bbxb ccxc ddxd eexe ffff",
         "aaxa bbxb ccxc ddxd eexe ffff",
         {3, 8, 13, 18, 23},
         3},
        {"doubled space is free",
         "The quick brown fox",
         "The quick  brown fox",
         "The quick  brown fox",
         {},
         0},
        {"wrong space shows as underscore",
         "The quick brown fox",
         "The qu ck brown fox",
         "The qu_ck brown fox",
         {7},
         1},
        {"hyphen ending the work line",
         "The quick brown fox jum",
         "The quick brown fox jum-",
         "The quick brown fox jum-",
         {},
         0},
        {"work line ends early (last line)",
         "The quick brown fox jumps",
         "The quick brown",
         "The quick brown",
         {},
         0},
        {"left-out word",
         "The quick brown fox jumps over",
         "The brown fox jumps over",
         "The ***** brown fox jumps over",
         {5, 6, 7, 8, 9},
         1},
        {"left-out word noticed late",
         "one brown bread xx",
         "one bread xx",
         "one ***** bread xx",
         {5, 6, 7, 8, 9},
         1},
        {"left-out word noticed on its closing space",
         "one bre bread xx",
         "one bread xx",
         "one *** bread xx",
         {5, 6, 7},
         1},
        {"wrong word",
         "one brown bread xx",
         "one green bread xx",
         "one green bread xx",
         {5, 6, 7, 8, 9},
         1},
        {"wrong last word",
         "one brown bread",
         "one brown water",
         "one brown water ",
         {11, 12, 13, 14, 15},
         1},
        {"words cut short",
         "A szél lehozza őket, és puha szőnyeget terít.",
         "A szél leh őket, és puha sző terít.",
         "A szél leh**** őket, és puha sző****** terít.",
         join(range(11, 14), range(33, 38)),
         2},
        {"left-out word leaving a doubled space",
         "a hegyek alacsony fekvésű Európa közepén",
         "a hegyek alacsony  Európa közepén",
         "a hegyek alacsony ******* Európa közepén",
         range(19, 25),
         1},
        {"extra first word",
         "brown bread and butter here",
         "some brown bread and butter here",
         "some brown bread and butter here",
         {1, 2, 3, 4},
         1},
        {"extra first word followed by two spaces",
         "brown bread and butter here",
         "some  brown bread and butter here",
         "some  brown bread and butter here",
         {1, 2, 3, 4},
         1},
        {"two left out",
         "The quick brown fox",
         "The quk brown fox",
         "The qu**k brown fox",
         {7, 8},
         1},
        {"three left out",
         "The quickly brown fox",
         "The quly brown fox",
         "The qu***ly brown fox",
         {7, 8, 9},
         1},
        {"accented letters",
         "Árvíztűrő tükörfúrógép",
         "Árvíztúrő tükörfúrógép",
         "Árvíztúrő tükörfúrógép",
         {7},
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ComparisonResult result = run({c.etalon}, {c.work});
        // Taken from the work line, not from the corrected text, because run() derives its width
        // the same way; a row with added stars is then expected to squeeze the count.
        const int width = widthFor({c.work});
        const std::string work = cp1250::fromUtf8(c.work);
        const std::string out = cp1250::fromUtf8(c.out);
        // Counted on the line as typed. Stars for left-out characters are no keystrokes and must
        // not raise the running count.
        const int count = keystrokeCount(work);
        // The prefix is two characters wide either way, which is why the marks below shift by
        // exactly 2. One digit is enough because a compared row costs at most 3.
        const std::string prefix = c.errors == 0 ? "  " : std::to_string(c.errors) + ">";
        std::vector<int> marks;
        for (const int m : c.marks) {
            marks.push_back(m + 2);
        }
        // A compared row has its prefix marked only when it costs something. Plain rows differ:
        // theirs is marked at 1 and 2 even without errors.
        if (c.errors > 0) {
            marks = join({1, 2}, marks);
        }
        // The kind is Compared even at zero errors, since the two lines differ. The second row
        // closes the report when the work has reached the last etalon line.
        expectRows({
            {prefix + body(out, width, count), RowKind::Compared, c.errors, marks},
            {"   ", RowKind::Plain, 0, {1, 2}},
        });
        EXPECT_EQ(result.totalErrors, c.errors);
        EXPECT_EQ(result.runningCount, count);
    }
}

// The counts follow from the lines: 19 characters, one more for the capital and one for the line
// end make 21; the last line adds its 23 characters with no line end, giving 44. The closing row
// makes the row total 3 for two lines.
TEST_F(ComparisonTest, IdenticalTextsArePlainRowsWithRunningCounts)
{
    const ComparisonResult result = run({"The quick brown fox", "jumps over the lazy dog"},
                                        {"The quick brown fox", "jumps over the lazy dog"});
    // R = 23 + 9: rows are 23 characters of text and five of count.
    expectRows({
        {"  The quick brown fox       21", RowKind::Plain, 0, {1, 2}},
        {"  jumps over the lazy dog   44", RowKind::Plain, 0, {1, 2}},
        {"   ", RowKind::Plain, 0, {1, 2}},
    });
    EXPECT_EQ(result.totalErrors, 0);
    EXPECT_EQ(result.runningCount, 44);
    EXPECT_EQ(result.rows, 3);
}

TEST_F(ComparisonTest, FreeFlowCountsTwoForAnEmptyLineAndNothingForOthers)
{
    ComparisonSettings settings;
    settings.lineMode = false;
    const ComparisonResult result =
        run({"Title", "", "abc", "", "de"}, {"Title", "", "abc", "", "de"}, settings);
    EXPECT_EQ(result.workStart, 3);
    EXPECT_EQ(result.runningCount, 3 + 2 + 2);
}

TEST_F(ComparisonTest, CountGivesWayToALongRow)
{
    // A left-out character makes the row one longer than R − 9: the count keeps 4 places.
    const ComparisonResult result = run({"The quick brown fox"}, {"The quck brown fox"});
    // Written out in full rather than built with body(), so the shortened count is checked
    // independently of that helper.
    EXPECT_EQ(m_tables->report.line(1), "1>The qu*ck brown fox  19");
    EXPECT_EQ(result.totalErrors, 1);
}

// Shared sample lines of 25, 27, 27, 27 and 25 characters. In line mode they add 27, 28, 28, 28
// and 27 to the running count, the first and last having a capital; whichever is typed last adds
// one less, as no line end follows it. The totals in the tests below are sums of these.
const char *const kE1 = "The quick brown fox jumps";
const char *const kE2 = "over the lazy dog again and";
const char *const kE3 = "then runs far away into the";
const char *const kE4 = "dark green forest at night.";
const char *const kE5 = "Nobody saw it ever since.";

// The star row has a fixed length of 2 + 5 + 70 = 77 characters whatever the report width, and
// carries no running count. With the prefix in front, the stars stand in columns 3, 5 and 7.
std::string missingRow(const std::string &prefix)
{
    return prefix + "* * *" + std::string(70, ' ');
}

// The star row leaves the running count alone: 27 before it, then 27 + 28 = 55 for the next typed
// line. Its marks cover the prefix and the three stars but not the blanks between them.
TEST_F(ComparisonTest, LeftOutEtalonLineGivesAStarRow)
{
    const int w = 36; // longest work line 27 + 9
    const ComparisonResult result = run({kE1, kE2, kE3, kE4}, {kE1, kE3, kE4});
    expectRows({
        {"  " + body(kE1, w, 27), RowKind::Plain, 0, {1, 2}},
        {missingRow("2>"), RowKind::MissingEtalonLine, 2, {1, 2, 3, 5, 7}},
        {"  " + body(kE3, w, 55), RowKind::Plain, 0, {1, 2}},
        {"  " + body(kE4, w, 82), RowKind::Plain, 0, {1, 2}},
        {"   ", RowKind::Plain, 0, {1, 2}},
    });
    EXPECT_EQ(result.totalErrors, 2);
}

// The first star row of the pair carries the whole charge of 2. The second has its own kind, a
// blank unmarked prefix and no errors, so the total stays 2.
TEST_F(ComparisonTest, TwoLeftOutEtalonLinesCostTwoErrorsInAll)
{
    const int w = 36;
    const ComparisonResult result = run({kE1, kE2, kE3, kE4, kE5}, {kE1, kE4, kE5});
    expectRows({
        {"  " + body(kE1, w, 27), RowKind::Plain, 0, {1, 2}},
        {missingRow("2>"), RowKind::MissingEtalonLine, 2, {1, 2, 3, 5, 7}},
        {missingRow("  "), RowKind::SecondMissingEtalonLine, 0, {3, 5, 7}},
        {"  " + body(kE4, w, 55), RowKind::Plain, 0, {1, 2}},
        {"  " + body(kE5, w, 81), RowKind::Plain, 0, {1, 2}},
        {"   ", RowKind::Plain, 0, {1, 2}},
    });
    EXPECT_EQ(result.totalErrors, 2);
}

// An extra line is charged 2 but was still typed, so its 28 keystrokes count: 55 becomes 83. Its
// marks run to column w − 1 = 35, one past the row's 34 characters.
TEST_F(ComparisonTest, RepeatedWorkLineIsAnExtraRow)
{
    const int w = 36;
    const ComparisonResult result = run({kE1, kE2, kE3}, {kE1, kE2, kE2, kE3});
    expectRows({
        {"  " + body(kE1, w, 27), RowKind::Plain, 0, {1, 2}},
        {"  " + body(kE2, w, 55), RowKind::Plain, 0, {1, 2}},
        {"2>" + body(kE2, w, 83), RowKind::ExtraWorkLine, 2, range(1, w - 1)},
        {"  " + body(kE3, w, 110), RowKind::Plain, 0, {1, 2}},
        {"   ", RowKind::Plain, 0, {1, 2}},
    });
    EXPECT_EQ(result.totalErrors, 2);
}

// As with left-out lines, the charge falls on the first of the two. The second is marked from
// column 3, leaving the prefix free, yet its keystrokes still take the count from 83 to 111.
TEST_F(ComparisonTest, SecondExtraWorkLineCountsNothing)
{
    const int w = 36;
    const ComparisonResult result = run({kE1, kE2, kE3}, {kE1, kE2, kE2, kE2, kE3});
    expectRows({
        {"  " + body(kE1, w, 27), RowKind::Plain, 0, {1, 2}},
        {"  " + body(kE2, w, 55), RowKind::Plain, 0, {1, 2}},
        {"2>" + body(kE2, w, 83), RowKind::ExtraWorkLine, 2, range(1, w - 1)},
        {"  " + body(kE2, w, 111), RowKind::SecondExtraWorkLine, 0, range(3, w - 1)},
        {"  " + body(kE3, w, 138), RowKind::Plain, 0, {1, 2}},
        {"   ", RowKind::Plain, 0, {1, 2}},
    });
    EXPECT_EQ(result.totalErrors, 2);
}

// The closing row reads "**" when etalon lines remain untyped, and those lines cost nothing. As
// the last typed line, the second adds 27 instead of 28, hence 54.
TEST_F(ComparisonTest, WorkEndingInsideTheEtalonGetsADoubleStarRow)
{
    const int w = 36;
    const ComparisonResult result = run({kE1, kE2, kE3, kE4}, {kE1, kE2});
    expectRows({
        {"  " + body(kE1, w, 27), RowKind::Plain, 0, {1, 2}},
        {"  " + body(kE2, w, 54), RowKind::Plain, 0, {1, 2}},
        {"  **", RowKind::Plain, 0, {1, 2, 3, 4}},
    });
    EXPECT_EQ(result.totalErrors, 0);
}

// Text beyond the etalon goes into the last row unpadded, without a count and without a charge, in
// place of the usual closing row. Marks 1 to 9 are the prefix and the seven letters. The second
// line now has a line end after it, so its count is 55, not 54.
TEST_F(ComparisonTest, WorkGoingOnAfterTheEtalonLeavesItsRestMarked)
{
    const int w = 36;
    run({kE1, kE2}, {kE1, kE2, "zzzzzzz"});
    expectRows({
        {"  " + body(kE1, w, 27), RowKind::Plain, 0, {1, 2}},
        {"  " + body(kE2, w, 55), RowKind::Plain, 0, {1, 2}},
        {"  zzzzzzz", RowKind::Plain, 0, range(1, 9)},
    });
}

// When the work starts over, compare() appends the etalon body to the table itself, so 3 lines
// become 6. The swapped letters are characters 21 and 22 of the line, columns 23 and 24 after the
// prefix. The repeated copy is left unfinished at its third line, which gives the "**" row.
TEST_F(ComparisonTest, StartingTheTextAgainIsComparedWithARepeatedEtalon)
{
    const int w = 36;
    const ComparisonResult result =
        run({kE1, kE2, kE3}, {kE1, kE2, kE3, kE1, "over the lazy dog agian and"});
    EXPECT_EQ(m_tables->etalon.count(), 6);
    EXPECT_EQ(m_tables->etalon.line(4), kE1);
    expectRows({
        {"  " + body(kE1, w, 27), RowKind::Plain, 0, {1, 2}},
        {"  " + body(kE2, w, 55), RowKind::Plain, 0, {1, 2}},
        {"  " + body(kE3, w, 83), RowKind::Plain, 0, {1, 2}},
        {"  " + body(kE1, w, 110), RowKind::Plain, 0, {1, 2}},
        {"1>" + body("over the lazy dog agian and", w, 137), RowKind::Compared, 1, {1, 2, 23, 24}},
        {"  **", RowKind::Plain, 0, {1, 2, 3, 4}},
    });
    EXPECT_EQ(result.totalErrors, 1);
}

// 530 lines plus a full repeat would be 1060, but the table holds 540, so the copy stops after its
// tenth line, etalon[9]. The work needs just the first two of the copied lines: 532 rows and the
// closing one make 533.
TEST_F(ComparisonTest, RepeatAppendsOnlyWhatFitsInTheTable)
{
    Lines etalon;
    for (int i = 1; i <= 530; ++i) {
        // The number makes every line different, so a line cannot pair with a neighbour by being
        // equal to it.
        etalon.push_back("line number " + std::to_string(i) + " of the long etalon text");
    }
    Lines work = etalon;
    work.push_back(etalon[0]);
    work.push_back(etalon[1]);
    const ComparisonResult result = run(etalon, work);
    EXPECT_EQ(m_tables->etalon.count(), kMaxLines);
    EXPECT_EQ(m_tables->etalon.line(540), etalon[9]);
    EXPECT_EQ(result.totalErrors, 0);
    EXPECT_EQ(result.rows, 533);
}

// Lines of random letters: no two of them correspond.
Lines randomLetterLines(int count, unsigned seed)
{
    // A fixed seed repeats the same lines from run to run, but the standard leaves the
    // distribution's algorithm open, so another standard library may produce other letters. Tests
    // should not depend on particular ones.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> letter('a', 'z');
    Lines lines;
    for (int i = 0; i < count; ++i) {
        std::string line;
        for (int j = 0; j < 30; ++j) {
            // Places 5, 11, 17, 23 and 29 are spaces: five words of five letters, with the line
            // ending in a space.
            line.push_back(j % 6 == 5 ? ' ' : static_cast<char>(letter(random)));
        }
        lines.push_back(line);
    }
    return lines;
}

TEST_F(ComparisonTest, ReportStopsAt540Rows)
{
    // Every other etalon line left out and a junk line after every typed one: the pairing
    // would make more rows than the report holds.
    const Lines etalon = randomLetterLines(540, 1);
    // A different seed from the etalon's; the same one would reproduce etalon lines as junk.
    const Lines junk = randomLetterLines(270, 2);
    Lines work;
    for (std::size_t u = 0; u < 270; ++u) {
        work.push_back(etalon[2 * u + 1]);
        work.push_back(junk[u]);
    }
    const ComparisonResult result = run(etalon, work);
    EXPECT_EQ(result.rows, kMaxLines);
    EXPECT_EQ(m_tables->report.count(), kMaxLines);
    EXPECT_EQ(m_tables->rowKind[1], RowKind::MissingEtalonLine);
    EXPECT_EQ(m_tables->report.line(1), missingRow("2>"));
}

// The missing "dog." is free because the work goes on with a new paragraph there. The "#" stands
// in the last text column: 13 characters, 11 blanks and the sign fill R − 9 = 25, then comes the
// count of 27 + 13 + 1 = 41. The two header rows have neither padding nor count.
TEST_F(ComparisonTest, ParagraphEndedEarlyIsNotChargedAndShowsAHash)
{
    const char *const e4 = "Next paragraph here.";
    const int w = 34; // longest work line 25 + 9
    const ComparisonResult result = run({"Title", "", kE1, "over the lazy dog.", "", e4},
                                        {"Title", "", kE1, "over the lazy", "", e4});
    EXPECT_EQ(result.workStart, 3);
    EXPECT_EQ(result.etalonStart, 3);
    expectRows({
        {"  Title", RowKind::Plain, 0, {1, 2}},
        {"  ", RowKind::Plain, 0, {1, 2}},
        {"  " + body(kE1, w, 27), RowKind::Plain, 0, {1, 2}},
        {"  over the lazy" + std::string(11, ' ') + "#   41", RowKind::Compared, 0, {}},
        {"  " + body("", w, 42), RowKind::Plain, 0, {1, 2}},
        {"  " + body(e4, w, 63), RowKind::Plain, 0, {1, 2}},
        {"   ", RowKind::Plain, 0, {1, 2}},
    });
}

// The typed part has 15 characters and the corrected row 19, so at width 24 there is room for one
// place and the count 17 shows as "7". Marks 18 to 21 cover the untyped space as well as the three
// stars. The same cut on the last work line costs nothing.
TEST_F(ComparisonTest, UntypedRestOfALineIsChargedWhenTheWorkGoesOn)
{
    const int w = 24; // longest work line 15 + 9
    const ComparisonResult result =
        run({"The quick brown fox", "jumps over"}, {"The quick brown", "jumps over"});
    expectRows({
        {"1>" + body("The quick brown ***", w, 17), RowKind::Compared, 1, {1, 2, 18, 19, 20, 21}},
        {"  " + body("jumps over", w, 27), RowKind::Plain, 0, {1, 2}},
        {"   ", RowKind::Plain, 0, {1, 2}},
    });
    EXPECT_EQ(result.totalErrors, 1);
}

// The sign lengthens the row to 30 characters against 29 of padding, so its count has 4 places.
// The first row is free of errors, and the total of 2 comes from the star row alone.
TEST_F(ComparisonTest, JoinedLineGoesOnAgainstTheNextEtalonLine)
{
    const int w = 38; // longest work line 29 + 9
    const ComparisonResult result =
        run({"aaaa bbbb cccc", "dddd eeee ffff", "gggg hhhh iiii", "jjjj kkkk llll"},
            {"aaaa bbbb cccc dddd eeee ffff", "gggg hhhh iiii", "jjjj kkkk llll"});
    // The "#" takes a column of its own; the etalon line taken into the row is then missing
    // from the pairing, which shows as a left-out line.
    expectRows({
        {"  " + body("aaaa bbbb cccc #dddd eeee ffff", w, 30), RowKind::Compared, 0, {}},
        {missingRow("2>"), RowKind::MissingEtalonLine, 2, {1, 2, 3, 5, 7}},
        {"  " + body("gggg hhhh iiii", w, 45), RowKind::Plain, 0, {1, 2}},
        {"  " + body("jjjj kkkk llll", w, 59), RowKind::Plain, 0, {1, 2}},
        {"   ", RowKind::Plain, 0, {1, 2}},
    });
    EXPECT_EQ(result.totalErrors, 2);
}

TEST_F(ComparisonTest, MarksAfterTheJoinStayOnTheirCharacters)
{
    const int w = 38;
    // One letter differs from the joined line of the test above. Character 24 becomes column 26
    // with the prefix; a mark placed without regard to the inserted sign would land one column too
    // far left.
    run({"aaaa bbbb cccc", "dddd eeee ffff", "gggg hhhh iiii", "jjjj kkkk llll"},
        {"aaaa bbbb cccc dddd eexe ffff", "gggg hhhh iiii", "jjjj kkkk llll"});
    // The mistyped "x" is character 24 of the row, after the "#".
    EXPECT_EQ(m_tables->report.line(1), "1>" + body("aaaa bbbb cccc #dddd eexe ffff", w, 30));
    EXPECT_EQ(marksOf(*m_tables, 1), (std::vector<int> {1, 2, 26}));
    EXPECT_EQ(m_tables->rowErrors[1], 1);
}

TEST(EtalonBodyStart, FindsTheBodyAfterTheHeaderOrAtTheStar)
{
    struct Case
    {
        const char *name;
        Lines etalon;
        int cutBodyStart;
        int line;
        bool star;
    };

    const Case cases[] = {
        {"no header", {"one", "two", "three"}, 0, 1, false},
        {"header then an empty line", {"Title", "", "one", "two"}, 0, 3, false},
        {"a single space counts as empty", {"Title", " ", "one", "two"}, 0, 3, false},
        {"two empty lines: the second one", {"Title", "", "", "one"}, 0, 4, false},
        {"star line wins", {"Title", "", "x", "*one", "two"}, 0, 4, true},
        {"a lone star does not count", {"*", "", "one"}, 0, 3, false},
        {"break too far down",
         {"x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "", "y"},
         0,
         1,
         false},
        {"cut etalon: where the cutting put it", {"one", "", "two"}, 1, 1, false},
        {"cut etalon past its end", {"one", "two"}, 5, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LineTable table;
        fill(table, c.etalon);
        const EtalonBodyStart start = findEtalonBodyStart(table, c.cutBodyStart);
        EXPECT_EQ(start.line, c.line);
        EXPECT_EQ(start.star, c.star);
        EXPECT_EQ(start.bodyLength, table.count() - c.line + 1);
    }
}

TEST(WorkBodyStart, FollowsHeaderKeptTextStoredWorkAndStar)
{
    struct Case
    {
        const char *name;
        Lines work;
        ComparisonSettings settings;
        EtalonBodyStart etalon;
        const char *etalonLine;
        int expected;
    };

    ComparisonSettings plain;
    ComparisonSettings kept;
    kept.keptLines = 3;
    ComparisonSettings stored;
    stored.storedWork = true;
    stored.firstBodyLine = 2;
    // The three values are the body's first line, whether a star marked it, and the body's length.
    const EtalonBodyStart noStar {1, false, 3};
    const EtalonBodyStart star {3, true, 3};
    const Case cases[] = {
        {"no header", {"one", "two", "three"}, plain, noStar, "one", 1},
        {"header", {"Name", "", "one", "two"}, plain, noStar, "one", 3},
        {"kept text: breaks inside it are passed over",
         {"a", "", "b", "", "one", "two"},
         kept,
         noStar,
         "one",
         5},
        {"stored work: the cutting's first body line",
         {"one", "two", "three"},
         stored,
         noStar,
         "one",
         2},
        {"star: first line like the etalon's",
         {"Name", "", "junk", "*The quick brown fox", "two", "three"},
         plain,
         star,
         "*The quick brown fox",
         4},
        {"star: without the star",
         {"x", "The quick brown fox", "two", "three"},
         plain,
         star,
         "*The quick brown fox",
         2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LineTable table;
        fill(table, c.work);
        // The etalon line is passed without conversion to CP1250. That works because the sample
        // lines are plain ASCII, which is the same in both encodings; an accented sample would
        // need converting first.
        EXPECT_EQ(findWorkBodyStart(table, c.settings, c.etalon, c.etalonLine), c.expected);
    }
}

// The two headers differ in every text line, yet nothing is charged for them: row 1 shows "Name"
// as typed. The star in the etalon is not held against a work that lacks it, so the first body row
// is Plain.
TEST_F(ComparisonTest, StarredEtalonBodyPairsWithTheWorkWithoutTheStar)
{
    const ComparisonResult result =
        run({"Title", "Author", "*The quick brown fox", "jumps over the lazy dog"},
            {"Name", "", "The quick brown fox", "jumps over the lazy dog"});
    EXPECT_TRUE(result.starFlag);
    EXPECT_EQ(result.etalonStart, 3);
    EXPECT_EQ(result.workStart, 3);
    EXPECT_EQ(result.totalErrors, 0);
    EXPECT_EQ(m_tables->rowKind[3], RowKind::Plain);
    EXPECT_EQ(m_tables->report.line(1), "  Name");
}

TEST_F(ComparisonTest, CutEtalonBodyStartsWhereTheCuttingPutIt)
{
    // A stored free-flow work without a header: the cutting found its body at line 1, and
    // the paragraph break at line 3 must not be taken for the end of a header.
    ComparisonSettings settings;
    settings.lineMode = false;
    settings.storedWork = true;
    // This places the work's body, while etalonWasCut below makes the etalon follow the same line.
    // Both are needed for the two bodies to begin together.
    settings.firstBodyLine = 1;
    settings.etalonWasCut = true;
    const Lines text {
        "first paragraph, first line", "and its second line here", "", "the second paragraph"};
    const ComparisonResult result = run(text, text, settings);
    EXPECT_EQ(result.etalonStart, 1);
    EXPECT_EQ(result.workStart, 1);
    EXPECT_EQ(result.totalErrors, 0);
    EXPECT_EQ(result.rows, 5);
    EXPECT_EQ(result.runningCount, 27 + 24 + 2 + 20);
}

// The repeat copies the body without the header, so 4 etalon lines become 6 and no empty line
// precedes the copy. The typed empty line thus has no partner; it is flagged in row 5 instead of
// being charged as an extra line. The copy ends after its first line, hence the "**" row.
TEST_F(ComparisonTest, EmptyLineWhereTheEtalonStartsAgainIsFlaggedNotCharged)
{
    const ComparisonResult result = run({"Title", "", kE1, kE2}, {"Title", "", kE1, kE2, "", kE1});
    EXPECT_EQ(result.totalErrors, 0);
    EXPECT_EQ(m_tables->etalon.count(), 6);
    EXPECT_EQ(m_tables->rowKind[5], RowKind::Plain);
    EXPECT_TRUE(m_tables->emptyLineBeforeRepeat[5]);
    EXPECT_EQ(m_tables->rowKind[6], RowKind::Plain);
    EXPECT_EQ(m_tables->report.line(7), "  **");
}

// Checks limits instead of exact reports: 300 rounds over the same tables must finish, keep rows
// and etalon within kMaxLines and charge no row more than 3.
TEST_F(ComparisonTest, RandomLinesAlwaysTerminateWithinTheTables)
{
    std::mt19937 random(20261215);
    // The last three are single bytes above ASCII, already in the table's encoding. The lines are
    // therefore appended directly below, as fill() would take them for UTF-8.
    const std::string alphabet = "aab cde  fgh-*#_ijk\xB6\xE1\xF5";
    // The generator is captured by reference, so successive calls carry on one sequence and the
    // etalon and work of a round come out different.
    auto randomLines = [&](int count) {
        Lines lines;
        std::uniform_int_distribution<int> length(0, 110);
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        for (int i = 0; i < count; ++i) {
            std::string line;
            const int n = length(random);
            for (int j = 0; j < n; ++j) {
                line.push_back(alphabet[pick(random)]);
            }
            lines.push_back(line);
        }
        return lines;
    };
    // Zero is included, so empty etalons and empty works are tried as well.
    std::uniform_int_distribution<int> lineCount(0, 40);
    std::uniform_int_distribution<int> width(0, 115);
    for (int round = 0; round < 300; ++round) {
        const Lines etalon = randomLines(lineCount(random));
        Lines work = randomLines(lineCount(random));
        // Mostly similar pairs, so that the walk gets deep into its handlers.
        if (round % 2 == 0) {
            work = etalon;
            for (std::string &line : work) {
                // Writing a letter at index 0 of an empty string would overwrite its terminator,
                // which the language does not allow.
                if (!line.empty()) {
                    // Gives every line one wrong and one left-out character. With 30 characters,
                    // place 15 becomes "Q" and place 10 is removed; a line of one character ends
                    // up empty.
                    line[line.size() / 2] = 'Q';
                    line.erase(line.size() / 3, 1);
                }
            }
        }
        LineTable &et = m_tables->etalon;
        LineTable &wk = m_tables->work;
        et.clear();
        wk.clear();
        for (const std::string &line : etalon) {
            et.append(line);
        }
        for (const std::string &line : work) {
            wk.append(line);
        }
        ComparisonSettings settings;
        // compare() is called directly, so a width of 0 reaches it as it is instead of being
        // replaced as in run().
        settings.reportWidth = width(random);
        // Every third round is free-flow. Since similar pairs come every second round, both modes
        // meet both similar and unrelated texts.
        settings.lineMode = round % 3 != 0;
        const ComparisonResult result = compare(*m_tables, settings);
        ASSERT_GE(result.rows, 0);
        ASSERT_LE(result.rows, kMaxLines);
        ASSERT_LE(m_tables->etalon.count(), kMaxLines);
        for (int r = 1; r <= result.rows; ++r) {
            ASSERT_LE(m_tables->rowErrors[static_cast<std::size_t>(r)], 3);
        }
    }
}

} // namespace
} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/Cutting.h"

#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "core/ContinuousEtalon.h"
#include "core/Cp1250.h"
#include "core/Text.h"
#include "correction/Similarity.h"

namespace kx {
namespace {

// Lays a paragraph out in lines of at most `width` characters as the editor does: the
// spaces at a break stay at the end of the line, a longer word is broken.
std::vector<std::string> wrap(const std::string &paragraph, std::size_t width)
{
    std::vector<std::string> lines;
    std::string current;
    std::size_t i = 0;
    // Each turn takes one word with the spaces after it: i is at the word, wordEnd just past it
    // and next at the following word.
    while (i < paragraph.size()) {
        std::size_t wordEnd = paragraph.find(' ', i);
        if (wordEnd == std::string::npos) {
            wordEnd = paragraph.size();
        }
        std::size_t next = paragraph.find_first_not_of(' ', wordEnd);
        if (next == std::string::npos) {
            next = paragraph.size();
        }
        std::string word = paragraph.substr(i, wordEnd - i);
        // The open line is closed first, so the broken word starts on a line of its own. With
        // width 20, a word of 45 characters gives two lines of 20, and the remaining 5 go on like
        // an ordinary word.
        while (word.size() > width) {
            if (!current.empty()) {
                lines.push_back(current);
                current.clear();
            }
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        // The spaces after the new word are left out of the sum, so a line can end up longer than
        // width: at width 7, "abc " and "def" make 7 and fit, and the stored line is "abc def "
        // with 8 characters.
        if (!current.empty() && current.size() + word.size() > width) {
            lines.push_back(current);
            current.clear();
        }
        current += word + paragraph.substr(wordEnd, next - wordEnd);
        i = next;
    }
    if (!current.empty() || lines.empty()) {
        lines.push_back(current);
    }
    return lines;
}

// Written in UTF-8; the tests use them through etalonParagraphs(), which makes each accented
// letter one byte. Widths and typo positions count bytes, so they are right only for the converted
// text.
const char *const kParagraphs[] = {
    "A gépírás tanulása kitartást kíván, de a gyakorlás meghozza az eredményt. Aki "
    "naponta húsz percet gyakorol, az néhány hét alatt biztosan és hibátlanul ír.",
    "A helyes testtartás fontos: a hát egyenes, a csukló laza, a szem a szövegen "
    "pihen, nem a billentyűzeten. Így a kéz hamar megtanulja a betűk helyét.",
    "Végül ne feledjük, hogy a sebesség a pontosságból születik, és nem fordítva.",
};

// Both lists have one entry per display line in the same order, so a test that drops or changes a
// line has to do it in both.
struct Work
{
    std::vector<std::string> lines; // as typed: an empty line between paragraphs
    std::vector<std::string> marked; // display lines with "¶" at paragraph ends
};

Work typeFreeFlow(const std::vector<std::string> &paragraphs, std::size_t width)
{
    Work work;
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        const std::vector<std::string> lines = wrap(paragraphs[p], width);
        for (std::size_t l = 0; l < lines.size(); ++l) {
            work.lines.push_back(lines[l]);
            // Only the last display line of a paragraph is marked. The empty line between two
            // paragraphs is a paragraph of its own and gets a mark too; nothing is added after the
            // last one.
            work.marked.push_back(lines[l] + (l + 1 == lines.size() ? "\xB6" : ""));
        }
        if (p + 1 < paragraphs.size()) {
            work.lines.emplace_back();
            work.marked.emplace_back("\xB6");
        }
    }
    return work;
}

std::vector<std::string> etalonParagraphs()
{
    std::vector<std::string> out;
    for (const char *p : kParagraphs) {
        out.push_back(cp1250::fromUtf8(p));
    }
    return out;
}

std::string etalonText(const std::vector<std::string> &paragraphs)
{
    std::string text;
    for (const std::string &p : paragraphs) {
        text += (text.empty() ? "" : "\r\n\r\n") + p;
    }
    return text;
}

std::string withoutTrailingSpace(std::string_view line)
{
    // Takes off one space at most, and a line that is just one space stays as it is.
    if (line.size() > 1 && line.back() == ' ') {
        line.remove_suffix(1);
    }
    return std::string(line);
}

// GoogleTest builds a new fixture for each test, so flags and input fields set in one test do not
// reach the next. Within a test they last: repeated cut() calls share the tables, m_input and
// m_asked.
class CuttingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tables = std::make_unique<CorrectionTables>();
        m_input.reportWidth = 115;
    }

    void loadWork(const std::vector<std::string> &lines)
    {
        m_tables->work.clear();
        for (const std::string &line : lines) {
            m_tables->work.append(line);
        }
    }

    // A typed work starts with its title line and an empty line; the body follows.
    CuttingResult cut(const Work &work, const std::string &continuous)
    {
        // Copies, so that the title rows reach the table but not the caller's Work, whose indexes
        // go on counting from the body.
        std::vector<std::string> lines = work.lines;
        std::vector<std::string> marked = work.marked;
        if (m_titled) {
            lines.insert(lines.begin(), {"Kopirex                               2026.12.15", ""});
            marked.insert(marked.begin(),
                          {"Kopirex                               2026.12.15\xB6", "\xB6"});
        }
        loadWork(lines);
        m_input.continuousEtalon = continuous;
        m_input.markedLines = marked;
        // The line is copied, so m_asked stays valid after the cutting. Tests read it to see which
        // lines brought a question; m_answerYes decides whether the cutting stops there or goes
        // on.
        m_input.askWhenLost = [this](std::string_view line) {
            m_asked.emplace_back(line);
            return m_answerYes ? CuttingAnswer::Stop : CuttingAnswer::LineByLine;
        };
        const CuttingResult result = cutEtalon(*m_tables, m_input);
        if (m_titled && !result.stopped) {
            EXPECT_EQ(result.firstBodyLine, 3);
            EXPECT_EQ(m_tables->etalon.line(1), "fffffffffffff");
            EXPECT_EQ(m_tables->etalon.line(2), "");
        }
        return result;
    }

    int offset() const { return m_titled ? 2 : 0; }

    // Etalon line `slot` counted from the body.
    std::string etalonLine(int slot) const
    {
        return std::string(m_tables->etalon.line(slot + offset()));
    }

    int etalonCount() const { return m_tables->etalon.count() - offset(); }

    std::string workLine(int slot) const
    {
        return std::string(m_tables->work.line(slot + offset()));
    }

    std::unique_ptr<CorrectionTables> m_tables;
    CuttingInput m_input;
    std::vector<std::string> m_asked;
    bool m_answerYes = false;
    bool m_titled = true;
};

TEST_F(CuttingTest, ExactCopyGivesThePiecesOfTheWorkLines)
{
    const std::vector<std::string> paragraphs = etalonParagraphs();
    const std::string continuous = buildContinuousEtalon(etalonText(paragraphs));
    for (std::size_t width : {20u, 33u, 45u, 64u, 77u, 100u}) {
        SCOPED_TRACE(width);
        const Work work = typeFreeFlow(paragraphs, width);
        const CuttingResult result = cut(work, continuous);
        EXPECT_FALSE(result.stopped);
        EXPECT_TRUE(m_asked.empty());
        // Must hold before the loop, which uses the etalon's count to index work.lines and would
        // read past its end if there were more pieces than lines.
        ASSERT_EQ(etalonCount(), static_cast<int>(work.lines.size()));
        for (int i = 1; i <= etalonCount(); ++i) {
            EXPECT_EQ(etalonLine(i),
                      withoutTrailingSpace(work.lines[static_cast<std::size_t>(i - 1)]))
                << "line " << i;
        }
    }
}

TEST_F(CuttingTest, SkippedLineBecomesAnEtalonLineOfItsOwn)
{
    const std::vector<std::string> paragraphs = etalonParagraphs();
    const std::string continuous = buildContinuousEtalon(etalonText(paragraphs));
    Work work = typeFreeFlow(paragraphs, 40);
    const std::string skipped = work.lines[1];
    ASSERT_GT(skipped.size(), 30u);
    work.lines.erase(work.lines.begin() + 1);
    work.marked.erase(work.marked.begin() + 1);

    struct Case
    {
        int reportWidth;
        std::string skippedLine; // cut to the report width less 3
    };

    // At width 23, 23 - 3 = 20 of the skipped line's 37 characters remain; at 115 it fits whole.
    const Case cases[] = {{115, skipped}, {23, skipped.substr(0, 20)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reportWidth);
        m_input.reportWidth = c.reportWidth;
        const CuttingResult result = cut(work, continuous);
        EXPECT_FALSE(result.stopped);
        ASSERT_EQ(etalonCount(), static_cast<int>(work.lines.size()) + 1);
        EXPECT_EQ(etalonLine(1), withoutTrailingSpace(work.lines[0]));
        // Compared without trimming: the piece for a skipped line keeps the space at its end.
        EXPECT_EQ(etalonLine(2), c.skippedLine);
        for (int i = 2; i <= static_cast<int>(work.lines.size()); ++i) {
            EXPECT_EQ(etalonLine(i + 1),
                      withoutTrailingSpace(work.lines[static_cast<std::size_t>(i - 1)]))
                << "line " << i;
        }
    }
}

TEST_F(CuttingTest, TypoAtTheEndOfAParagraphMakesNoSkippedLine)
{
    // The typo sits 14 characters from the end of the paragraph's last line: the tail
    // tests of 21 and 16 characters miss, the one of 12 finds the end.
    const std::string first = "Ez az elso bekezdes szovege, amely hosszu. Ennek utolso sora "
                              "is eleg hosszu ahhoz, hogy tobb legyen.";
    const std::string second = "Ez a masodik bekezdes.";
    const std::string continuous = buildContinuousEtalon(first + "\r\n\r\n" + second);
    // Width 60 breaks the first paragraph after "sora", which gives two lines, then come the empty
    // line and the second paragraph.
    Work work = typeFreeFlow({first, second}, 60);
    ASSERT_EQ(work.lines.size(), 4u);
    std::string &lastLine = work.lines[1];
    ASSERT_GE(lastLine.size(), 21u + 14u);
    // The line has 39 characters, so index 25 changes and "hogy" becomes "hogX". Thirteen clean
    // characters follow it: a tail of 12 holds no typo, one of 16 does.
    lastLine[lastLine.size() - 14] = 'X';
    work.marked[1] = lastLine + "\xB6";

    const CuttingResult result = cut(work, continuous);
    EXPECT_FALSE(result.stopped);
    EXPECT_TRUE(m_asked.empty());
    ASSERT_EQ(etalonCount(), 4);
    const std::vector<std::string> correct = wrap(first, 60);
    EXPECT_EQ(etalonLine(1), withoutTrailingSpace(correct[0]));
    EXPECT_EQ(etalonLine(2), correct[1]);
    EXPECT_EQ(etalonLine(3), "");
    EXPECT_EQ(etalonLine(4), second);
}

// A typo near the start of a paragraph's first line, in a whole cutting: the line keeps
// its own piece and the pieces around it are untouched.
TEST_F(CuttingTest, TypoAtTheStartOfAParagraphKeepsItsLineInPlace)
{
    const std::vector<std::string> paragraphs = etalonParagraphs();
    const std::string continuous = buildContinuousEtalon(etalonText(paragraphs));
    for (const std::size_t width : {30u, 40u, 50u}) {
        for (const std::size_t typoAt : {0u, 2u, 4u}) {
            SCOPED_TRACE(std::to_string(width) + " wide, typo at " + std::to_string(typoAt));
            Work work = typeFreeFlow(paragraphs, width);
            // With n lines in the first paragraph, they have indexes 0 to n - 1 and the empty line
            // has n, so the second paragraph starts at n + 1.
            const std::size_t first = wrap(paragraphs[0], width).size() + 1; // after the empty line
            const std::string correct = work.lines[first];
            work.lines[first][typoAt] = 'X';
            work.marked[first][typoAt] = 'X';
            const CuttingResult result = cut(work, continuous);
            EXPECT_FALSE(result.stopped);
            ASSERT_EQ(etalonCount(), static_cast<int>(work.lines.size()));
            for (int i = 1; i <= etalonCount(); ++i) {
                const std::size_t n = static_cast<std::size_t>(i - 1);
                EXPECT_EQ(etalonLine(i), withoutTrailingSpace(n == first ? correct : work.lines[n]))
                    << "line " << i;
            }
        }
    }
}

TEST_F(CuttingTest, EmptyLineAtAParagraphEndUsesUpTheMark)
{
    const std::string continuous = buildContinuousEtalon("abc def ghi\r\n\r\njkl mno");
    Work work;
    work.lines = {"abc def ghi", "", "jkl mno"};
    work.marked = {"abc def ghi\xB6", "\xB6", "jkl mno"};
    // The third piece must start at "jkl" with no paragraph mark in front, because the empty work
    // line has already taken the mark.
    cut(work, continuous);
    ASSERT_EQ(etalonCount(), 3);
    EXPECT_EQ(etalonLine(1), "abc def ghi");
    EXPECT_EQ(etalonLine(2), "");
    EXPECT_EQ(etalonLine(3), "jkl mno");
}

TEST_F(CuttingTest, SpaceBeforeAParagraphEndIsDroppedFromTheWorkLine)
{
    const std::string continuous =
        buildContinuousEtalon(cp1250::fromUtf8("abc – def ghi\r\n\r\njkl mno"));
    Work work;
    work.lines = {"abc \x96 def ghi ", "", "jkl mno"};
    // The space in front of the mark was typed before the Enter, and the cutting removes it from
    // the work table itself. The \x96 dash comes out as a plain hyphen in both tables.
    work.marked = {"abc \x96 def ghi \xB6", "\xB6", "jkl mno"};
    cut(work, continuous);
    EXPECT_EQ(workLine(1), "abc - def ghi");
    EXPECT_EQ(etalonLine(1), "abc - def ghi");
}

TEST_F(CuttingTest, MarkedLinesFollowAWorkMovedUp)
{
    const std::string continuous = buildContinuousEtalon("abc def ghi\r\n\r\njkl mno");
    Work work;
    work.lines = {"abc def ghi", "", "jkl mno"};
    // The work began with an empty line that was dropped before the cutting.
    work.marked = {"\xB6", "abc def ghi \xB6", "\xB6", "jkl mno"};
    m_input.markedLineShift = 1;
    m_titled = false;
    m_input.storedWork = true;
    cut(work, continuous);
    EXPECT_EQ(workLine(1), "abc def ghi");
    EXPECT_EQ(workLine(2), "");
}

TEST_F(CuttingTest, NextLineStartingWithASpaceIsReadFromItsSecondCharacter)
{
    // The student typed a space where the etalon starts a paragraph; the end of the first
    // line has a typo, so only the head test can confirm it.
    const std::string continuous =
        buildContinuousEtalon("abc def\r\n\r\nghi jkl mno pqr stu vwx yz abc");
    Work work;
    work.lines = {"abc deX", " ghi jkl mno pqr stu vwx yz abc"};
    work.marked = work.lines;
    m_titled = false;
    const CuttingResult result = cut(work, continuous);
    EXPECT_TRUE(m_asked.empty());
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(etalonLine(1), "abc def");
    // The mark stands where the student typed the space, so both lines have the same length and
    // each later letter is level with its pair.
    EXPECT_EQ(etalonLine(2), "\xB6ghi jkl mno pqr stu vwx yz abc");
}

TEST_F(CuttingTest, UnrelatedLinesBringTheQuestionAfterTheThirdFailure)
{
    const std::vector<std::string> paragraphs = etalonParagraphs();
    const std::string continuous = buildContinuousEtalon(etalonText(paragraphs));
    Work work;
    for (int i = 0; i < 6; ++i) {
        // No digit occurs in the etalon, so these lines cannot be matched by their text.
        work.lines.push_back("0123 4567 8901 2345 6789 0" + std::to_string(i));
        work.marked.push_back(work.lines.back());
    }

    m_titled = false;
    m_answerYes = true;
    CuttingResult result = cut(work, continuous);
    EXPECT_TRUE(result.stopped);
    ASSERT_EQ(m_asked.size(), 1u);
    // Two failures pass without a question, so the first one asked about is the third line.
    EXPECT_EQ(m_asked[0], work.lines[2]);

    m_asked.clear();
    m_answerYes = false;
    result = cut(work, continuous);
    EXPECT_FALSE(result.stopped);
    // Every failure after the second asks again; the last line always finds its end.
    EXPECT_EQ(m_asked.size(), 3u);
    EXPECT_EQ(etalonCount(), 1);
}

TEST_F(CuttingTest, HeaderLinesGetPlaceholders)
{
    const std::string continuous = buildContinuousEtalon("abc def ghi jkl");
    Work work;
    work.lines = {"Kiss Anna", "9.A", "", "abc def ghi jkl"};
    work.marked = {"Kiss Anna\xB6", "9.A\xB6", "\xB6", "abc def ghi jkl"};
    m_titled = false;
    const CuttingResult result = cut(work, continuous);
    EXPECT_EQ(result.firstBodyLine, 4);
    ASSERT_EQ(etalonCount(), 4);
    EXPECT_EQ(etalonLine(1), "fffffffffffff");
    EXPECT_EQ(etalonLine(2), "fffffffffffff");
    EXPECT_EQ(etalonLine(3), "");
    EXPECT_EQ(etalonLine(4), "abc def ghi jkl");
}

TEST_F(CuttingTest, StoredWorkFindsItsBodyByTheEtalonsFirstLine)
{
    const std::string body = "Az etalon elso sora itt kezdodik es tovabb tart.";
    const std::string continuous = buildContinuousEtalon(body);

    struct Case
    {
        const char *name;
        std::string bodyLine;
        int expected;
    };

    const Case cases[] = {
        {"exact", body, 3},
        {"one wrong character", "Az etalon elsX sora itt kezdodik es tovabb tart.", 3},
        {"unrelated", "Valami egeszen mas szoveg all ebben a sorban most.", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Work work;
        work.lines = {"Kiss Anna", "9.A", c.bodyLine};
        work.marked = work.lines;
        m_titled = false;
        m_input.storedWork = true;
        m_input.firstLineLength = 30;
        m_answerYes = true;
        EXPECT_EQ(cut(work, continuous).firstBodyLine, c.expected);
    }
}

TEST_F(CuttingTest, LongWorkIsCutAt530Lines)
{
    std::string paragraph;
    for (int i = 0; i < 700; ++i) {
        paragraph += "abc defgh ijk lmnop ";
    }
    // Each repeat has 19 characters and a space, so at width 20 the next "abc" would need 23 and
    // moves down: 700 repeats give 700 lines. Only the space at the very end is removed here.
    paragraph.pop_back();
    const std::string continuous = buildContinuousEtalon(paragraph);
    const Work work = typeFreeFlow({paragraph}, 20);
    ASSERT_EQ(work.lines.size(), 700u);
    cut(work, continuous);
    // The two title rows count too, so 528 body lines remain.
    EXPECT_EQ(m_tables->work.count(), 530);
    EXPECT_EQ(m_tables->etalon.count(), 530);
    EXPECT_EQ(m_tables->work.line(531), "");
    EXPECT_EQ(m_tables->etalon.line(530), "abc defgh ijk lmnop");
}

TEST_F(CuttingTest, WorkLongerThanTheEtalonNeverReadsPastIt)
{
    const std::string continuous = "abc def";
    Work work;
    work.lines = {"abc def ghi jkl", "mno pqr stu", "vwx yz", "abc"};
    work.marked = work.lines;
    const CuttingResult result = cut(work, continuous);
    EXPECT_FALSE(result.stopped);
    // The first work line is longer than the whole etalon, so its piece ends where the etalon
    // does.
    EXPECT_EQ(etalonLine(1), "abc def");
    EXPECT_LE(etalonCount(), 4);
}

// The loose pass of the start search compares the line's head with an etalon piece of the
// same length. Walked on past the piece, the resync near its last step found a match one
// position early: a paragraph's first line with an early typo was put on the paragraph
// mark before it.
TEST(StartSearch, LoosePassComparesPiecesOfTheSameLength)
{
    const std::string etalon =
        cp1250::fromUtf8("Aki naponta gyakorol, jól ír.¶A helyes testtartás fontos: a "
                         "hát egyenes, a csukló laza.");
    // A zero-based index, so mark + 1 is the "A" after the paragraph mark. It is taken from the
    // Windows-1250 text, since in UTF-8 the accented letters in front would count twice.
    const int mark = static_cast<int>(etalon.find('\xB6'));

    struct Case
    {
        const char *name;
        const char *line; // UTF-8
        std::optional<int> start;
    };

    const Case cases[] = {
        {"exact", "A helyes testtartás fontos", mark + 1},
        {"a typo in the first word", "A hXlyes testtartás fontos: a hát", mark + 1},
        {"a typo in the second word", "A helXes testtartás fontos: a hát", mark + 1},
        {"two typos", "A hXlyes tXsttartás fontos: a hát", mark + 1},
        {"nowhere in the etalon", "Qwzx yvbn mkjh plok iuzt rewq", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findLineStart(etalon, cp1250::fromUtf8(c.line), mark, 21), c.start);
    }
}

TEST(CuttingQuestion, IsTheExactMessage)
{
    EXPECT_EQ(cp1250::toUtf8(cuttingQuestion("abc")),
              "Az alábbi dolgozatsor nem található az etalonban:\r\n>abc<\r\n\r\n"
              "Megszakítja a sortartó javítást?");
}

TEST(ResyncMatches, CountsEqualPairsOnly)
{
    EXPECT_EQ(resyncMatches("abcdefgh", "abcdefgh", 8), 8);
    EXPECT_EQ(resyncMatches("abcXefgh", "abcdefgh", 8), 7); // wrong character
    // The first three letters match; at "e" against "d" the walk realigns on "e" and steps over
    // it, so only "f", "g" and "h" are added: 3 + 3 = 6.
    EXPECT_EQ(resyncMatches("abcefgh", "abcdefgh", 8),
              6); // left out: the realigned pair is skipped
    EXPECT_EQ(resyncMatches("abc", "abcdefgh", 8), 3);
    EXPECT_EQ(resyncMatches("", "abc", 3), 0);
}

TEST(ResyncMatches, AgreesWithTheResyncStepOnRandomText)
{
    // The walk as written with the shared resync step.
    auto reference = [](std::string_view a, std::string_view b, int steps) {
        // text::at counts from 1, so a text is used up once its index exceeds the length.
        int i = 1;
        int j = 1;
        int count = 0;
        for (int step = 0; step < steps; ++step) {
            if (i > text::length(a) || j > text::length(b)) {
                break;
            }
            if (text::at(a, i) == text::at(b, j)) {
                ++count;
            } else {
                // resync can move i and j to a new pair, and the increments below then step over
                // that pair uncounted. resyncMatches has to give the same count.
                resync(a, b, i, j);
            }
            ++i;
            ++j;
        }
        return count;
    };
    // A fixed seed gives the same strings in each run, so a failure can be repeated.
    std::mt19937 rng(7);
    auto randomText = [&rng]() {
        std::string s(rng() % 12, ' ');
        for (char &c : s) {
            // With three characters to choose from, chance matches and repeats are common, which
            // gives the realigning much to do.
            c = "ab "[rng() % 3];
        }
        return s;
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string a = randomText();
        const std::string b = randomText();
        // 0 to 13 steps for texts of 0 to 11 characters, so a walk can end by its step count or at
        // the end of a text.
        const int steps = static_cast<int>(rng() % 14);
        ASSERT_EQ(resyncMatches(a, b, steps), reference(a, b, steps))
            << a << "|" << b << "|" << steps;
    }
}

} // namespace
} // namespace kx

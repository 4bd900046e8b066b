// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/CorrectionPipeline.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kx {
namespace {

const char *const kEtalonParagraph =
    "A Duna Eur\xF3pa m\xE1sodik leghosszabb foly\xF3ja, a Fekete-erd\xF5"
    "ben ered, \xE9s t\xEDz orsz\xE1gon \xE1t jut el a tengerig. Budapesten "
    "kett\xE9szeli a f\xF5v\xE1rost, a hidak k\xF6z\xFCl a legr\xE9gebbi a "
    "l\xE1nch\xED"
    "d.";

// Display lines of `paragraphs`, each paragraph cut into pieces of `width` characters.
std::vector<DisplayLine> lines(const std::vector<std::string> &paragraphs, std::size_t width)
{
    std::vector<DisplayLine> out;
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        const std::string &text = paragraphs[p];
        std::size_t start = 0;
        do {
            out.push_back({text.substr(start, width), false});
            start += width;
        } while (start < text.size());
        out.back().endsParagraph = p + 1 < paragraphs.size();
    }
    return out;
}

CorrectionRequest request(std::vector<DisplayLine> work, std::string etalonText)
{
    CorrectionRequest r;
    r.work = std::move(work);
    r.etalonText = std::move(etalonText);
    r.workName = "KA_1.rtf";
    r.etalonPath = "ETALON/duna.txt";
    return r;
}

// The tables are reused from run to run: nothing of an earlier correction may leak in.
TEST(CorrectionPipeline, ReusedTablesGiveTheSameOutcome)
{
    const auto tables = std::make_unique<CorrectionTables>();
    const std::string etalon = std::string("*") + kEtalonParagraph;
    const CorrectionRequest good = request(lines({kEtalonParagraph}, 50), etalon);
    const CorrectionRequest other = request(
        lines({"Teljesen m\xE1s sz\xF6veg, semmi k\xF6ze az etalonhoz.", "", "x y z"}, 30), etalon);

    const CorrectionOutcome first = correctTexts(*tables, good);
    correctTexts(*tables, other);
    const CorrectionOutcome again = correctTexts(*tables, good);

    EXPECT_FALSE(first.lineMode);
    EXPECT_EQ(first.errors, 0);
    EXPECT_GT(first.keystrokes, 100);
    ASSERT_EQ(again.rows.size(), first.rows.size());
    for (std::size_t i = 0; i < first.rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(again.rows[i].text, first.rows[i].text);
        EXPECT_EQ(again.rows[i].marks, first.rows[i].marks);
        EXPECT_EQ(again.rows[i].kind, first.rows[i].kind);
    }
    EXPECT_EQ(again.keystrokes, first.keystrokes);
    EXPECT_EQ(again.evaluationBlock, first.evaluationBlock);
}

// A work typed with an Enter at every line against an etalon without Enters: the run asks
// whether to go on in free-flow mode; No ends it without a report.
TEST(CorrectionPipeline, ModeQuestionDecides)
{
    std::vector<std::string> workLines;
    const std::string paragraph = kEtalonParagraph;
    for (std::size_t i = 0; i < paragraph.size(); i += 40) {
        workLines.push_back(paragraph.substr(i, 40));
    }

    struct Case
    {
        const char *name;
        bool answer;
        bool stopped;
    };

    const Case cases[] = {{"Yes: free-flow", true, false}, {"No: no report", false, true}};
    const auto tables = std::make_unique<CorrectionTables>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CorrectionRequest r = request(lines(workLines, 200), std::string("*") + kEtalonParagraph);
        std::vector<std::string> asked;
        r.confirm = [&](std::string_view question) {
            asked.emplace_back(question);
            return c.answer;
        };
        const CorrectionOutcome outcome = correctTexts(*tables, r);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].find("Folytatja?"), std::string::npos);
        EXPECT_EQ(outcome.stopped, c.stopped);
        EXPECT_FALSE(outcome.lineMode);
        EXPECT_EQ(outcome.rows.empty(), c.stopped);
    }
}

// Forced modes ask nothing; an unplaceable line answered with No leaves the cutting going.
TEST(CorrectionPipeline, CuttingQuestionAnsweredNoGoesOn)
{
    const auto tables = std::make_unique<CorrectionTables>();
    std::vector<std::string> work = {kEtalonParagraph};
    for (int i = 0; i < 4; ++i) {
        work.push_back("Qwzx yvbn mkjh plok iuzt rewq lkjh gfds");
    }
    CorrectionRequest r = request(lines(work, 50), std::string("*") + kEtalonParagraph);
    r.mode = CorrectionMode::Free;
    int questions = 0;
    r.confirm = [&](std::string_view) {
        ADD_FAILURE() << "a forced mode asks nothing";
        return true;
    };
    r.askWhenLost = [&](std::string_view) {
        ++questions;
        return CuttingAnswer::LineByLine;
    };
    const CorrectionOutcome outcome = correctTexts(*tables, r);
    EXPECT_GE(questions, 1);
    EXPECT_FALSE(outcome.stopped);
    EXPECT_FALSE(outcome.lineMode);
    EXPECT_GT(outcome.errors, 0);
    EXPECT_EQ(outcome.evaluationBlock.size(), 6u);
}

// An etalon whose long lines each end with a space, copied with an Enter at each line:
// a line mode asked for drops those spaces as the automatic line mode does, so a faithful
// copy costs nothing.
TEST(CorrectionPipeline, ForcedLineModeTakesTheEtalonLinesAsEndedByEnters)
{
    const std::vector<std::string> etalonLines = {
        "A Duna Eur\xF3pa m\xE1sodik leghosszabb foly\xF3ja, a Fekete-erd\xF5"
        "ben ered, \xE9s t\xEDz",
        "orsz\xE1gon \xE1t jut el a tengerig. Budapesten kett\xE9szeli a f\xF5v\xE1rost, a hidak",
        "k\xF6z\xFCl a legr\xE9gebbi a l\xE1nch\xED"
        "d, amelyet sokan a v\xE1ros jelk\xE9p\xE9nek tartanak.",
    };
    std::string etalon = "*";
    for (std::size_t i = 0; i < etalonLines.size(); ++i) {
        etalon += etalonLines[i] + (i + 1 < etalonLines.size() ? " \r\n" : " ");
    }
    std::vector<DisplayLine> work;
    for (std::size_t i = 0; i < etalonLines.size(); ++i) {
        work.push_back({etalonLines[i], i + 1 < etalonLines.size()});
    }
    const auto tables = std::make_unique<CorrectionTables>();
    CorrectionRequest r = request(work, etalon);
    r.mode = CorrectionMode::Line;
    const CorrectionOutcome outcome = correctTexts(*tables, r);
    EXPECT_TRUE(outcome.lineMode);
    EXPECT_EQ(outcome.errors, 0);
    for (const ReportRow &row : outcome.rows) {
        // Columns 1 and 2 are the prefix's; nothing of the text is marked.
        EXPECT_TRUE(std::all_of(row.marks.begin(), row.marks.end(), [](int column) {
            return column <= 2;
        })) << row.text;
    }
}

} // namespace
} // namespace kx

namespace kx {
namespace {

// An exercise of a series is compared with its own lines only, not with the whole series
// text around it.
TEST(CorrectionPipeline, ExerciseIsComparedWithItsOwnLinesOnly)
{
    const auto tables = std::make_unique<CorrectionTables>();
    const std::string series =
        "1. Feladatsor\r\n\r\n1.1\r\nasdf jkl\xE9 asdf\r\nfdsa \xE9lkj fdsa\r\n"
        "\r\n1.2\r\nqwer uiop qwer\r\nrewq poiu rewq";

    struct Case
    {
        const char *name;
        std::vector<std::string> work;
        int errors;
    };

    const Case cases[] = {
        {"copied exactly", {"qwer uiop qwer", "rewq poiu rewq"}, 0},
        {"one wrong word", {"qwer uiop qwer", "rewq poiX rewq"}, 1},
        {"one line of the exercise, the end not reached yet", {"qwer uiop qwer"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DisplayLine> work;
        for (const std::string &line : c.work) {
            work.push_back({line, true});
        }
        work.back().endsParagraph = false;
        CorrectionRequest r = request(work, series);
        r.storedExercise = {"qwer uiop qwer", "rewq poiu rewq"};
        const CorrectionOutcome outcome = correctTexts(*tables, r);
        EXPECT_TRUE(outcome.lineMode);
        EXPECT_EQ(tables->etalon.count(), 2);
        EXPECT_EQ(tables->etalon.line(1), "qwer uiop qwer");
        EXPECT_EQ(outcome.errors, c.errors);
    }
}

} // namespace
} // namespace kx

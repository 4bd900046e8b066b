// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "correction/ReportStatusCounts.h"

#include <memory>

#include <gtest/gtest.h>

namespace kx {
namespace {

// A report whose work body starts on row 3 and whose etalon body starts on line 2.
class ReportStatus_ : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tables = std::make_unique<CorrectionTables>();
        for (int row = 1; row <= 12; ++row) {
            tables->rowKind[static_cast<std::size_t>(row)] = RowKind::Compared;
            tables->lineKeystrokes[static_cast<std::size_t>(row)] = 10 * row;
        }
        tables->etalon.store(1, "Cim");
        tables->etalon.store(2, "Elso sor");
        tables->etalon.store(3, "Masodik sor");
        tables->etalon.store(4, "Az eg kek es a fu zold");
        tables->etalon.store(5, "Otodik");
        run.tables = tables.get();
        run.workBodyStart = 3;
        run.etalonBodyStart = 2;
        run.rowsBeforeMinutes = 20;
        run.totalRows = 25;
        run.etalonLineCount = 5;
    }

    ReportCaret caretOn(int line, int column, const std::string &starts = {}) const
    {
        ReportCaret caret;
        caret.displayLine = line;
        caret.column = column;
        for (int i = 0; i < line; ++i) {
            caret.lineStarts.push_back(
                i < static_cast<int>(starts.size()) ? starts[static_cast<std::size_t>(i)] : ' ');
        }
        return caret;
    }

    void setErrors(int row, int errors)
    {
        tables->rowErrors[static_cast<std::size_t>(row)] = errors;
    }

    void setKind(int row, RowKind kind) { tables->rowKind[static_cast<std::size_t>(row)] = kind; }

    std::unique_ptr<CorrectionTables> tables;
    ReportRunResults run;
};

TEST_F(ReportStatus_, ClearsOutsideTheBody)
{
    EXPECT_EQ(reportStatusAt(run, caretOn(1, 0)).action, PanelAction::Clear);
    EXPECT_EQ(reportStatusAt(run, caretOn(2, 0)).action, PanelAction::Clear);
    run.rowsBeforeMinutes = 10; // rows past R − 7 are the evaluation block
    EXPECT_EQ(reportStatusAt(run, caretOn(4, 0)).action, PanelAction::Clear);
    EXPECT_EQ(reportStatusAt(run, caretOn(3, 0)).action, PanelAction::Counts);
}

TEST_F(ReportStatus_, CountsKeystrokesAndErrorsUpToTheCaret)
{
    setErrors(4, 3);
    setErrors(4, 0);
    const ReportStatus status = reportStatusAt(run, caretOn(5, 0));
    EXPECT_EQ(status.action, PanelAction::Counts);
    // Work lines 3 … 5 have 30 + 40 + 50 keystrokes.
    EXPECT_EQ(status.text, "Le\xfct\xe9ssz\xe1m:  120  Hibasz\xe1m:  0");
    EXPECT_EQ(status.textWindowLine, 3); // e = 5 + 2 − 3 = 4; q = e − t + 1
}

TEST_F(ReportStatus_, MissingAndExtraLinesShiftTheLines)
{
    setKind(4, RowKind::MissingEtalonLine); // m = 1: one work line fewer
    setKind(5, RowKind::SecondExtraWorkLine); // x = 1: one etalon line fewer
    const ReportStatus status = reportStatusAt(run, caretOn(6, 0));
    EXPECT_EQ(status.action, PanelAction::Counts);
    // w = 6 − 1 = 5: lines 3 … 5.
    EXPECT_EQ(status.text, "Le\xfct\xe9ssz\xe1m:  120  Hibasz\xe1m:  0");
    // e = 6 + 2 − 3 − 1 = 4; q = 4 − 1 − 2 + 1.
    EXPECT_EQ(status.textWindowLine, 2);
}

TEST_F(ReportStatus_, ContinuationLinesAreNotRows)
{
    // Display line 4 continues row 3, so line 5 is row 4.
    setErrors(3, 1);
    setErrors(4, 2);
    const ReportStatus status = reportStatusAt(run, caretOn(5, 0, "  1x "));
    EXPECT_EQ(status.action, PanelAction::EtalonPiece);
}

TEST_F(ReportStatus_, ErrorRowShowsTheEtalonAroundTheCaret)
{
    setErrors(5, 2); // row 5 ↔ etalon line 4
    const ReportStatus status = reportStatusAt(run, caretOn(5, 6));
    EXPECT_EQ(status.action, PanelAction::EtalonPiece);
    // From column 6 − 2 = 4 up to and including the second space from there.
    EXPECT_EQ(status.text, "eg kek ");
    EXPECT_EQ(reportStatusAt(run, caretOn(5, 5)).text, " eg ");

    const ReportStatus nearEnd = reportStatusAt(run, caretOn(5, 21));
    EXPECT_EQ(nearEnd.action, PanelAction::EtalonPiece);
    EXPECT_EQ(nearEnd.text, "zold");

    // Two characters or fewer leave the panel as it was.
    EXPECT_EQ(reportStatusAt(run, caretOn(5, 24)).action, PanelAction::Keep);

    // An error row beyond the etalon's end falls back to the counts.
    run.etalonLineCount = 3;
    EXPECT_EQ(reportStatusAt(run, caretOn(5, 5)).action, PanelAction::Counts);
}

TEST_F(ReportStatus_, EmptyLineBeforeRepeatShiftsTheEtalonLine)
{
    tables->emptyLineBeforeRepeat[3] = true;
    setErrors(6, 1);
    // e = 6 + 2 − 3 − 0 − 1 = 4: "Az eg kek …"
    const ReportStatus status = reportStatusAt(run, caretOn(6, 2));
    EXPECT_EQ(status.text, "Az eg ");
}

} // namespace
} // namespace kx

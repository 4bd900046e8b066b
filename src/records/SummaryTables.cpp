// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/SummaryTables.h"

#include "core/Cp1250.h"

namespace kx {
namespace {

// Builds the three spreadsheet tables of results: a class overview, a candidate's day and a
// summary of series. Names, labels, dates and grade lines are converted from code page 1250 to
// UTF-8 on the way into cells, while the literal titles are used as they stand. The day and series
// tables share nine attempt columns, followed by their own, and their totals rows put the sums
// under the same columns. Cells are placed by position alone, so each row has to follow the order
// of its header.
std::string utf8(std::string_view cp1250Text)
{
    return cp1250::toUtf8(cp1250Text);
}

TableCell number(int value)
{
    return TableCell::ofNumber(value);
}

TableCell text(std::string value)
{
    return TableCell::ofText(std::move(value));
}

// The columns of one series attempt, shared by the day's and the series' tables.
const std::vector<std::string> &attemptHeader()
{
    // attemptCells fills these columns in this order, and totalsCells addresses some by index, so
    // a column added or moved here must be changed in both.
    static const std::vector<std::string> header = {"Feladatsor",
                                                    "Gyakorlat",
                                                    "Karakter",
                                                    "Leütés",
                                                    "Hiba",
                                                    "Leütés/perc",
                                                    "Javítószerkezet",
                                                    "Dátum",
                                                    "Teljesítve"};
    return header;
}

std::vector<TableCell> attemptCells(std::string_view seriesName, const ExerciseResult &r)
{
    // The series name is passed in because the callers show it without its extension. A speed of 0
    // means the line had none, so the cell stays empty instead of showing 0.
    return {text(utf8(seriesName)),
            text(utf8(r.label)),
            number(r.characterTotal),
            number(r.keystrokes),
            number(r.errors),
            r.speed > 0 ? number(r.speed) : TableCell {},
            text(r.correctionKeys ? "igen" : "nem"),
            text(utf8(r.date)),
            text(r.passed ? "igen" : "nem")};
}

// A totals row in the attempt columns: the label in the first, the sums in theirs.
std::vector<TableCell> totalsCells(std::string label, int keystrokes, int errors)
{
    // Starts with one empty cell for each of the nine attempt columns. Indexes 3 and 4 are the
    // keystrokes and errors columns.
    std::vector<TableCell> cells(attemptHeader().size());
    cells[0] = text(std::move(label));
    cells[3] = number(keystrokes);
    cells[4] = number(errors);
    return cells;
}

std::string trimmedLeft(std::string_view value)
{
    const std::size_t start = value.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string() : std::string(value.substr(start));
}

// A series as the tables name it: its file name without the extension.
std::string seriesShownName(const std::string &name)
{
    // Only a full stop fourth from the end counts: "abc.txt" becomes "abc", while "a.text" is left
    // whole. The length test keeps a name that is nothing but an extension from becoming empty.
    return name.size() > 4 && name[name.size() - 4] == '.' ? name.substr(0, name.size() - 4) : name;
}

} // namespace

std::string gradeCellText(std::string_view gradeLine)
{
    std::string grade = trimmedLeft(utf8(gradeLine));
    // Takes both forms of grade text: "    Osztályzat: Jeles (5)" gives "Jeles (5)", and "    Jó
    // (4)", which has no colon, only loses its leading spaces. An empty line gives an empty cell.
    const std::size_t colon = grade.find(": ");
    return colon == std::string::npos ? grade : grade.substr(colon + 2);
}

SpreadsheetTable classOverviewTable(const std::vector<ClassOverviewRow> &rows,
                                    std::string_view sheetName)
{
    SpreadsheetTable table;
    table.sheetName = std::string(sheetName);
    table.header = {"Név",
                    "Feladat",
                    "Leütés",
                    "Hiba",
                    "Osztályzat",
                    "Leütés (JSZ)",
                    "Hiba (JSZ)",
                    "Osztályzat (JSZ)",
                    "Gyakorlatok",
                    "Gyakorlatok leütése",
                    "Gyakorlatok hibája",
                    "Feladatsorok osztályzata",
                    "Kihagyott fájlok"};
    for (const ClassOverviewRow &row : rows) {
        std::string skipped;
        for (const std::string &file : row.skipped) {
            // Joined with a semicolon, so csvField puts quotes around a cell that names more than
            // one file.
            skipped += (skipped.empty() ? "" : "; ") + utf8(file);
        }
        std::vector<TableCell> cells {text(utf8(row.name))};
        if (!row.worked) {
            cells.push_back(text("-"));
            // Pads the row to 12 of the 13 columns, so that the skipped files pushed last fall
            // under their own title even for someone who did no work.
            cells.resize(table.header.size() - 1);
        } else {
            cells.push_back(number(row.tasks));
            // Each group fills three cells. The header has room for two groups, the one without
            // correction keys first, so `groups` must hold two in that order: 2 + 6 cells here, 4
            // for the series and 1 for the skipped files make 13.
            for (const TaskGroup &group : row.groups) {
                cells.push_back(number(group.keystrokes));
                cells.push_back(number(group.errors));
                cells.push_back(text(gradeCellText(group.grade)));
            }
            if (row.seriesWorked) {
                cells.push_back(number(static_cast<int>(row.evaluation.kept.size())));
                cells.push_back(number(row.evaluation.keystrokes));
                cells.push_back(number(row.evaluation.errors));
                cells.push_back(text(gradeCellText(row.evaluation.gradeLine)));
            } else {
                // Leaves the four series columns empty rather than zero when no series was worked.
                cells.resize(table.header.size() - 1);
            }
        }
        cells.push_back(text(skipped));
        table.rows.push_back(std::move(cells));
    }
    return table;
}

SpreadsheetTable daySummaryTable(const DaySummary &summary, std::string_view sheetName)
{
    SpreadsheetTable table;
    table.sheetName = std::string(sheetName);
    table.header = attemptHeader();
    table.header.push_back("Mai");
    table.header.push_back("Osztályzat");
    const std::size_t columns = table.header.size();
    // Pads a row up to the last column and puts the grade there. A totals row arrives with 9 cells
    // and gets an empty "Mai" cell; an attempt row already has 10 and is not changed by the
    // resize.
    const auto finished = [columns](std::vector<TableCell> cells, std::string grade) {
        cells.resize(columns - 1);
        cells.push_back(text(std::move(grade)));
        return cells;
    };
    for (const TaskGroup &group : summary.groups) {
        table.rows.push_back(
            finished(totalsCells(group.correctionKeys ? "Feladatok javítószerkezettel"
                                                      : "Feladatok javítószerkezet nélkül",
                                 group.keystrokes,
                                 group.errors),
                     gradeCellText(group.grade)));
    }
    for (const SeriesTable &series : summary.series) {
        const std::string shown = seriesShownName(series.name);
        for (std::size_t r = 0; r < series.rows.size(); ++r) {
            std::vector<TableCell> cells = attemptCells(shown, series.rows[r]);
            // `today` may be shorter than `rows`; an attempt without an entry counts as not done
            // today.
            const bool today = r < series.today.size() && series.today[r];
            cells.push_back(text(today ? "igen" : "nem"));
            // Single attempts carry no grade; only the totals rows do.
            table.rows.push_back(finished(std::move(cells), {}));
        }
    }
    // The evaluation row appears only when a series was worked, unlike in seriesSummaryTable,
    // which adds its own in every case.
    if (summary.seriesWorked) {
        std::vector<TableCell> cells =
            totalsCells("Mai feladatsorok értékelése ("
                            + std::to_string(summary.evaluation.kept.size()) + " gyakorlat)",
                        summary.evaluation.keystrokes,
                        summary.evaluation.errors);
        table.rows.push_back(
            finished(std::move(cells), gradeCellText(summary.evaluation.gradeLine)));
    }
    return table;
}

SpreadsheetTable seriesSummaryTable(const SeriesSummary &summary, std::string_view sheetName)
{
    SpreadsheetTable table;
    table.sheetName = std::string(sheetName);
    table.header = attemptHeader();
    table.header.push_back("Osztályzat");
    const std::string shown = seriesShownName(summary.table.name);
    // Lists only the kept attempts, so the rows match the number of exercises given in the totals
    // label.
    for (const ExerciseResult &row : summary.evaluation.kept) {
        std::vector<TableCell> cells = attemptCells(shown, row);
        // An empty cell in the grade column, which brings the row to the header's 10 columns.
        cells.emplace_back();
        table.rows.push_back(std::move(cells));
    }
    // Added even when no attempt was kept; the label then says 0 exercises.
    std::vector<TableCell> cells =
        totalsCells("Feladatsorok értékelése (" + std::to_string(summary.evaluation.kept.size())
                        + " gyakorlat)",
                    summary.evaluation.keystrokes,
                    summary.evaluation.errors);
    cells.push_back(text(gradeCellText(summary.evaluation.gradeLine)));
    table.rows.push_back(std::move(cells));
    return table;
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/SpreadsheetTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include <unistd.h>
#include <xlsxwriter.h>

namespace kx {
namespace {

namespace fs = std::filesystem;

// Turns a SpreadsheetTable into CSV bytes, tab-separated lines or an XLSX workbook. A number cell
// carries both its value and its formatted text: the CSV formats the value again, the text lines
// take the stored text, and the workbook stores the value with a number format. Text cells in the
// CSV are first made inert and then quoted where needed. The workbook is written to a temporary
// folder, closed, read back into memory, and the folder is removed on return.
bool needsQuotes(std::string_view text)
{
    return text.find_first_of(";\"\r\n") != std::string_view::npos
        || (!text.empty() && (text.front() == ' ' || text.back() == ' '));
}

// A text a spreadsheet would run as a formula is kept as text.
std::string inertText(const std::string &text)
{
    if (text.empty()) {
        return text;
    }
    const char first = text.front();
    // A lone "-" is left as it is, since classOverviewTable uses it as a placeholder, while the
    // text "-5" becomes "'-5". Number cells do not come through here, so negative numbers keep
    // their plain minus sign.
    if (first == '=' || first == '+' || first == '@' || (first == '-' && text.size() > 1)) {
        return "'" + text;
    }
    return text;
}

std::string csvField(const TableCell &cell)
{
    if (cell.number) {
        // Needs no quotes: the decimal mark is a comma, and the fields are separated by
        // semicolons.
        return tableNumberText(*cell.number, cell.decimals);
    }
    // The apostrophe is added before quoting so that it ends up inside the quotes: =A;1 becomes
    // "'=A;1".
    const std::string text = inertText(cell.text);
    if (!needsQuotes(text)) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        // A quote inside a quoted field is doubled, so a"b is written as "a""b".
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

// Sheet names may not hold []:*?/\ and are at most 31 characters (counted in UTF-8 code
// points; a cut never splits a character).
std::string sheetNameOf(const std::string &name)
{
    std::string out;
    int points = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // Bytes of the form 10xxxxxx continue a UTF-8 character. Only the first byte of a
        // character is counted, so the loop stops at the start of the 32nd and the 31st is kept
        // whole.
        const bool starts = (byte & 0xC0) != 0x80;
        if (starts && ++points > 31) {
            break;
        }
        out += std::string_view("[]:*?/\\").find(name[i]) == std::string_view::npos ? name[i] : '_';
    }
    // An empty name gets a default; a name made only of forbidden characters becomes underscores
    // and is not empty.
    return out.empty() ? std::string("Munka1") : out;
}

// Counts code points rather than bytes, so "Leütés" is 6 wide although it takes 8 bytes. Column
// widths would otherwise grow with each accented letter.
std::size_t displayWidth(std::string_view utf8)
{
    std::size_t points = 0;
    for (const char c : utf8) {
        points += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1u : 0u;
    }
    return points;
}

// A private folder for the workbook library, removed with everything in it.
class PrivateFolder
{
public:
    PrivateFolder()
    {
        std::error_code code;
        std::string pattern = (fs::temp_directory_path(code) / "kopirex-xlsx-XXXXXX").string();
        if (code) {
            pattern = "/tmp/kopirex-xlsx-XXXXXX";
        }
        // mkdtemp replaces the six X characters in place, so `pattern` holds the real folder name
        // afterwards. On failure the path stays empty, which xlsxBytes checks.
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }

    ~PrivateFolder()
    {
        if (!m_path.empty()) {
            std::error_code code;
            // The form with an error code is used because a destructor must not throw; a folder
            // that can't be removed is silently left.
            fs::remove_all(m_path, code);
        }
    }

    // Not copyable, because the first of two owners to go would remove the folder under the other.
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    const fs::path &path() const { return m_path; }

private:
    fs::path m_path;
};

std::string numberFormatOf(int decimals)
{
    // Two decimals give "0.00". The format code uses a full stop whatever the language; the
    // spreadsheet shows its own decimal mark.
    return decimals <= 0 ? std::string("0")
                         : "0." + std::string(static_cast<std::size_t>(decimals), '0');
}

} // namespace

TableCell TableCell::ofText(std::string text)
{
    TableCell cell;
    cell.text = std::move(text);
    return cell;
}

TableCell TableCell::ofNumber(double value, int decimals)
{
    TableCell cell;
    cell.number = value;
    cell.decimals = decimals;
    // The text is stored as well, because tableTextLines and the column widths read it. A cell
    // whose number is set without it would appear empty there.
    cell.text = tableNumberText(value, decimals);
    return cell;
}

std::string tableNumberText(double value, int decimals)
{
    const int places = decimals < 0 ? 0 : decimals > 6 ? 6 : decimals;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", places, value);
    std::string text = buffer;
    // A small negative value can round to zero: -0.004 with two decimals prints as "-0.00". The
    // minus sign is dropped when only zeros follow, giving "0,00".
    if (text.starts_with("-") && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    for (char &c : text) {
        c = c == '.' ? ',' : c;
    }
    return text;
}

std::string csvBytes(const SpreadsheetTable &table)
{
    // The UTF-8 byte order mark, by which a spreadsheet recognises the encoding.
    std::string out = "\xEF\xBB\xBF";
    const auto line = [&out](const std::vector<TableCell> &cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            out += (i ? ";" : "") + csvField(cells[i]);
        }
        out += "\r\n";
    };
    std::vector<TableCell> header;
    for (const std::string &title : table.header) {
        // The titles are made text cells so that they get the same apostrophe and quoting as the
        // rows.
        header.push_back(TableCell::ofText(title));
    }
    line(header);
    for (const std::vector<TableCell> &row : table.rows) {
        line(row);
    }
    return out;
}

std::vector<std::string> tableTextLines(const SpreadsheetTable &table)
{
    // Tabs and line breaks would otherwise split a cell into more columns or lines.
    const auto flat = [](std::string text) {
        for (char &c : text) {
            c = c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
        }
        return text;
    };
    std::vector<std::string> lines;
    std::string header;
    for (std::size_t i = 0; i < table.header.size(); ++i) {
        header += (i ? "\t" : "") + flat(table.header[i]);
    }
    lines.push_back(header);
    for (const std::vector<TableCell> &row : table.rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            line += (i ? "\t" : "") + flat(row[i].text);
        }
        lines.push_back(line);
    }
    return lines;
}

std::optional<std::string> xlsxBytes(const SpreadsheetTable &table, std::string *error)
{
    const auto fail = [error](const std::string &why) -> std::optional<std::string> {
        if (error) {
            *error = why;
        }
        return std::nullopt;
    };
    // Declared before the file stream below and therefore destroyed after it, so the file is
    // closed before its folder is removed, on every return.
    const PrivateFolder folder;
    if (folder.path().empty()) {
        return fail("nincs ideiglenes mappa a munkafüzetnek");
    }
    const std::string file = (folder.path() / "table.xlsx").string();
    lxw_workbook_options options {};
    options.constant_memory = LXW_FALSE;
    // The options hold only a pointer to this text, so it must live as long as the workbook is in
    // use.
    const std::string tmpdir = folder.path().string();
    options.tmpdir = const_cast<char *>(tmpdir.c_str());
    lxw_workbook *book = workbook_new_opt(file.c_str(), &options);
    if (!book) {
        return fail("a munkafüzet nem hozható létre");
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book, sheetNameOf(table.sheetName).c_str());
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    format_set_text_wrap(bold);
    format_set_align(bold, LXW_ALIGN_VERTICAL_TOP);
    // One slot for each of 0 to 6 decimals, the range tableNumberText also keeps to. A format is
    // created at first use and shared by later cells; it belongs to the workbook.
    std::vector<lxw_format *> numberFormats(7, nullptr);
    std::size_t columns = table.header.size();
    for (const auto &row : table.rows) {
        // The widest of header and rows, so that `widths` can be indexed by any cell of either.
        columns = std::max(columns, row.size());
    }
    std::vector<std::size_t> widths(columns, 4);
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), table.header[c].c_str(), bold);
        // A title counts for at most 16 because the header format wraps it. A 24-character title
        // over short values gives a column 18 wide.
        widths[c] = std::max(widths[c], std::min<std::size_t>(displayWidth(table.header[c]), 16));
    }
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto row = static_cast<lxw_row_t>(r + 1);
        for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
            const TableCell &cell = table.rows[r][c];
            const auto col = static_cast<lxw_col_t>(c);
            if (cell.number) {
                const auto places = static_cast<std::size_t>(std::clamp(cell.decimals, 0, 6));
                if (!numberFormats[places]) {
                    numberFormats[places] = workbook_add_format(book);
                    format_set_num_format(numberFormats[places],
                                          numberFormatOf(static_cast<int>(places)).c_str());
                }
                worksheet_write_number(sheet, row, col, *cell.number, numberFormats[places]);
            } else if (!cell.text.empty()) {
                worksheet_write_string(sheet, row, col, cell.text.c_str(), nullptr);
            }
            widths[c] = std::max(widths[c], displayWidth(cell.text));
        }
    }
    for (std::size_t c = 0; c < columns; ++c) {
        // A given width above 0 wins. Otherwise the widest content plus 2 is taken, up to 60.
        const std::size_t width = c < table.columnWidths.size() && table.columnWidths[c] > 0
            ? static_cast<std::size_t>(table.columnWidths[c])
            : std::min<std::size_t>(widths[c] + 2, 60);
        worksheet_set_column(sheet,
                             static_cast<lxw_col_t>(c),
                             static_cast<lxw_col_t>(c),
                             static_cast<double>(width),
                             nullptr);
    }
    worksheet_freeze_panes(sheet, 1, 0);
    // Printed, the table fits the width of an A4 page.
    worksheet_set_paper(sheet, 9);
    worksheet_set_landscape(sheet);
    // One page wide and, with 0, as many pages tall as the rows need; the header row is repeated
    // on each.
    worksheet_fit_to_pages(sheet, 1, 0);
    worksheet_repeat_rows(sheet, 0, 0);
    // Closing writes the file and frees the workbook even when it fails, so the book, sheet and
    // formats must not be used after this.
    if (const lxw_error closed = workbook_close(book); closed != LXW_NO_ERROR) {
        return fail(std::string("a munkafüzet nem írható: ") + lxw_strerror(closed));
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The stream test catches a file that did not open, the second test one that is empty.
    if (!in || bytes.str().empty()) {
        return fail("a munkafüzet nem olvasható vissza");
    }
    return bytes.str();
}

} // namespace kx

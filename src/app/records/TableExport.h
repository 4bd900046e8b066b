// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "records/SpreadsheetTable.h"

class QTextDocument;

namespace kx {

class Dialogs;
class Printing;

// A table leaving the program: saved as an XLSX workbook or a CSV file, printed or made a PDF
// as a table that fits the width of an A4 page. Every step asks through `dialogs`; what could
// not be done is told there too.
struct TableExport
{
    Dialogs &dialogs;
    Printing *printing = nullptr; // none: printing is not available
    SpreadsheetTable table;
    QString title; // over the printed table, and the print job's name
    QString proposedPath; // the file name proposed, without its extension
};

// Asks for the file name (the extension chooses the format; without one, `xlsx` does) and
// writes the table to it the program's safe way. Returns the path written, or "" when
// cancelled or failed.
QString saveTable(const TableExport &table, bool xlsx);

// The table as a document for an A4 page: the title, then the table at the page's width in a
// small font; numbers aligned right.
void fillTableDocument(QTextDocument &document,
                       const SpreadsheetTable &table,
                       const QString &title);

// Prints the table on the printer the user chooses (the question names it) or, with `pdf`,
// writes its PDF to the file the user names. Returns where it went ("" when cancelled or
// failed): the printer's name or the PDF's path.
QString printTable(const TableExport &table, bool pdf);

} // namespace kx

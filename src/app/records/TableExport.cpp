// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/records/TableExport.h"

#include <algorithm>

#include <QFileInfo>
#include <QFont>
#include <QTextDocument>

#include "exam/ClassExam.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"
#include "platform/SafeFile.h"

namespace kx {
namespace {

// Sends one table out of the program as an XLSX or CSV file, a PDF or a printed page. saveTable()
// hands the table straight to writeExamTables(), while printTable() first has fillTableDocument()
// build a document from the HTML of tableHtml(), then passes it to Printing with the page set-up
// of tableJob(). Both return an empty string for cancel and failure alike, so callers can't tell
// the two apart, but the user has been told of a failure by then.
QString utf8(const std::string &text)
{
    return QString::fromStdString(text);
}

QString tableHtml(const SpreadsheetTable &table, const QString &title)
{
    // Title, headings and cells are all escaped, so a text such as "a<b" is printed as it stands
    // instead of being read as a tag.
    QString html = QStringLiteral("<h3>") + title.toHtmlEscaped()
        + QStringLiteral("</h3><table width=\"100%\" border=\"1\" cellspacing=\"0\" "
                         "cellpadding=\"2\"><tr>");
    for (const std::string &head : table.header) {
        html += QStringLiteral("<th>") + utf8(head).toHtmlEscaped() + QStringLiteral("</th>");
    }
    html += QStringLiteral("</tr>");
    for (const std::vector<TableCell> &row : table.rows) {
        html += QStringLiteral("<tr>");
        for (const TableCell &cell : row) {
            // A cell that holds a number is written from that number with the cell's own decimals,
            // and its text is ignored; the presence test has to come before the dereference.
            html += (cell.number ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>"))
                + utf8(cell.number ? tableNumberText(*cell.number, cell.decimals) : cell.text)
                      .toHtmlEscaped()
                + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

PrintJob tableJob(const QString &title)
{
    PrintJob job;
    job.marginsPt = QMarginsF(centimetresToPoints(kReportLeftMarginCm),
                              centimetresToPoints(1.5),
                              centimetresToPoints(kReportRightMarginCm),
                              centimetresToPoints(1.5));
    job.title = title;
    return job;
}

} // namespace

QString saveTable(const TableExport &t, bool xlsx)
{
    const QString extension = xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".csv");
    const QString xlsxFilter = QStringLiteral(u"Excel munkafüzet (*.xlsx)");
    const QString csvFilter = QStringLiteral(u"CSV-fájl (*.csv)");
    // The filter of the requested format is listed first, but both are offered, so the name that
    // comes back may ask for the other format.
    QString path = t.dialogs.saveFileName(QStringLiteral(u"Táblázat mentése"),
                                          t.proposedPath + extension,
                                          xlsx ? xlsxFilter + QStringLiteral(";;") + csvFilter
                                               : csvFilter + QStringLiteral(";;") + xlsxFilter);
    if (path.isEmpty()) {
        return {};
    }
    // The typed extension overrides `xlsx`, in upper or lower case. Any other ending counts as
    // part of the name: with `xlsx` set, "marks.v2" becomes "marks.v2.xlsx".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("csv")) {
        xlsx = false;
    } else if (suffix == QStringLiteral("xlsx")) {
        xlsx = true;
    } else {
        path += extension;
    }
    // Exactly one of the two paths is filled in; the empty one stands for the format that is not
    // wanted.
    const QStringList problems =
        writeExamTables(t.table, xlsx ? path : QString(), xlsx ? QString() : path);
    if (!problems.isEmpty()) {
        t.dialogs.message(
            MessageKind::Error, MessageButtons::Ok, problems.join(QStringLiteral("\r\n")));
        return {};
    }
    return path;
}

void fillTableDocument(QTextDocument &document, const SpreadsheetTable &table, const QString &title)
{
    // tableHtml() names no font, so this default decides the size of the cells.
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 7));
    document.setHtml(tableHtml(table, title));
}

QString printTable(const TableExport &t, bool pdf)
{
    if (t.printing == nullptr) {
        t.dialogs.message(MessageKind::Warning,
                          MessageButtons::Ok,
                          QStringLiteral(u"A nyomtatás nem érhető el (hiányzik a nyomtatómodul)."));
        return {};
    }
    QTextDocument document;
    fillTableDocument(document, t.table, t.title);
    PrintJob job = tableJob(t.title);
    if (pdf) {
        QString path = t.dialogs.saveFileName(QStringLiteral(u"Táblázat PDF-ben"),
                                              t.proposedPath + QStringLiteral(".pdf"),
                                              QStringLiteral(u"PDF-fájl (*.pdf)"));
        if (path.isEmpty()) {
            return {};
        }
        if (QFileInfo(path).suffix().isEmpty()) {
            path += QStringLiteral(".pdf");
        }
        // The PDF is made in memory first, so an empty result is caught before the file is
        // touched; `error` is then still empty and the message ends after the path.
        const QByteArray bytes = t.printing->pdf(document, job);
        QString error;
        if (bytes.isEmpty() || !writeFileAtomically(path, bytes, &error)) {
            t.dialogs.message(MessageKind::Error,
                              MessageButtons::Ok,
                              QStringLiteral(u"A PDF nem menthető: ") + path
                                  + QStringLiteral("\r\n") + error);
            return {};
        }
        return path;
    }
    const QStringList printers = t.printing->printerNames();
    if (printers.isEmpty()) {
        t.dialogs.message(
            MessageKind::Warning, MessageButtons::Ok, QStringLiteral(u"Nincs nyomtató beállítva."));
        return {};
    }
    // indexOf() gives -1 when the default printer is not in the list; max() turns that into 0, the
    // first printer. The list is known to be non-empty here.
    int chosen = std::max(0, static_cast<int>(printers.indexOf(t.printing->defaultPrinterName())));
    if (t.dialogs.choose(MessageKind::Confirmation,
                         MessageButtons::OkCancel,
                         QStringLiteral(u"A táblázat nyomtatása ezen a nyomtatón:"),
                         printers,
                         chosen)
        != Answer::Ok) {
        return {};
    }
    // value() yields an empty name for an index outside the list, where operator[] would be
    // invalid.
    job.printerName = printers.value(chosen);
    QString error;
    if (!t.printing->print(document, job, &error)) {
        t.dialogs.message(MessageKind::Error, MessageButtons::Ok, error);
        return {};
    }
    return job.printerName;
}

} // namespace kx

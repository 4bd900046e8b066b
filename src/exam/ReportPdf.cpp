// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exam/ReportPdf.h"

#include <vector>

#include <QFont>
#include <QTextCursor>
#include <QTextDocument>

#include "display/Margins.h"
#include "platform/ReportDocument.h"
#include "platform/SafeFile.h"

namespace kx {

// Turns a finished correction into a PDF in three stages: it gathers the report's lines, lays them
// out in a QTextDocument, and has `printing` render that document into bytes held in memory. The
// file at `path` is written only when those bytes exist, so a failed rendering never reaches it.
// Both failures come back as Hungarian messages, and an empty string means success.
std::string writeReportPdf(Printing &printing,
                           const CorrectionOutcome &outcome,
                           const std::string &path,
                           const std::string &heading)
{
    std::vector<std::string> lines;
    for (const ReportRow &row : outcome.rows) {
        lines.push_back(row.text);
    }
    // The evaluation lines follow the rows in the same vector, so one format computed from `lines`
    // covers both.
    lines.insert(lines.end(), outcome.evaluationBlock.begin(), outcome.evaluationBlock.end());
    const int editorFontSize = 12;
    QTextDocument document;
    fillReportDocument(document,
                       lines,
                       outcomeReportFormat(outcome, lines, editorFontSize),
                       QStringLiteral("Courier New"));
    // The heading goes in after the fill because the format was computed from `lines` without it.
    if (!heading.empty()) {
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::Start);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        bold.setFontPointSize(12);
        bold.setFontFamilies({QStringLiteral("Arial")});
        cursor.insertText(QString::fromStdString(heading), bold);
        // Ends the heading's paragraph, so the first report line starts on its own.
        cursor.insertBlock();
    }

    // The page margins the program starts with, with a report's narrower sides.
    const PageMargins page;
    PrintJob job;
    job.marginsPt = QMarginsF(centimetresToPoints(kReportLeftMarginCm),
                              centimetresToPoints(page.top),
                              centimetresToPoints(kReportRightMarginCm),
                              centimetresToPoints(page.bottom));
    job.title = QStringLiteral(u"Javítás");
    const QByteArray pdf = printing.pdf(document, job);
    // The path is read in the local 8-bit encoding, unlike the heading, which fromStdString()
    // takes as UTF-8.
    const QString target = QString::fromLocal8Bit(path);
    QString error;
    if (pdf.isEmpty()) {
        return "a jegyzőkönyv PDF-je nem készíthető el";
    }
    if (!writeFileAtomically(target, pdf, &error)) {
        return "a PDF-fájl nem írható ('" + path + "'): " + error.toStdString();
    }
    return {};
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QByteArray>
#include <QMarginsF>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace kx {

// Where and how one document is printed. Pages are A4, portrait.
struct PrintJob
{
    QString printerName; // empty: the system's default printer
    QMarginsF marginsPt; // left, top, right, bottom in points
    QString title; // the document's name in the print queue or the PDF
    // Called after each page; the window repaints and shows the progress there.
    std::function<void(int page, int pages)> pageDone;
};

// The print system (Qt Print Support through CUPS). The program reaches it through the print
// module (kopirex-print.so), loaded at the first print, so its start maps none of it.
class Printing
{
public:
    virtual ~Printing() = default;

    virtual QStringList printerNames() = 0;
    virtual QString defaultPrinterName() = 0;
    // Lays `document` out on the job's pages and prints it; false and `error` when the
    // printer cannot take it.
    virtual bool print(const QTextDocument &document, const PrintJob &job, QString *error) = 0;
    // The same pages as a PDF file's bytes; empty when they could not be made.
    virtual QByteArray pdf(const QTextDocument &document, const PrintJob &job) = 0;
};

// The print module's printing, loaded once; null when the module is missing.
Printing *modulePrinting();

// The sides of a printed report or summary, in centimetres: narrower than a text's, so that
// its widest rows fit on the page.
inline constexpr double kReportLeftMarginCm = 1.5;
inline constexpr double kReportRightMarginCm = 1.0;

// A margin in centimetres as points, the word processors' 28.35 points to the centimetre.
inline double centimetresToPoints(double centimetres)
{
    return centimetres * 28.35;
}

} // namespace kx

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/print/QtPrinting.h"

#include <memory>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

namespace kx {
namespace {

// Turns a text document into A4 pages, either on a printer or as PDF bytes held in memory. Both
// ways build the same page layout from the job's margins, in points, and then hand their device to
// one painting routine, which lays out a private clone and draws it page by page. The layout and
// resolution must be on the device before painting starts, because the page size is read from the
// device in its own pixels. Printing reports failure as false with a message, the PDF way as an
// empty byte array.
QPageLayout a4Layout(const QMarginsF &marginsPt)
{
    QPageLayout layout(QPageSize(QPageSize::A4),
                       QPageLayout::Portrait,
                       QMarginsF(),
                       QPageLayout::Point,
                       QMarginsF());
    layout.setMargins(marginsPt);
    return layout;
}

} // namespace

bool paintPages(const QTextDocument &document,
                QPagedPaintDevice &device,
                const std::function<void(int page, int pages)> &pageDone)
{
    // The clone takes the paint device, margin and page size set below, so the caller's document
    // keeps its own layout.
    const std::unique_ptr<QTextDocument> copy(document.clone());
    // The layout measures in the device's pixels; indents and sizes given in screen pixels
    // are scaled by the layout itself. The page's margins are already outside the paint
    // rectangle, so the document adds none of its own.
    copy->documentLayout()->setPaintDevice(&device);
    copy->setDocumentMargin(0);
    const QSizeF body(device.width(), device.height());
    copy->setPageSize(body);

    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    const int pages = copy->pageCount();
    for (int page = 0; page < pages; ++page) {
        // The painter starts on an open first page, so a new one is requested only between pages,
        // which avoids a blank sheet.
        if (page > 0 && !device.newPage()) {
            return false;
        }
        // The layout is one tall strip: with a body 1000 pixels high, page index 2 starts at 2000,
        // and the painter moves up by that much.
        const qreal top = page * body.height();
        painter.save();
        painter.translate(0, -top);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(QPointF(0, top), body);
        // Text without a colour of its own takes the palette's, which could be light under a dark
        // desktop theme.
        context.palette.setColor(QPalette::Text, Qt::black);
        copy->documentLayout()->draw(&painter, context);
        painter.restore();
        if (pageDone) {
            pageDone(page + 1, pages);
        }
    }
    return painter.end();
}

QByteArray pdfOf(const QTextDocument &document, const PrintJob &job)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Kopirex"));
        writer.setTitle(job.title);
        writer.setResolution(600);
        if (!writer.setPageLayout(a4Layout(job.marginsPt))
            || !paintPages(document, writer, job.pageDone)) {
            return {};
        }
    }
    return pdf;
}

QStringList QtPrinting::printerNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QString QtPrinting::defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

bool QtPrinting::print(const QTextDocument &document, const PrintJob &job, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error != nullptr) {
            *error = why;
        }
        return false;
    };
    QPrinter printer(QPrinter::HighResolution);
    if (!job.printerName.isEmpty()) {
        printer.setPrinterName(job.printerName);
    }
    // Qt can fall back to PDF output when it finds no printer, so the output format is checked as
    // well.
    if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat) {
        return fail(QStringLiteral(u"nincs nyomtató"));
    }
    printer.setDocName(job.title);
    printer.setCreator(QStringLiteral("Kopirex"));
    printer.setPageLayout(a4Layout(job.marginsPt));
    if (!paintPages(document, printer, job.pageDone)) {
        return fail(QStringLiteral(u"a nyomtató nem fogadta a dokumentumot"));
    }
    return true;
}

QByteArray QtPrinting::pdf(const QTextDocument &document, const PrintJob &job)
{
    return pdfOf(document, job);
}

} // namespace kx

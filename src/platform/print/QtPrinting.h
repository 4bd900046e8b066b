// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "platform/Printing.h"

class QPagedPaintDevice;

namespace kx {

// Printing through Qt Print Support: QPrinter on a CUPS printer, QPdfWriter for a PDF file.
class QtPrinting final : public Printing
{
public:
    QStringList printerNames() override;
    QString defaultPrinterName() override;
    bool print(const QTextDocument &document, const PrintJob &job, QString *error) override;
    QByteArray pdf(const QTextDocument &document, const PrintJob &job) override;
};

// Lays a copy of `document` out on the pages of `device` (its paint rectangle, the margins
// already set on it) and paints them; `pageDone` after each page. False when the device
// cannot be painted on.
bool paintPages(const QTextDocument &document,
                QPagedPaintDevice &device,
                const std::function<void(int page, int pages)> &pageDone);

// The PDF of `document` on A4 pages with the job's margins and title; empty when it could
// not be made.
QByteArray pdfOf(const QTextDocument &document, const PrintJob &job);

} // namespace kx

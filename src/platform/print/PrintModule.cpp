// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The print module (kopirex-print.so): Qt's print support, loaded at the first question to the
// print system rather than at the start.
#include <QPrinterInfo>
#include <QString>

#include "platform/print/QtPrinting.h"

// Whether any printer is installed, and the default printer's name.
extern "C" Q_DECL_EXPORT void kopirexDefaultPrinter(bool *anyPrinter, QString *defaultName)
{
    *anyPrinter = !QPrinterInfo::availablePrinterNames().isEmpty();
    *defaultName = QPrinterInfo::defaultPrinterName();
}

// The printing of the program (see platform/Printing.h).
extern "C" Q_DECL_EXPORT kx::Printing *kopirexCreatePrinting()
{
    return new kx::QtPrinting();
}

// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDialog>

class QTextBrowser;

namespace kx {

// The built-in program guide (RTF) that is put in the data folder as INF_KX.rtf.
QByteArray builtInGuide();

// The posture help page: "A helyes testtartás" with its pictures, in a browser view.
class TWebForm : public QDialog
{
    Q_OBJECT

public:
    explicit TWebForm(QWidget *parent = nullptr);

    QTextBrowser *browser() const { return m_browser; }

    // The size the window opens with for a main window client area of `client` pixels at
    // `dpi`: 760 × 730 scaled, within the client area, when that is larger than 700 × 500.
    static QSize sizeFor(QSize client, qreal dpi, QSize ownDefault);

private:
    QTextBrowser *m_browser;
};

} // namespace kx

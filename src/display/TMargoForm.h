// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include <QDialog>

#include "display/Margins.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace kx {

enum class MarginSide {
    Left, // "Bal"
    Right, // "Jobb"
    Top, // "Felső"
    Bottom // "Alsó"
};

// The margin dialog ("Margóállítás", from the "Oldalbeállítások" menu item): four fields in
// centimetres, each with up and down arrows of one tenth (0.0 to 20.0), "Alapértelmezés
// &helyreállítása", "Még&se" and "&Alkalmaz". The fields can also be typed into; a field
// that does not read as a number (for example "2,5") keeps its margin.
//
// Main window, on "Oldalbeállítások": prepare(margins, defaultMargins); if exec() is
// accepted, margins := margins(), current indent := currentIndentFor(page indent,
// centimetre step, margins), and set the editor's right indent to it.
class TMargoForm : public QDialog
{
    Q_OBJECT

public:
    explicit TMargoForm(QWidget *parent = nullptr);

    // Shows `current` in the fields and arrows and keeps `defaults` for the restore button.
    void prepare(const PageMargins &current, const PageMargins &defaults);

    // The margins the fields give (what "&Alkalmaz" applies).
    PageMargins margins() const;

    QLineEdit *field(MarginSide side) const;
    // The position of a side's arrows in tenths of a centimetre.
    int arrowTenths(MarginSide side) const;
    // A click on a side's up (+1) or down (-1) arrow.
    void stepArrow(MarginSide side, int steps);
    // "Alapértelmezés &helyreállítása".
    void restoreDefaults();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Row
    {
        QLineEdit *field = nullptr;
        QToolButton *up = nullptr;
        QToolButton *down = nullptr;
        int tenths = 0;
    };

    Row &row(MarginSide side);
    const Row &row(MarginSide side) const;
    void showMargin(MarginSide side, double centimetres);

    std::array<Row, 4> m_rows;
    PageMargins m_current;
    PageMargins m_defaults;
    QPushButton *m_restore;
    QPushButton *m_cancel;
    QPushButton *m_apply;
};

} // namespace kx
